// VX_Horn_Handler: the horn button of the HUD. While it is held the player's
// bike has its high beams on, which sounds the horn and makes the traffic
// ahead change lanes. The button only exists for the mobile controller type;
// with keyboard or game pad it hides itself.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace game {

class VX_Horn_Handler : public engine::Behaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    bool isPressing = false;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
