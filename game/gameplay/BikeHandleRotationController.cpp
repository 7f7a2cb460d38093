/*
 * Eases the handlebar each frame towards a yaw chosen by the current control scheme. Touch
 * steering reads the static Left and Right flags, and tilt steering reads the run bike's steering
 * input. Both pass through the smoothing in RiderPose, which is reset whenever this component is
 * enabled or disabled.
 */
#include "game/gameplay/BikeHandleRotationController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/RiderPose.h"
#include "sdk/vehicle/BikeController.h"

namespace game {
void BikeHandleRotationController::OnEnable() {
    RiderPose::Reset();
}

void BikeHandleRotationController::OnDisable() {
    RiderPose::Reset();
}

void BikeHandleRotationController::Update() {
    engine::Transform& t = transform();
    switch (RiderPose::CurrentScheme()) {
        case RiderPose::Scheme::Touch: {
            float yaw = 0.0f;
            // Left wins if both flags are set; with neither, the target stays at zero yaw and the
            // bar eases back to centre.
            if (Left) {
                yaw = -tilt_Y_Angle;
            } else if (Right) {
                yaw = tilt_Y_Angle;
            }
            t.SetLocalRotation(
                RiderPose::Smooth(t.localRotation(), engine::Quat::Euler(0.0f, yaw, 0.0f), speed));
            break;
        }
        case RiderPose::Scheme::Tilt: {
            const sdk::BikeController* bike = RiderPose::RunBike();
            if (!bike) break;
            const float s = bike->steerInput;
            if (s < -RiderPose::kTiltDeadZone || s > RiderPose::kTiltDeadZone) {
                // Yaw grows with the input: 0.5 at the default 15 degrees aims for 7.5. Inside the
                // dead zone the bar centres at twice the rate instead.
                t.SetRotation(RiderPose::Smooth(
                    t.rotation(), engine::Quat::Euler(0.0f, s * tilt_Y_Angle, 0.0f), speed));
            } else {
                t.SetLocalRotation(
                    RiderPose::Smooth(t.localRotation(), engine::IdentityRotation(), 2.0f * speed));
            }
            break;
        }
        case RiderPose::Scheme::Other:
            break;
    }
}

}  // namespace game
