// PoseButtonEventsHandler: the pointer receiver on an on-screen steering
// button that tells the rider pose which side is held. Pointer down sets the
// side's flag of both pose components; pointer up and the button being
// switched off clear it. LeftButtonEventsHandler and RightButtonEventsHandler
// are the two sides.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace game {

class PoseButtonEventsHandler : public engine::Component,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler {
public:
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override;

protected:
    explicit PoseButtonEventsHandler(bool left) : left_(left) {}

private:
    void Hold(bool held) const;
    bool left_;
};

}  // namespace game
