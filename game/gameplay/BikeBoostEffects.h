// BikeBoostEffects: what the bike's boosts show — flames from the exhaust
// while the nitrous (blue) or the turbo (orange) runs. It sits on every bike
// template beside the bike controller, whose boost state it follows; the
// template builder makes the flames. Their sound is the bike sound's.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace sdk {
class BikeController;
}

namespace game {

class BikeBoostEffects : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> nitroFlames;
    std::vector<engine::Ref<engine::ParticleSystem>> turboFlames;

    void Start() override;
    void Update() override;

private:
    static void Follow(std::vector<engine::Ref<engine::ParticleSystem>>& flames, bool on);

    engine::Ref<sdk::BikeController> bike_;
};

}  // namespace game
