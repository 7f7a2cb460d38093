// SevenDayBonusReward: the main menu's seven-day reward. It counts down to the
// next reward, highlights the day that can be claimed, lets the player claim
// it by watching a rewarded advert, and after a short hand-out (the coins
// flying) credits the day's coins and gems, moves on to the next day of the
// cycle and sets the next reward 24 hours later. Missed days neither reset nor
// skip the cycle. Once per launch it opens its panel by itself when a reward
// is waiting, as soon as the screen is free for it (`panelMayOpen`): a panel
// the player has opened first is never covered. The reward panels of the main
// menu build it.
//
// The credit, the next day and the next time are written in one transaction,
// the moment the coins land, so leaving the panel or quitting during the
// hand-out never gives a reward twice nor loses the day; a hand-out cut short
// before the coins land (its object put away, the game closed) credits at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/content/DailyRewardData.h"

namespace engine {
class Button;
class GameObject;
class PreferenceBatch;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class SevenDayBonusReward : public engine::Behaviour {
public:
    static constexpr const char* kAvailableText = "NOW YOU CAN CLAIM YOUR REWARD!";
    static constexpr int kDays = 7;

    int32_t currentDay = 0;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::RectTransform> coinsParticals;
    engine::Ref<engine::GameObject> rewardScreenExitBtn;
    engine::Ref<engine::GameObject> dailyRewardPanel;
    std::vector<DailyRewardData> rewards;
    std::vector<engine::Ref<engine::Button>> claimButton;
    std::vector<engine::Ref<engine::Button>> highLighter;
    std::vector<engine::Ref<engine::GameObject>> rewardAmountText;
    std::vector<engine::Ref<engine::GameObject>> claimedText;
    engine::Instant nextRewardTime{};
    engine::Ticks rewardCountdown{0};
    std::string rewardClaimText;
    bool isRewardAvailable = false;
    /// Whether the panel may open by itself now (unset: at once). The menu holds
    /// it back while another of its panels or popups is up.
    std::function<bool()> panelMayOpen;
    /// Opens the panel by itself (unset: `dailyRewardPanel` is shown); the menu
    /// opens it as its DAILY REWARD button does, in place of the main panel.
    std::function<void()> openPanel;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// The claim and highlight buttons' click: asks the advert facade for a
    /// rewarded advert whose reward is DailyRewardAdd.
    void ClaimReward();
    /// The advert's reward: starts the hand-out (the reminder is scheduled with the credit).
    void DailyRewardAdd();
    /// Shows what can be claimed now, or the time left, and sets the buttons.
    void AvailabilityCheck();
    /// Marks the days claimed in this cycle and highlights the current one.
    void HighLigher();

    /// The countdown's text for `left` (positive): the hours of the day, minutes
    /// and seconds, two digits each.
    static std::string CountdownText(engine::Ticks left);
    /// The writes of one hand-out: `reward` credited, `day` + 1 (of the cycle) as
    /// the next day, and `next` as the next reward's time.
    static void HandOutBatch(engine::PreferenceBatch& batch, const DailyRewardData& reward, int day,
                             engine::Instant next);

    /// True from the advert's reward until the hand-out has finished.
    bool handingOut() const { return handingOut_; }

private:
    engine::Sequence HandOut();
    /// Credits today's reward and moves on to the next day, once per hand-out.
    void Credit();
    /// The highlighting, then the availability check: the panel as the stored day and
    /// time say.
    void Refresh();
    /// Ends a hand-out cut short: the credit if still owed, the panel as after a hand-out.
    void Settle();
    /// The nearest day the tables have for a stored day.
    int ValidDay(int day) const;

    /// Opens the panel by itself once the screen is free for it.
    void OpenWhenFree();

    bool handingOut_ = false;
    bool creditDue_ = false;
    /// The launch's opening is still owed: a reward was waiting at the start.
    bool openOwed_ = false;
    char countdownBuffer_[96] = {};
};

}  // namespace game
