/*
 * Builds the reward screens from RewardsData and connects them to the components that run them.
 * BuildDaily lays out the day cards, the ride bonus strip and the coin burst; BuildWheel draws the
 * prize wheel, its marker, spin button and, if asked, the prize panel; AddCooldown puts a
 * countdown on a button. WheelElementPrefabs must be called before BuildWheel, which takes its
 * result as the label templates. Widgets are handed to the components by filling their fields,
 * often as parallel lists in prize or day order.
 */
#include "game/scenes/RewardPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/RewardsData.h"
#include "game/rewards/CoinShower.h"
#include "game/rewards/CoolDownTimer.h"
#include "game/rewards/DailyBonusHandler.h"
#include "game/rewards/ExampleSendMessage.h"
#include "game/rewards/SWManager.h"
#include "game/rewards/SevenDayBonusReward.h"
#include "game/rewards/WheelPrizeCaption.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

constexpr int kCoinsInBurst = 14;

engine::Image& Disc(const std::string& name, engine::Transform& parent,
                    const WidgetLayout& layout) {
    engine::Image& image = UiBuilder::MakeImage(name, parent, layout);
    image.SetSprite("disc");
    // Discs are decoration and often lie on buttons, such as the coin on a day card, so they let
    // the pointer through.
    image.SetRaycastTarget(false);
    return image;
}

/// The dark screen behind a panel's content, so the menu beneath stays quiet.
engine::Image& Backdrop(const SceneLayout& l, engine::Transform& parent,
                        const char* place = "RewardBackdrop") {
    engine::Image& back = UiBuilder::MakeImage("Backdrop", parent, l.Widget(place));
    back.SetRaycastTarget(false);
    return back;
}

/// A wedge of `image` from its middle: `turns` of a full circle, starting at the
/// top and going clockwise.
void Wedge(engine::Image& image, float turns) {
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Radial360);
    image.SetFillOrigin(2);  // the top
    image.SetFillClockwise(true);
    image.SetFillAmount(turns);
}

/// Turns `t` clockwise by `degrees` as the player sees it.
void TurnClockwise(engine::Transform& t, float degrees) {
    // A positive turn about z is counter-clockwise on screen, hence the minus sign. A negative
    // `degrees` therefore turns counter-clockwise, which the wheel's first segment and its marker
    // rely on.
    t.SetLocalEulerAngles({0.0f, 0.0f, -degrees});
}

}  // namespace

// `host.content` and `host.owner` must be set, as both are used without a check. The component
// goes on the owner, while the widgets go under the content.
SevenDayBonusReward& RewardPanels::BuildDaily(const RewardsData& data, const DailyHost& host) {
    const SceneLayout& l = data.layout;
    engine::Transform& root = *host.content;
    Backdrop(l, root);
    auto& reward = host.owner->AddComponent<SevenDayBonusReward>();
    reward.dailyRewardPanel = host.panel;
    reward.rewardScreenExitBtn = host.closeButton;
    reward.rewards = data.sevenDay;
    for (size_t i = 0; i < data.sevenDay.size(); ++i) {
        const DailyRewardData& day = data.sevenDay[i];
        const std::string n = std::to_string(i + 1);
        engine::GameObject& slot = UiBuilder::MakeGroup("Day" + n, root, l.Widget("DayCard" + n));
        // The highlight sits behind the card and stands out round it; both claim.
        engine::Button& highlight =
            UiBuilder::MakeButton("Highlight", slot.transform(), l.Widget("DayHighlight"), "");
        engine::Button& card =
            UiBuilder::MakeButton("Card", slot.transform(), l.Widget("DayCardFace"), "");
        engine::Transform& face = card.transform();
        UiBuilder::MakeText("Name", face, l.Widget("DayName"), day.rewardName);
        Disc("Coin", face, l.Widget("DayCoin"));
        // Coins and gems share one group, so the handler can treat the whole amount as a single
        // object. The group fills the card face, so its children are placed as if they were on the
        // face itself.
        engine::GameObject& amount = UiBuilder::MakeGroup("Amount", face, l.Widget("Fill"));
        UiBuilder::MakeText("Coins", amount.transform(), l.Widget("DayCoins"),
                            std::to_string(day.rewardAmount));
        // A day without gems gets no gem text at all, rather than "+0 GEMS".
        if (day.gemReward != 0) {
            UiBuilder::MakeText("Gems", amount.transform(), l.Widget("DayGems"),
                                "+" + std::to_string(day.gemReward) + " GEMS");
        }
        engine::Text& claimed =
            UiBuilder::MakeText("Claimed", face, l.Widget("DayClaimed"), "CLAIMED");
        // These lists run in step: index i in each belongs to day i + 1 and to rewards[i]. A day
        // that skipped one of them would shift every later day.
        reward.claimButton.emplace_back(card);
        reward.highLighter.emplace_back(highlight);
        reward.rewardAmountText.emplace_back(amount);
        reward.claimedText.emplace_back(claimed.gameObject());
    }
    reward.countdownText = UiBuilder::MakeText("Countdown", root, l.Widget("RewardCountdown"), "");
    UiBuilder::MakeText("Hint", root, l.Widget("RewardHint"),
                        "Watch a short advert to collect the day's reward.");
    BuildRideBonus(data, root);

    // The burst is made last, so it is drawn over the cards, and it starts hidden. Its discs all
    // begin at the same CoinParticle place; spreading them out is left to CoinShower.
    engine::GameObject& burst =
        UiBuilder::MakeGroup("CoinsParticals", root, l.Widget("CoinBurst"), /*active=*/false);
    for (int i = 0; i < kCoinsInBurst; ++i)
        Disc("Coin" + std::to_string(i), burst.transform(), l.Widget("CoinParticle"));
    burst.AddComponent<CoinShower>();
    reward.coinsParticals = burst.GetComponent<engine::RectTransform>();
    return reward;
}

