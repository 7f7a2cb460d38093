// VX_GameOver_Handler: turns the end of a run into the results screen. When the
// player dies (or the level is completed) it works out the money earned and
// adds it and the gems to the stored balances at once, in one transaction, so
// closing the game during the results loses nothing; then it waits, shows the
// failed elements or the victory splash, asks for the interstitial and shows
// the run's figures, the ones it paid.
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
    /// "PERSONAL BEST n" for the run's mode and level, and the mark shown when the
    /// run beat it.
    engine::Ref<engine::Text> personalBest;
    engine::Ref<engine::GameObject> newBest;

    engine::Sequence DisplayResults(VX_PlayerHandler* player);
    /// The double-reward button: a rewarded advert whose reward is With2x_Reward.
    void TwoX_Rewarde();
    void With2x_Reward();
    void FailedElements(bool show);
    void CompleteElements(bool show);

    /// The money the run's end paid (before any double reward); -1 until it ended.
    int paidPayout() const { return paid_ ? paidFigures_.payout : -1; }

    /// The money a run earns: floor(distance x per-km) + near misses x per-miss + coins.
    static int Payout(float distance, int nearMisses, int coins, int distanceMP, int nearMissMP);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// A run's figures as they stood when it ended, and what it was paid.
    struct RunFigures {
        int coins = 0;
        int gems = 0;
        float distance = 0.0f;
        int nearMisses = 0;
        float score = 0.0f;
        int distanceMP = 0;
        int nearMissMP = 0;
        int payout = 0;
    };
    static RunFigures Tally(const VX_PlayerHandler* player);

    void HandlePlayerDied(VX_PlayerHandler* player);
    std::string levelCaption_;
    /// Set when the run's end paid the figures; the results show these.
    bool paid_ = false;
    RunFigures paidFigures_;
    /// The best of the run's mode and level after it, and whether the run set it.
    int best_ = 0;
    bool newBest_ = false;
};

}  // namespace game
