// DragHandler: implemented by a UI component that follows a held pointer as
// it moves (sliders, scroll bars). The drag begins once the pointer has moved
// past the UISystem's drag threshold, or at once when UsesDragThreshold() is
// false; a drag taken by an object other than the one pressed cancels the press.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    virtual bool UsesDragThreshold() const { return true; }

protected:
    virtual ~DragHandler() = default;
};

}  // namespace engine
