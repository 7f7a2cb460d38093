// CoinsTriggerHandler: spins a coin pickup about the world's up axis through
// its pivot. Collecting it is the player component's business.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class CoinsTriggerHandler : public engine::Behaviour {
public:
    /// The latest coin made.
    static inline engine::Ref<CoinsTriggerHandler> instance;

    /// Pivot of the spin.
    engine::Ref<engine::Transform> centerPoint;
    /// Degrees per second.
    float rotationSpeed = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