DailyBonusHandler& RewardPanels::BuildRideBonus(const RewardsData& data,
                                                engine::Transform& parent) {
    // The strip shows one message at a time: every day's claim button uses the same BonusClaim
    // place and every claimed text the same BonusClaimed place. All are made hidden, so that the
    // handler can activate just the one that applies.
    const SceneLayout& l = data.layout;
    engine::Image& strip = UiBuilder::MakeImage("RideBonus", parent, l.Widget("BonusStrip"));
    strip.SetSprite("rounded");
    strip.SetRaycastTarget(false);
    engine::Transform& t = strip.transform();
    UiBuilder::MakeText("Title", t, l.Widget("BonusTitle"), "RIDE BONUS");
    // The points change only with a claim, which leaves the menu for the road.
    UiBuilder::MakeText("Points", t, l.Widget("BonusPoints"),
                        std::to_string(PrefKeys::Score.Get()) + " POINTS");
    auto& bonus = strip.gameObject().AddComponent<DailyBonusHandler>();
    bonus._dailyRewards = data.dailyBonus;
    engine::Ref<DailyBonusHandler> held(bonus);
    for (size_t i = 0; i < data.dailyBonus.size(); ++i) {
        const std::string day = "DAY " + std::to_string(i + 1);
        // With dailyBonus[0] equal to 50 the first button reads "DAY 1: +50 POINTS, RIDE NOW".
        engine::Button& claim = UiBuilder::MakeButton(
            "Claim" + std::to_string(i + 1), t, l.Widget("BonusClaim"),
            day + ": +" + std::to_string(data.dailyBonus[i]) + " POINTS, RIDE NOW");
        claim.onClick.Add([held] {
            if (DailyBonusHandler* b = held.get()) b->OnClaimButtonClicked();
        });
        // Claimed is said, not offered: nothing to press.
        engine::Text& claimed =
            UiBuilder::MakeText("Claimed" + std::to_string(i + 1), t, l.Widget("BonusClaimed"),
                                day + " CLAIMED, MORE TOMORROW");
        // The handler shows the day's one when it starts.
        claim.gameObject().SetActive(false);
        claimed.gameObject().SetActive(false);
        // Both lists follow dailyBonus, so one day index picks the amount, the button and the
        // claimed text.
        bonus._claimButtons.emplace_back(claim.gameObject());
        bonus._claimedButtons.emplace_back(claimed.gameObject());
    }
    return bonus;
}

