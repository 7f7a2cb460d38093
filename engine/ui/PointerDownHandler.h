// PointerDownHandler: implemented by a UI component that wants a pointer going down on its widget
// (the steering buttons and the horn hold on it). The UISystem delivers the event to the nearest
// object, from the widget hit upwards, that carries an enabled component implementing it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;

protected:
    virtual ~PointerDownHandler() = default;
};

}  // namespace engine
