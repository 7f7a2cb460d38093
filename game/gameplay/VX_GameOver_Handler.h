// VX_GameOver_Handler: turns the end of a run into the results screen. When the
// player dies (or the level is completed) it waits, shows the failed elements
// or the victory splash, asks for the interstitial, fills in the run's figures,
// works out the money earned and adds it and the gems to the stored balances.
// Its double-reward button pays the money a second time after a rewarded
// advert. Every wait is in real time, so it runs while the game stands still.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class VX_PlayerHandler;

class VX_GameOver_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Panal;
    /// Shown for a completed level; element 2 is the double-reward button.
    std::vector<engine::Ref<engine::GameObject>> completElements;
    /// Shown for a failed run; element 1 (the skip-level offer) is hidden on level 10.
    std::vector<engine::Ref<engine::GameObject>> failedtElements;
    engine::Ref<engine::GameObject> victoryPanel;
    engine::Ref<engine::Text> levelNoText;
    engine::Ref<engine::Text> totalScore;
    engine::Ref<engine::Text> totalMoney;
    engine::Ref<engine::Text> totalCoin;
    engine::Ref<engine::Text> totalGems;
    engine::Ref<engine::Text> totalDistance;
    engine::Ref<engine::Text> totalNearMiss;
    engine::Ref<engine::Text> totalDistanceMoney;
    engine::Ref<engine::Text> totalNearMissMoney;
    /// Money the run earned; 0 until the results are shown.
    float current_Level_Reward = 0.0f;

    engine::Sequence DisplayResults(VX_PlayerHandler* player);
    /// The double-reward button: a rewarded advert whose reward is With2x_Reward.
    void TwoX_Rewarde();
    void With2x_Reward();
    void FailedElements(bool show);
    void CompleteElements(bool show);

    /// The money a run earns: floor(distance x per-km) + near misses x per-miss + coins.
    static int Payout(float distance, int nearMisses, int coins, int distanceMP, int nearMissMP);

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePlayerDied(VX_PlayerHandler* player);
    std::string levelCaption_;
};

}  // namespace game