std::vector<std::unique_ptr<engine::Prefab>> RewardPanels::WheelElementPrefabs(
    const RewardsData& data) {
    std::vector<std::unique_ptr<engine::Prefab>> out;
    // The layouts are copied here, and the factory below captures them by value with the name and
    // number. The prefabs can therefore be instantiated after `data` is gone.
    const WidgetLayout element = data.layout.Widget("WheelElement");
    const WidgetLayout label = data.layout.Widget("WheelLabel");
    const WidgetLayout caption = data.layout.Widget("WheelLabelCaption");
    // One prefab per prize, in prize order, named from "Prize0". The caller owns them.
    for (size_t i = 0; i < data.wheel.prizes.size(); ++i) {
        const std::string name = "Prize" + std::to_string(i);
        const std::string number = std::to_string(data.wheel.prizes[i]);
        out.push_back(std::make_unique<engine::Prefab>(
            name, [=](engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& e =
                    parent
                        ? UiBuilder::MakeGroup(name, *parent, element)
                        : engine::GameObject::Create({.name = name, .layer = engine::Layers::kUI});
                // MakeGroup needs a parent, so an element made without one is assembled by hand on
                // the UI layer. It needs its RectTransform before Place can apply the layout.
                if (!parent) {
                    e.AddComponent<engine::RectTransform>();
                    UiBuilder::Place(e, element);
                }
                e.SetTag(SWManager::kElementTag);
                // The number first: the wheel pays the first text it finds.
                UiBuilder::MakeText("Label", e.transform(), label, number);
                UiBuilder::MakeText("Caption", e.transform(), caption, "x100");
                return e;
            }));
    }
    return out;
}

