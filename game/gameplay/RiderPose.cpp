/*
 * Answers for the pose components out of the vehicle package and the run's controller. The scheme
 * and the bike are looked up again on each call, so nothing goes stale between runs, and a missing
 * vehicle or bike gives Other or null.
 */
#include "game/gameplay/RiderPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/BikeHandleRotationController.h"
#include "game/gameplay/BikeTiltHandler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {

RiderPose::Scheme RiderPose::CurrentScheme() {
    const sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current();
    if (!vehicle) return Scheme::Other;
    switch (vehicle->settings.mobileController) {
        case sdk::VehicleSettings::MobileController::TouchScreen:
            return Scheme::Touch;
        case sdk::VehicleSettings::MobileController::Gyro:
            return Scheme::Tilt;
        default:
            return Scheme::Other;
    }
}

sdk::BikeController* RiderPose::RunBike() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!controller || !controller->player) return nullptr;
    return controller->player->GetComponent<sdk::BikeController>();
}

// A rate of 5 over a 0.02 s frame covers a tenth of what is left, so the pose eases in instead of
// turning at a constant speed.
engine::Quaternion RiderPose::Smooth(const engine::Quaternion& current,
                                     const engine::Quaternion& target, float rate) {
    return engine::Quat::Slerp(current, target, engine::Time::deltaTime() * rate);
}

// The flags are static and are cleared even when there is no bike to straighten.
void RiderPose::Reset() {
    BikeHandleRotationController::Left = BikeHandleRotationController::Right = false;
    BikeTiltHandler::Left = BikeTiltHandler::Right = false;
    if (sdk::BikeController* bike = RunBike()) bike->steerInput = 0.0f;
}

}  // namespace game
