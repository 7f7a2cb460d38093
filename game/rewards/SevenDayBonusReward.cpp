#include "game/rewards/SevenDayBonusReward.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsManager.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/sound/SoundManager.h"
#include "game/state/DateText.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

// The hand-out: the advert's popup, the coins flying, then the coins landing.
constexpr float kBeforeCoins = 2.5f;
constexpr float kCoinsFlying = 2.0f;
constexpr float kAfterCredit = 1.0f;
constexpr auto kNextRewardAfter = std::chrono::hours(24);
// The simple banner comes back after the advert.
constexpr int kSimpleBannerShowAfterAd = 1;

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void Format(char* out, size_t size, engine::Ticks left) {
    const int64_t s = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    std::snprintf(out, size, "YOU CAN CLAIM YOUR NEXT REWARD AFTER %02d:%02d:%02d",
                  static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
}

}  // namespace

std::string SevenDayBonusReward::CountdownText(engine::Ticks left) {
    char buffer[96];
    Format(buffer, sizeof buffer, left);
    return buffer;
}

void SevenDayBonusReward::HandOutBatch(engine::PreferenceBatch& batch,
                                       const DailyRewardData& reward, int day,
                                       engine::Instant next) {
    PrefKeys::Currency.Credit(batch, reward.rewardAmount);
    PrefKeys::Gems.Credit(batch, reward.gemReward);
    PrefKeys::CurrentDay.Set(batch, (day + 1) % kDays);
    PrefKeys::NextRewardTime.Set(batch, DateText::Write(next));
}

int SevenDayBonusReward::ValidDay(int day) const {
    const int last = std::min(kDays, static_cast<int>(rewards.size())) - 1;
    return std::clamp(day, 0, std::max(last, 0));
}

void SevenDayBonusReward::Start() {
    engine::Ref<SevenDayBonusReward> self(*this);
    const auto claim = [self] {
        if (SevenDayBonusReward* s = self.get()) s->ClaimReward();
    };
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (engine::Button* b = At(claimButton, static_cast<int>(i))) b->onClick.Add(claim);
        if (engine::Button* b = At(highLighter, static_cast<int>(i))) b->onClick.Add(claim);
    }
    // Text that does not read as a date reads as the earliest one: a reward at once.
    nextRewardTime = PrefKeys::NextRewardTime.Exists()
                         ? DateText::Read(PrefKeys::NextRewardTime.Get())
                         : engine::WallClock::Now();
    currentDay = ValidDay(PrefKeys::CurrentDay.Get());
    Refresh();
    if (PrefKeys::ShowOnceAtStart.Get() == 0) {
        PrefKeys::ShowOnceAtStart.Set(1);
        if (!isRewardAvailable) SetActive(dailyRewardPanel.get(), false);
        openOwed_ = isRewardAvailable;
        OpenWhenFree();
    }
}

void SevenDayBonusReward::Update() {
    AvailabilityCheck();
    OpenWhenFree();
}

void SevenDayBonusReward::OpenWhenFree() {
    if (!openOwed_) return;
    // Opened by hand meanwhile, or nothing left to claim: the opening is no longer owed.
    const engine::GameObject* panel = dailyRewardPanel.get();
    if ((panel && panel->activeInHierarchy()) || !isRewardAvailable) {
        openOwed_ = false;
        return;
    }
    if (panelMayOpen && !panelMayOpen()) return;
    openOwed_ = false;
    if (openPanel) {
        openPanel();
    } else {
        SetActive(dailyRewardPanel.get(), true);
    }
}

void SevenDayBonusReward::AvailabilityCheck() {
    if (rewards.empty()) return;
    rewardCountdown = nextRewardTime - engine::WallClock::Now();
    // While a reward is being handed out nothing more can be claimed.
    isRewardAvailable = rewardCountdown <= engine::Ticks(0) && !handingOut_;
    if (rewardCountdown <= engine::Ticks(0)) {
        if (engine::Button* h = At(highLighter, currentDay)) h->gameObject().SetActive(true);
        if (engine::Button* b = At(claimButton, currentDay)) b->SetInteractable(!handingOut_);
        if (engine::Text* t = countdownText.get()) t->SetText(kAvailableText);
        return;
    }
    for (const auto& h : highLighter)
        if (h) h->gameObject().SetActive(false);
    for (const auto& b : claimButton)
        if (b) b->SetInteractable(false);
    Format(countdownBuffer_, sizeof countdownBuffer_, rewardCountdown);
    if (engine::Text* t = countdownText.get()) t->SetText(countdownBuffer_);
}

