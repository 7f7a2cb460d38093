/*
 * Picks a target roll from the control scheme each frame and smooths the model's world rotation
 * towards it. Touch steering gives full lean either way from the static flags, while tilt steering
 * scales the lean by the bike's steering input. RiderPose's shared state is reset on enable and
 * disable.
 */
#include "game/gameplay/BikeTiltHandler.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/RiderPose.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "sdk/vehicle/BikeController.h"

namespace game {
void BikeTiltHandler::OnEnable() {
    RiderPose::Reset();
}

void BikeTiltHandler::OnDisable() {
    RiderPose::Reset();
}

void BikeTiltHandler::Update() {
    float roll = 0.0f;
    switch (RiderPose::CurrentScheme()) {
        case RiderPose::Scheme::Touch:
            if (Left) {
                roll = tilt_Z_Angle;
            } else if (Right) {
                roll = -tilt_Z_Angle;
            }
            break;
        case RiderPose::Scheme::Tilt: {
            if (!VX_GamePlay_Handler::Instance()) return;
            const sdk::BikeController* bike = RiderPose::RunBike();
            // With no bike the input counts as zero, so the model eases upright. An input of 0.5
            // at the default 10 degrees gives a roll of -5.
            const float s = bike ? bike->steerInput : 0.0f;
            if (s < -RiderPose::kTiltDeadZone || s > RiderPose::kTiltDeadZone)
                roll = -s * tilt_Z_Angle;
            break;
        }
        case RiderPose::Scheme::Other:
            // Leaves the rotation as it is, rather than easing it upright.
            return;
    }
    engine::Transform& t = transform();
    t.SetRotation(RiderPose::Smooth(t.rotation(), engine::Quat::Euler(0.0f, 0.0f, roll), speed));
}

}  // namespace game
