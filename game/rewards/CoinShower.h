// CoinShower: the coins that fly out of a claimed day during the seven-day
// reward's hand-out. Each time its object is shown its coin images (its
// children) burst out from the middle, rise and fade over a couple of seconds
// of game time. The daily reward panel builds it as the reward's coin effect.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Image;
}

namespace game {

class CoinShower : public engine::Behaviour {
public:
    /// Seconds the coins take to fade out.
    float lifetime = 2.0f;
    /// Canvas units per second at the start of the burst.
    float burstSpeed = 420.0f;
    /// Canvas units per second squared pulling the coins upwards.
    float rise = 260.0f;

    void OnEnable() override;
    void Update() override;

private:
    struct Coin {
        engine::Ref<engine::Image> image;
        engine::Vector2 velocity{0.0f};
    };
    void Place();

    std::vector<Coin> coins_;
    float age_ = 0.0f;
};

}  // namespace game
