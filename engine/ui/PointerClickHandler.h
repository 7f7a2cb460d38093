// PointerClickHandler: implemented by a UI component that wants a pointer going down and up on the
// same widget (buttons). The UISystem delivers the event to the nearest object, from the widget hit
// upwards, that carries an enabled component implementing it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;

protected:
    virtual ~PointerClickHandler() = default;
};

}  // namespace engine
