// BikeTiltHandler: leans the bike model into the turn — towards full lean
// while an on-screen steering button is held, or with the bike's steering
// input under tilt steering — and eases it upright again. It sits on the
// riding model of the bike templates; the steering buttons set its Left and
// Right flags.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class BikeTiltHandler : public engine::Behaviour {
public:
    /// True while the matching on-screen steering button is held.
    static inline bool Left = false;
    static inline bool Right = false;

    /// Smoothing rate, fraction per second.
    float speed = 0.01f;
    /// Lean at full lock, degrees.
    float tilt_Z_Angle = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
