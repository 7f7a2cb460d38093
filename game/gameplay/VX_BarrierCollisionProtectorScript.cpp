/*
 * Answers each stay contact of the bike by pushing it sideways, then stripping its sideways speed,
 * its yaw and roll spin and its tilt.
 */
#include "game/gameplay/VX_BarrierCollisionProtectorScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

// The push back towards the road, in units per second squared.
constexpr float kPush = 50.0f;

}  // namespace

void VX_BarrierCollisionProtectorScript::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (!playerRigid) {
        if (sdk::BikeController* bike = sdk::VehiclePhysics::FindController(other.gameObject()))
            playerRigid = bike->GetComponent<engine::Rigidbody>();
    }
    engine::Rigidbody* body = playerRigid.get();
    if (!body) return;
    // A barrier on the right pushes towards -x, one on the left towards +x.
    const float push = collisionSide == CollisionSide::Right ? -kPush : kPush;
    body->AddForce(engine::Vectors::right * push, engine::ForceMode::Acceleration);
    const engine::Vector3 v = body->velocity();
    // Forward and vertical speed are kept, so the bike rides on along the barrier.
    body->SetVelocity({0.0f, v.y, v.z});
    // Leftover yaw or roll spin would turn the bike away again after the rotation reset below.
    body->SetAngularVelocity({body->angularVelocity().x, 0.0f, 0.0f});
    body->transform().SetRotation(engine::IdentityRotation());
}

}  // namespace game
