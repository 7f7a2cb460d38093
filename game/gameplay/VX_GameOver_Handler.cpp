#include "game/gameplay/VX_GameOver_Handler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/content/LevelTable.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "game/monetisation/AdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/state/PersonalBests.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

constexpr int kLastLevel = 10;
// Banners are left as they are after the results interstitial.
constexpr int kInterstitialBannerAction = 2;
constexpr int kDoubleRewardBannerAction = 2;
constexpr size_t kSkipLevelElement = 1;
constexpr size_t kDoubleRewardElement = 2;

void PanelSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PanalSwitch();
}

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
    for (const auto& object : objects)
        if (object) object->SetActive(show);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Show(const engine::Ref<engine::Text>& text, double value, std::string_view format) {
    if (text) text->SetNumber(value, format);
}

/// The run failed: it crashed, ran out of time or its bomb went off. Collisions
/// drain the bomb before it is armed too, so an empty bomb is a failure either way.
bool Failed(const VX_PlayerHandler& player) {
    return player.isCrashedAnimPlayed || player.isTimeOver || player.bombHealth <= 0.0f;
}

/// Money as a whole number, cut toward zero and held inside the integer range.
int WholeMoney(double money) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (std::isnan(money)) return 0;
    return static_cast<int>(std::clamp(money, lo, hi));
}

}  // namespace

int VX_GameOver_Handler::Payout(float distance, int nearMisses, int coins, int distanceMP,
                                int nearMissMP) {
    // Every part and sum stops at the ends of the integer range instead of wrapping.
    const int distanceMoney = WholeMoney(std::floor(distance * static_cast<float>(distanceMP)));
    const int64_t nearMissMoney = static_cast<int64_t>(nearMisses) * nearMissMP;
    return engine::Mathf::SaturatingAdd(engine::Mathf::SaturatingAdd(distanceMoney, nearMissMoney),
                                        coins);
}

void VX_GameOver_Handler::OnEnable() {
    VX_PlayerHandler::OnPlayerDied.Add(this, &VX_GameOver_Handler::HandlePlayerDied);
    if (engine::Text* text = levelNoText.get()) {
        // Nothing stored yet plays level 1, and the caption says so.
        levelCaption_ =
            "LEVEL " + std::to_string(LevelTable::ValidLevel(PrefKeys::CurrentLevelNo.Get()));
        text->SetText(levelCaption_);
    }
}

void VX_GameOver_Handler::OnDisable() {
    VX_PlayerHandler::OnPlayerDied.Remove(this, &VX_GameOver_Handler::HandlePlayerDied);
}

VX_GameOver_Handler::RunFigures VX_GameOver_Handler::Tally(const VX_PlayerHandler* player) {
    RunFigures f;
    if (const VX_UIDashboardDisplay* dashboard = VX_UIDashboardDisplay::Instance.get()) {
        f.coins = dashboard->coinScore;
        f.gems = dashboard->gemsScore;
    }
    if (player) {
        f.distance = player->distance;
        f.nearMisses = player->nearMisses;
        f.score = player->score;
    }
    if (const GameData* data = GameData::Current()) {
        f.distanceMP = data->settings._totalDistanceMoneyMP;
        f.nearMissMP = data->settings._totalNearMissMoneyMP;
    }
    f.payout = Payout(f.distance, f.nearMisses, f.coins, f.distanceMP, f.nearMissMP);
    return f;
}

void VX_GameOver_Handler::HandlePlayerDied(VX_PlayerHandler* player) {
    // The run is paid the moment it ends, not when the panel shows seconds later:
    // a game closed in between would have counted the run and lost its money.
    paidFigures_ = Tally(player);
    paid_ = true;
    engine::PreferenceBatch pay;
    PrefKeys::Currency.Credit(pay, paidFigures_.payout);
    PrefKeys::Gems.Credit(pay, paidFigures_.gems);
    // The run's score becomes the best of its mode and level when it beats it, with
    // the payout, so that a game closed under the results keeps both.
    if (const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance()) {
        const int mode = static_cast<int>(controller->mode);
        const int score = static_cast<int>(paidFigures_.score);
        newBest_ = PersonalBests::Record(pay, mode, controller->currentLevel, score);
        best_ = newBest_ ? score : PersonalBests::Get(mode, controller->currentLevel);
    }
    engine::Prefs::Commit(pay);
    StartCoroutine(DisplayResults(player));
}

