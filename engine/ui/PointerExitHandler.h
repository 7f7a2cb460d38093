// PointerExitHandler: implemented by a UI component that wants a held pointer leaving its widget,
// or lifting from it. The UISystem delivers the event to the nearest object, from the widget hit
// upwards, that carries an enabled component implementing it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;

protected:
    virtual ~PointerExitHandler() = default;
};

}  // namespace engine
