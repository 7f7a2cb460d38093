// PointerEnterHandler: implemented by a UI component that wants a held pointer arriving over its
// widget. The UISystem delivers the event to the nearest object, from the widget hit upwards, that
// carries an enabled component implementing it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;

protected:
    virtual ~PointerEnterHandler() = default;
};

}  // namespace engine
