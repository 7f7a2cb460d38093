// VX_CarCamera_Handler: the component on the gameplay camera. Only the members
// the run controller, the pause menu and the player read and write are here
// yet — the static instance, the game-over flag and the view counter; the
// first-person placement, field of view, tilt, snow, listener and crash glide
// come with the camera work.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class VX_CarCamera_Handler : public engine::Behaviour {
public:
    /// The camera of the running scene; set when the component first becomes active.
    static inline engine::Ref<VX_CarCamera_Handler> instance;

    /// Set when the player dies or the time runs out, cleared by a revive.
    bool gameover = false;
    /// View counter cycled by the camera-switch inputs, 0 to 2.
    int cameraSwitchCount = 0;

    void Start() override;
};

}  // namespace game
