// VX_UIDashboardDisplay: the heads-up display of a run. It shows the player
// bike's speed, score, distance, time left, combo and the high-speed and
// opposite-direction counters, slides their badges in and out, turns the
// speedometer needle, shows the bomb bar in Bomb mode and the time panel in
// TimeAttack mode, and holds the run's coin and gem pick-up counters (the
// player adds to them, the results screen reads them). One per gameplay scene;
// the player component switches itself off in a scene without one.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class VX_PlayerHandler;

class VX_UIDashboardDisplay : public engine::Behaviour {
public:
    /// The dashboard of the current gameplay scene; set at creation.
    static inline engine::Ref<VX_UIDashboardDisplay> Instance;

    engine::Ref<VX_PlayerHandler> player;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Text> combo;
    engine::Ref<engine::Text> speed;
    engine::Ref<engine::Text> distance;
    engine::Ref<engine::Text> highSpeed;
    engine::Ref<engine::Text> oppositeDirection;
    engine::Ref<engine::Slider> bombSlider;
    engine::Ref<engine::Image> speedNeedle;
    float KMHNeedleRotation = 0.0f;
    engine::Ref<engine::Image> comboMImage;
    engine::Vector2 comboDefPos{0.0f};
    engine::Ref<engine::Image> highSpeedImage;
    engine::Vector2 highSpeedDefPos{0.0f};
    engine::Ref<engine::Image> oppositeDirectionImage;
    engine::Vector2 oppositeDirectionDefPos{0.0f};
    engine::Ref<engine::Image> timeAttackImage;
    engine::Ref<engine::RectTransform> bombRect;
    engine::Vector2 bombDefPos{0.0f};
    engine::Ref<engine::Text> coinText;
    int32_t coinScore = 0;
    engine::Ref<engine::Text> gemsText;
    int32_t gemsScore = 0;

    /// Adds coins picked up in this run and shows the new count.
    void IncreaseCoinScore(int amount);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void HandlePlayerSpawned(VX_PlayerHandler* spawned);
};

}  // namespace game
