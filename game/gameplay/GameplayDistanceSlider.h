// GameplayDistanceSlider: the HUD's distance bar. It shows the distance ridden
// against the level's distance and, once that is reached, completes the level
// (once per scene): the run ends as completed, the bike and the camera stop a
// few seconds later and the rider's hands show. The tutorial run has no
// distance goal.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

namespace game {

class GameplayDistanceSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;
    /// Kilometres to ride on levels 1 to 10.
    std::array<float, 10> level_Distance{1, 2, 3, 1, 2, 3, 1, 2, 3, 1};
    /// The current level's distance, km.
    float maxDistance = 0.0f;
    bool isCompleted = false;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
