// RiderPose: what the handlebar and lean components share — which steering
// scheme the vehicle package is set to, the run's bike controller, the
// smoothing step both use, and the reset both do when they are switched on
// or off. BikeHandleRotationController and BikeTiltHandler use it.
#pragma once

#include "engine/math/MathTypes.h"

namespace sdk {
class BikeController;
}

namespace game {

class RiderPose {
public:
    enum class Scheme { Touch, Tilt, Other };

    /// Under tilt steering, steering inputs within this of centre leave the pose at rest.
    static constexpr float kTiltDeadZone = 0.4f;

    /// The package's mobile control scheme: on-screen keys, tilt or anything else.
    static Scheme CurrentScheme();
    /// The bike controller of the run's bike, or null.
    static sdk::BikeController* RunBike();
    /// From `current` towards `target` by the fraction frame time x `rate`.
    static engine::Quaternion Smooth(const engine::Quaternion& current,
                                     const engine::Quaternion& target, float rate);
    /// Clears the held-button flags of both pose components and the bike's steering.
    static void Reset();
};

}  // namespace game