void VX_GameOver_Handler::FailedElements(bool show) {
    ShowAll(failedtElements, show);
}

void VX_GameOver_Handler::CompleteElements(bool show) {
    ShowAll(completElements, show);
}

engine::Sequence VX_GameOver_Handler::DisplayResults(VX_PlayerHandler* died) {
    const engine::Ref<VX_PlayerHandler> player = died;
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance())
        controller->TrafficSoundSwitcher();
    co_await engine::WaitForSecondsRealtime{3.0f};

    if (AdsManager* ads = AdsManager::Instance()) ads->HideAllBanners();
    if (player && Failed(*player)) {
        PanelSound();
        CompleteElements(false);
        FailedElements(true);
        // There is no level after the last one to skip to.
        if (PrefKeys::CurrentLevelNo.Get() == kLastLevel &&
            failedtElements.size() > kSkipLevelElement)
            SetActive(failedtElements[kSkipLevelElement], false);
        co_await engine::WaitForSecondsRealtime{0.5f};
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowInterstital_3_Ads(kInterstitialBannerAction);
        co_await engine::WaitForSecondsRealtime{0.03f};
        SetActive(Panal, true);
    } else {
        PanelSound();
        CompleteElements(true);
        FailedElements(false);
        SetActive(victoryPanel, true);
        co_await engine::WaitForSecondsRealtime{5.0f};
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowInterstital_3_Ads(kInterstitialBannerAction);
        co_await engine::WaitForSecondsRealtime{0.5f};
        SetActive(Panal, true);
        SetActive(victoryPanel, false);
    }

    PanelSound();
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance()) {
        if (controller->player) controller->player->SetActive(false);
    }

    // What the run's end paid (a sequence started by hand has paid nothing, and shows
    // the figures as they stand).
    const RunFigures f = paid_ ? paidFigures_ : Tally(player.get());
    Show(totalCoin, f.coins, "F0");
    Show(totalGems, f.gems, "F0");
    Show(totalScore, std::floor(f.score), "F0");
    Show(totalDistance, f.distance, "F2");
    Show(totalNearMiss, f.nearMisses, "F0");
    Show(totalDistanceMoney, std::floor(f.distance * static_cast<float>(f.distanceMP)), "F0");
    Show(totalNearMissMoney, static_cast<double>(static_cast<int64_t>(f.nearMisses) * f.nearMissMP),
         "F0");
    current_Level_Reward = static_cast<float>(f.payout);
    Show(totalMoney, f.payout, "F0");
    if (engine::Text* text = personalBest.get())
        text->SetText("PERSONAL BEST " + std::to_string(best_));
    SetActive(newBest, newBest_);
}

void VX_GameOver_Handler::TwoX_Rewarde() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    engine::Ref<VX_GameOver_Handler> self = this;
    ads->ShowRewardedAds(
        [self] {
            if (VX_GameOver_Handler* handler = self.get()) handler->With2x_Reward();
        },
        "Congratulations!! You Have Doubled Your Reward", kDoubleRewardBannerAction);
}

void VX_GameOver_Handler::With2x_Reward() {
    const int reward = WholeMoney(current_Level_Reward);
    engine::Log::Info("current_Level_Reward" + std::to_string(reward));
    if (completElements.size() > kDoubleRewardElement)
        SetActive(completElements[kDoubleRewardElement], false);
    const int doubled = engine::Mathf::SaturatingAdd(reward, reward);
    if (engine::Text* text = totalMoney.get()) {
        text->SetNumber(doubled, "F0");
        text->SetColor(engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f});
    }
    PrefKeys::Currency.Credit(reward);
    engine::Log::Info("current_Level_Reward_2X" + std::to_string(reward));
    engine::Log::Info("twoX_Txt" + std::to_string(doubled));
}

}  // namespace game