// `host.content` is required, while `host.claimContent` and `host.collect` are optional.
// `elements` should come from the same data, so that there is one label for each segment.
SWManager& RewardPanels::BuildWheel(const RewardsData& data,
                                    const std::vector<std::unique_ptr<engine::Prefab>>& elements,
                                    const WheelHost& host) {
    const SceneLayout& l = data.layout;
    const RewardsData::Wheel& w = data.wheel;
    engine::Transform& root = *host.content;
    Backdrop(l, root);
    Disc("Rim", root, l.Widget("WheelRim"));
    engine::GameObject& wheelObject = UiBuilder::MakeGroup("Wheel", root, l.Widget("Wheel"));
    engine::Transform& wheel = wheelObject.transform();

    // The face: a segment per prize, centred on where its label goes, and a divider
    // between each two.
    const size_t n = std::max<size_t>(w.prizes.size(), 1);
    // `n` is at least 1, so an empty prize list does not divide by zero. Eight prizes give a step
    // of 45 degrees.
    const float step = 360.0f / static_cast<float>(n);
    for (size_t i = 0; i < w.prizes.size(); ++i) {
        engine::Image& segment =
            Disc("Segment" + std::to_string(i), wheel, l.Widget("WheelSegment"));
        // Colours repeat when there are more prizes than colours: with three colours, segment 3
        // takes colour 0 again. The colour list must not be empty when there are prizes, because
        // its size is the divisor.
        segment.SetColor(w.segmentColors[i % w.segmentColors.size()]);
        Wedge(segment, 1.0f / static_cast<float>(n));
        // A wedge starts at the top and runs clockwise, so it is turned back by half a step to
        // centre it. With eight prizes, segment 0 is turned by -22.5 degrees and covers -22.5 to
        // 22.5, and segment 1 covers 22.5 to 67.5.
        TurnClockwise(segment.transform(), static_cast<float>(i) * step - step * 0.5f);
    }
    for (size_t i = 0; i < w.prizes.size(); ++i) {
        engine::Image& divider =
            UiBuilder::MakeImage("Divider" + std::to_string(i), wheel, l.Widget("WheelDivider"));
        divider.SetRaycastTarget(false);
        // Half a step further than the prize's centre is the edge it shares with the next one:
        // with eight prizes, divider 0 stands at 22.5 degrees and divider 7 at 337.5, which closes
        // the circle.
        TurnClockwise(divider.transform(), static_cast<float>(i) * step + step * 0.5f);
    }
    // Made after the segments and dividers so that it covers the point where they meet. These are
    // all children of the wheel and turn with it, while the rim and the marker are children of the
    // root and stay still.
    Disc("Hub", wheel, l.Widget("WheelHub"));

    // The marker: a wedge pointing down at the top of the wheel.
    engine::Image& marker = UiBuilder::MakeImage("SWWinBar", root, l.Widget("WheelMarker"));
    marker.SetRaycastTarget(false);
    constexpr float kMarkerTurns = 0.2f;
    Wedge(marker, kMarkerTurns);
    // Half the wedge's angle in degrees: 0.2 of a turn is 72, so it is turned back by 36. It then
    // opens evenly to both sides of the vertical with its tip, the middle of the image, pointing
    // down.
    TurnClockwise(marker.transform(), -kMarkerTurns * 180.0f);

    // The component sits on the wheel object itself, not on the panel root.
    auto& sw = wheelObject.AddComponent<SWManager>();
    sw.numOfDraws = w.numOfDraws;
    sw.impulse = w.impulse;
    sw.friction = w.friction;
    sw.randomImpulse = w.randomImpulse;
    sw.variation = w.variation;
    sw.rotationSpeed = w.rotationSpeed;
    sw.radiusX = w.radiusX;
    sw.radiusY = w.radiusY;
    sw.isCircular = w.isCircular;
    sw.vertical = w.vertical;
    sw.spinPanelBackBtn = host.backButton;
    sw.claimPanel = host.claimPanel;
    // The templates wait hidden beside the wheel; the wheel lays out copies of them.
    for (const auto& prefab : elements) {
        // Templates are children of the root, not of the wheel, so they are not among the wheel's
        // own children. They are added to drawElements in prize order, the same order as the
        // segments.
        engine::GameObject& templ = prefab->Instantiate(&root);
        templ.SetActive(false);
        sw.drawElements.emplace_back(templ);
    }

    // Starts at 0, so an empty prize list gives "UP TO 0 COINS" in the text below. The prize is
    // widened to 64 bits before it is multiplied by 100, the factor shown as "x100" on the labels,
    // because a prize of 25,000,000 would already overflow a 32-bit int.
    int best = 0;
    for (int prize : w.prizes)
        best = std::max(best, prize);
    engine::Text& result = UiBuilder::MakeText(
        "SWDebugText", root, l.Widget("SpinText"),
        "SPIN TO WIN UP TO " + std::to_string(static_cast<int64_t>(best) * 100) + " COINS!");
    engine::Button& spin = UiBuilder::MakeButton("SWButton", root, l.Widget("SpinButton"), "SPIN");
    engine::Ref<SWManager> held(sw);
    spin.onClick.Add([held] {
        if (SWManager* s = held.get()) s->Spin();
    });
    // The invitation and the result share this one text: the wheel gets it as claimText, and the
    // prize panel's caption below takes it as its source.
    sw.claimText = result;
    engine::GameObject& results = engine::GameObject::Create("WheelResults", &root);
    results.AddComponent<ExampleSendMessage>();
    sw.SendMessageGO = results;

    // The prize panel: what was won, and the way back to the menu.
    if (host.claimContent) {
        // Without claim content the wheel is built with no prize panel, and `host.collect` is then
        // not used.
        engine::Transform& claim = *host.claimContent;
        Backdrop(l, claim, "PrizeBackdrop");  // over the wheel's own panel
        engine::Image& card = UiBuilder::MakeImage("Card", claim, l.Widget("PrizeCard"));
        card.SetSprite("rounded");
        Disc("Coin", card.transform(), l.Widget("PrizeCoin"));
        engine::Text& prize =
            UiBuilder::MakeText("Prize", card.transform(), l.Widget("PrizeText"), "");
        // The prize text starts empty and is filled from the result text, so the amount is not
        // worked out a second time for this panel.
        prize.gameObject().AddComponent<WheelPrizeCaption>().source = result;
        engine::Button& collect = UiBuilder::MakeButton("Collect", card.transform(),
                                                        l.Widget("CollectButton"), "COLLECT");
        // Without a collect callback the button is still shown, but no listener is added.
        if (host.collect) collect.onClick.Add(host.collect);
    }
    return sw;
}

// Gives the opener two faces: its usual label and a hidden group with the countdown. The timer
// receives both, as WatchVideoData and TimerData, so that it can swap them.
CoolDownTimer& RewardPanels::AddCooldown(const RewardsData& data, engine::Button& opener) {
    const SceneLayout& l = data.layout;
    engine::Transform& button = opener.transform();
    // Fills the button and lies inside it, so the countdown moves and hides with the opener.
    engine::GameObject& locked =
        UiBuilder::MakeGroup("Cooldown", button, l.Widget("Fill"), /*active=*/false);
    UiBuilder::MakeText("Caption", locked.transform(), l.Widget("CooldownCaption"), "NEXT SPIN IN");
    engine::Text& time =
        UiBuilder::MakeText("Time", locked.transform(), l.Widget("CooldownTime"), "");
    auto& timer = opener.gameObject().AddComponent<CoolDownTimer>();
    timer.waitfor = data.cooldownSeconds;
    timer.TimerData = locked;
    timer.TimerText = time;
    // An opener without a "Label" child leaves WatchVideoData unassigned here; the rest of the
    // countdown is set up all the same.
    if (engine::Transform* label = button.Find("Label")) timer.WatchVideoData = label->gameObject();
    return timer;
}

}  // namespace game
