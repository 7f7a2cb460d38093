// VX_BarrierCollisionProtectorScript: an invisible trigger along one edge of
// the road. While the bike is inside it, it is pushed back towards the road
// and set upright facing along the road. Each road segment carries one on
// either side.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactReceiver.h"

namespace engine {
class Rigidbody;
}

namespace game {

class VX_BarrierCollisionProtectorScript : public engine::Behaviour,
                                           public engine::ContactReceiver {
public:
    enum class CollisionSide { Left = 0, Right = 1 };

    /// Which side of the road the barrier stands on.
    CollisionSide collisionSide = CollisionSide::Left;
    /// The bike's body, found on first contact.
    engine::Ref<engine::Rigidbody> playerRigid;

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
