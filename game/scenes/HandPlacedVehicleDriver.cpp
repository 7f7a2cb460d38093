/*
 * Start either switches the vehicle off for the tutorial or enters it in the run controller's
 * traffic list; FixedUpdate then moves its body along z.
 */
#include "game/scenes/HandPlacedVehicleDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/VX_GamePlay_Handler.h"

namespace game {

void HandPlacedVehicleDriver::Start() {
    rigid_ = gameObject().GetComponent<engine::Rigidbody>();
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (controller && controller->playTutorial) {
        gameObject().SetActive(false);
        return;
    }
    if (controller) controller->trafficSpawned.emplace_back(gameObject());
}

void HandPlacedVehicleDriver::FixedUpdate() {
    if (!rigid_ || speed == 0.0f) return;
    // At 20 units a second and a 0.02 second step, this is 0.4 units.
    rigid_->MovePosition(transform().position() +
                         engine::Vector3(0.0f, 0.0f, speed * engine::Time::fixedDeltaTime()));
}

}  // namespace game
