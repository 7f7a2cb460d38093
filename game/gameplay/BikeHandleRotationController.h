// BikeHandleRotationController: turns the bike's handlebar with the steering —
// towards full lock while an on-screen steering button is held, or with the
// bike's steering input under tilt steering — and eases it back to centre.
// It sits on the handlebar of the bike templates; the steering buttons set
// its Left and Right flags.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class BikeHandleRotationController : public engine::Behaviour {
public:
    /// True while the matching on-screen steering button is held.
    static inline bool Left = false;
    static inline bool Right = false;

    /// Smoothing rate, fraction per second.
    float speed = 0.01f;
    /// Handlebar turn at full lock, degrees.
    float tilt_Y_Angle = 15.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
