// AnimationManager: opens and closes a menu panel whose children carry
// UIAnimation components. Opening waits for the animation time of the first of
// them (the panel that was up plays its exit meanwhile), then plays every
// child's enter animation; closing plays their exit animations and then hides
// the panel. Both wait on real time. The menu scene's builder puts one on the
// panels that animate.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class UIAnimation;

class AnimationManager : public engine::Behaviour {
public:
    void Enable();
    void Disable();
    void EnableThisObj();
    void DisableThisObj();

    void OnEnable() override;
    void OnDisable() override;

private:
    float FirstDuration() const;

    // Counts the panel's opens and closes. A delayed open or close does its work only
    // while no later one has been asked for, so a panel closed before its opening
    // delay ran out stays closed, and one reopened during its closing stays open.
    unsigned transition_ = 0;
};

}  // namespace game
