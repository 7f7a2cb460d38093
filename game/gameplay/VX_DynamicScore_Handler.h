// VX_DynamicScore_Handler: the floating near-miss scores of the gameplay HUD.
// Each near miss shows "+points" on the side it happened, from a pool of ten
// texts copied from a template text among its children and used in turn; the
// newest stays opaque for `lifeTime` seconds while the others fade, and a
// short sound plays. The player's near-miss event carries the Side.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class VX_PlayerHandler;

class VX_DynamicScore_Handler : public engine::Behaviour {
public:
    enum class Side { Left = 0, Right = 1, Center = 2 };
    static constexpr int kPoolSize = 10;

    /// The stored handler, or the first one in the scene (then stored).
    static VX_DynamicScore_Handler* Instance();

    engine::Ref<engine::Text> scoreText;
    std::array<engine::Ref<engine::Text>, kPoolSize> scoreTexts;
    /// Pool slot of the most recent text.
    int index = 0;
    float lifeTime = 1.0f;
    float timer = 0.0f;
    /// Where the first pooled text sits (anchored position, canvas units).
    engine::Vector3 defPos{0.0f};
    engine::Ref<engine::AudioSource> nearMissSound;

    /// Horizontal offset of a side from defPos: Left -75, Right +75, Center 0.
    static float OffsetOf(Side side);

    void DisplayScore(int score, float offset);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void HandleNearMiss(VX_PlayerHandler* player, int score, Side side);
    void MakePool();

    static inline engine::Ref<VX_DynamicScore_Handler> _instance;
    // The near-miss sounds are made once and taken in turn, so a near miss creates
    // nothing during the run.
    static constexpr int kSoundPool = 4;
    std::array<engine::Ref<engine::AudioSource>, kSoundPool> sounds_;
    int nextSound_ = 0;
    std::string caption_;
};

}  // namespace game
