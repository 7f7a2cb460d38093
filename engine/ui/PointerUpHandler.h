// PointerUpHandler: implemented by a UI component that wants the pointer that went down on its
// widget lifting, wherever it is then. The UISystem delivers the event to the nearest object, from
// the widget hit upwards, that carries an enabled component implementing it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;

protected:
    virtual ~PointerUpHandler() = default;
};

}  // namespace engine