void SevenDayBonusReward::HighLigher() {
    const int days = static_cast<int>(rewards.size());
    for (int i = 0; i < days; ++i) {
        const bool claimed = i < currentDay;
        if (engine::Button* h = At(highLighter, i)) h->gameObject().SetActive(false);
        if (engine::Button* b = At(claimButton, i)) b->SetInteractable(false);
        SetActive(At(claimedText, i), claimed);
        SetActive(At(rewardAmountText, i), !claimed);
    }
    if (engine::Button* h = At(highLighter, currentDay)) h->gameObject().SetActive(true);
    if (engine::Button* b = At(claimButton, currentDay)) b->SetInteractable(true);
}

void SevenDayBonusReward::Refresh() {
    // The highlighting offers the current day; the availability check after it takes
    // the offer back while the day is not due yet, so no frame shows a day claimable
    // before its time (a click in that frame would have asked for its advert).
    HighLigher();
    AvailabilityCheck();
}

void SevenDayBonusReward::ClaimReward() {
    if (rewards.empty() || handingOut_) return;
    currentDay = ValidDay(currentDay);
    engine::Button* button = At(claimButton, currentDay);
    if (coinsParticals && button)
        coinsParticals->transform().SetPosition(button->transform().position());
    const DailyRewardData& r = rewards[static_cast<size_t>(currentDay)];
    char text[96];
    if (r.gemReward != 0) {
        std::snprintf(text, sizeof text, "YOU GOT %d COINS AND %d GEMS", r.rewardAmount,
                      r.gemReward);
    } else {
        std::snprintf(text, sizeof text, "YOU GOT %d COINS", r.rewardAmount);
    }
    rewardClaimText = text;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        engine::Log::Warning("No advert facade: the daily reward waits for an advert");
        return;
    }
    engine::Ref<SevenDayBonusReward> self(*this);
    ads->ShowRewardedAds(
        [self] {
            if (SevenDayBonusReward* s = self.get()) s->DailyRewardAdd();
        },
        rewardClaimText, kSimpleBannerShowAfterAd);
}

void SevenDayBonusReward::DailyRewardAdd() {
    // One hand-out per advert: a second reward while one runs is not another day.
    if (handingOut_ || rewards.empty()) return;
    SetActive(rewardScreenExitBtn.get(), false);
    handingOut_ = true;
    creditDue_ = true;
    AvailabilityCheck();
    if (gameObject().activeInHierarchy()) {
        StartCoroutine(HandOut());
    } else {
        Settle();  // nowhere to show the coins: credit at once
    }
}

void SevenDayBonusReward::Credit() {
    if (!creditDue_) return;
    creditDue_ = false;
    const int day = ValidDay(currentDay);
    const engine::Instant next = engine::WallClock::Now() + kNextRewardAfter;
    engine::PreferenceBatch batch;
    HandOutBatch(batch, rewards[static_cast<size_t>(day)], day, next);
    if (!engine::Prefs::Commit(batch)) {
        // Nothing was written: the day stays claimable.
        engine::Log::Error("The daily reward could not be stored; it can be claimed again");
        return;
    }
    currentDay = (day + 1) % kDays;
    nextRewardTime = next;
    // The reminder is set with the stored time, so it falls due as the next reward
    // does (set when the advert paid, it came the hand-out's seconds early, and also
    // for a day whose credit could not be stored).
    if (NativeAndroidNotification* n = NativeAndroidNotification::instance())
        n->UpdateDailyRewardNotification();
}

engine::Sequence SevenDayBonusReward::HandOut() {
    co_await engine::WaitForSeconds{kBeforeCoins};
    if (coinsParticals) coinsParticals->gameObject().SetActive(true);
    co_await engine::WaitForSeconds{kCoinsFlying};
    if (SoundManager* sound = SoundManager::instance.get()) sound->CoinsParticalSound();
    Credit();
    co_await engine::WaitForSeconds{kAfterCredit};
    if (coinsParticals) coinsParticals->gameObject().SetActive(false);
    SetActive(rewardScreenExitBtn.get(), true);
    handingOut_ = false;
    Refresh();
}

void SevenDayBonusReward::OnDisable() {
    // The hand-out stops with its object: what it still owed is settled now.
    if (handingOut_) Settle();
}

void SevenDayBonusReward::Settle() {
    Credit();
    handingOut_ = false;
    if (coinsParticals) coinsParticals->gameObject().SetActive(false);
    SetActive(rewardScreenExitBtn.get(), true);
    Refresh();
}

}  // namespace game
