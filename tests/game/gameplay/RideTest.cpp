// The ride's presentation on a small hand-built scene: a run controller, a
// dashboard and a player bike body without a controller, so each test sets the
// speed and distance itself. Results, floating scores, gauges, the distance
// goal, the revive countdown and the tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/GameplayDistanceSlider.h"
#include "game/gameplay/NeedleRotationHandler.h"
#include "game/gameplay/ReviveTimerHandler.h"
#include "game/gameplay/SpeedBarAnimationController.h"
#include "game/gameplay/SpeedBarAnimationController_Mopix.h"
#include "game/gameplay/TutorialHandlerScript.h"
#include "game/gameplay/VX_CountAnimation_Handler.h"
#include "game/gameplay/VX_DynamicScore_Handler.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "tests/game/gameplay/FreshDataDir.h"

namespace game {
namespace {

// Tests write speeds, distances and scores straight into the components, step the runtime and read
// back captions, active flags and stored preferences. The money checks follow one path: distance,
// near misses and coins go in, OnGameOver turns them into a payout, and the results screen shows
// it, so the run's figures must be set before the run is ended. The fixture supplies the scene
// they share, and ResultsScreen adds a results screen where one is needed. The time scale, the
// player instance and the revive flag are static, so they reach across objects.
engine::Text& MakeText(const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, parent);
    go.AddComponent<engine::RectTransform>();
    return go.AddComponent<engine::Text>();
}

// Members are built in the order they are declared and destroyed in reverse. The store opens the
// directory above it, and the runtime goes down before the store and the game data declared ahead
// of it. The three pointers own nothing: they point at components living in the scene.
class Ride : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    std::filesystem::path dir = FreshDataDir("lanesplit-ride-");
    engine::PreferenceStore store{dir};
    GameData data;
    engine::Runtime rt;
    VX_GamePlay_Handler* controller = nullptr;
    VX_UIDashboardDisplay* dashboard = nullptr;
    VX_PlayerHandler* player = nullptr;

    void SetUp() override {
        // The two rates behind the sums below: 100 for a kilometre and 50 for a near miss.
        data.settings._totalDistanceMoneyMP = 100;
        data.settings._totalNearMissMoneyMP = 50;
        controller = &engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
        // Starts inactive, so a test can add parts to the offer and set their fields before it is
        // shown.
        controller->rewardedPanal = engine::GameObject::Create({.name = "Revive", .active = false});
        dashboard = &engine::GameObject::Create("Dashboard").AddComponent<VX_UIDashboardDisplay>();
        engine::GameObject& bike = engine::GameObject::Create("Bike");
        player = &bike.AddComponent<VX_PlayerHandler>();
        engine::GameObject& hands = engine::GameObject::Create(
            {.name = "Hands", .parent = &bike.transform(), .active = false});
        engine::GameObject::Create({.name = "Grip", .parent = &hands.transform(), .active = false});
        player->playerHands = hands;
        controller->player = bike;
        rt.Tick(0.02);
        // Has to come after the first tick, in which the controller sets the flag itself.
        controller->playTutorial =
            false;  // nothing stored: the controller took it for the tutorial
    }
    // The flag is static and outlives the scene. A test that stops halfway with it set would
    // otherwise hold the countdown of the next one.
    void TearDown() override { AdsManager::doRevive = false; }

    // Adding 0.5 rounds to the nearest frame: 3.2 seconds are 192 frames even if the product comes
    // out just below 192, which the cast alone would cut to 191.
    void Seconds(double s) { rt.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

// --- results -----------------------------------------------------------------

struct ResultsScreen {
    VX_GameOver_Handler* handler = nullptr;
    // The same objects the handler lists, kept by index for the checks. completed[2] is the
    // double-reward button and failed[1] the skip button.
    std::vector<engine::GameObject*> completed, failed;

    // Builds the screen with its panels and elements switched off, so one found active later was
    // switched on by the handler.
    ResultsScreen() {
        engine::GameObject& root = engine::GameObject::Create("Results");
        handler = &root.AddComponent<VX_GameOver_Handler>();
        handler->Panal = engine::GameObject::Create(
            {.name = "Panel", .parent = &root.transform(), .active = false});
        handler->victoryPanel = engine::GameObject::Create(
            {.name = "Victory", .parent = &root.transform(), .active = false});
        for (int i = 0; i < 3; ++i) {
            completed.push_back(
                &engine::GameObject::Create({.name = "Completed", .active = false}));
            handler->completElements.emplace_back(completed.back());
            failed.push_back(&engine::GameObject::Create({.name = "Failed", .active = false}));
            handler->failedtElements.emplace_back(failed.back());
        }
        // Pointers to members let one loop give each caption a text of its own. A caption field
        // added here is covered by Shown without further code.
        engine::Ref<engine::Text> VX_GameOver_Handler::*texts[] = {
            &VX_GameOver_Handler::levelNoText,       &VX_GameOver_Handler::totalScore,
            &VX_GameOver_Handler::totalMoney,        &VX_GameOver_Handler::totalCoin,
            &VX_GameOver_Handler::totalGems,         &VX_GameOver_Handler::totalDistance,
            &VX_GameOver_Handler::totalNearMiss,     &VX_GameOver_Handler::totalDistanceMoney,
            &VX_GameOver_Handler::totalNearMissMoney};
        for (auto field : texts)
            handler->*field = MakeText("Caption");
    }
    // Takes the field and not a text, so a check names the caption it reads. The field must be one
    // that the constructor filled, since the Ref is dereferenced unchecked.
    std::string Shown(engine::Ref<engine::Text> VX_GameOver_Handler::*field) const {
        return (handler->*field)->text();
    }
};

TEST_F(Ride, ResultsPayTheRunWhileTheGameStandsStillAndDoubleOnReward) {
    PrefKeys::Currency.Set(1000);
    PrefKeys::Gems.Set(3);
    ResultsScreen screen;
    player->distance = 1.234f;
    player->nearMisses = 7;
    player->score = 4321.9f;
    dashboard->coinScore = 12;
    dashboard->gemsScore = 2;
    // With the game's time at a standstill the screen can only move on by real time. A wait in
    // scaled time would never end here.
    engine::Time::SetTimeScale(0.0f);
    player->OnGameOver(0.0f);

    Seconds(3.2);  // past the first wait: a completed level shows its splash first
    EXPECT_TRUE(screen.handler->victoryPanel->activeSelf());
    EXPECT_TRUE(screen.completed[0]->activeSelf());
    EXPECT_FALSE(screen.failed[0]->activeSelf());
    EXPECT_FALSE(screen.handler->Panal->activeSelf());
    // 8.8 seconds after the end in all, by which the splash has given way to the panel. Later
    // tests wait those 8.8 seconds in one go.
    Seconds(5.6);
    EXPECT_TRUE(screen.handler->Panal->activeSelf());
    EXPECT_FALSE(screen.handler->victoryPanel->activeSelf());
    EXPECT_FALSE(controller->player->activeSelf());

    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalDistance), "1.23");
    // 1.234 km at 100 make 123.4, and the fraction is dropped.
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalDistanceMoney), "123");
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalNearMiss), "7");
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalNearMissMoney), "350");
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalCoin), "12");
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalGems), "2");
    // The score is cut, not rounded: 4321.9 shows as 4321.
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalScore), "4321");
    // 123 for the distance, 350 for 7 near misses at 50, and 12 coins make 485. Score and gems are
    // not part of the money.
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalMoney), "485");
    EXPECT_EQ(PrefKeys::Currency.Get(), 1485);
    EXPECT_EQ(PrefKeys::Gems.Get(), 5);

    // The reward adds the payout a second time: 485 becomes 970 on the screen, and the balance
    // goes from 1485 to 1970. The run itself was paid before, so only the extra 485 may be added
    // here.
    screen.handler->With2x_Reward();
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalMoney), "970");
    const engine::Color c = screen.handler->totalMoney->color();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 235.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 4.0f / 255.0f);
    EXPECT_FALSE(screen.completed[2]->activeSelf());  // the double-reward button goes
    EXPECT_EQ(PrefKeys::Currency.Get(), 1970);
}

TEST_F(Ride, TheRunIsPaidWhenItEndsAndTheResultsShowWhatWasPaid) {
    PrefKeys::Currency.Set(1000);
    PrefKeys::Gems.Set(3);
    ResultsScreen screen;
    player->distance = 1.234f;
    player->nearMisses = 7;
    dashboard->coinScore = 12;
    dashboard->gemsScore = 2;
    // No frame is run between this call and the check of the file, so the payout has to happen
    // inside the call and not in the coroutine that shows the results.
    player->OnGameOver(0.0f);
    // On disk at once: a game closed before the results appear keeps the money.
    {
        // A second, read-only store on the same directory sees what was written to disk. Asking
        // the live store would also pass for a value held only in memory.
        const engine::PreferenceStore file(dir, engine::PreferenceStore::Sync::Full,
                                           engine::PreferenceStore::Access::ReadOnly);
        EXPECT_EQ(file.GetInt("Currency"), 1485);
        EXPECT_EQ(file.GetInt("Gems"), 5);
    }
    // A coin the rolling bike picks up after the end is neither paid nor shown.
    dashboard->IncreaseCoinScore(30);
    Seconds(8.8);
    ASSERT_TRUE(screen.handler->Panal->activeSelf());
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalCoin), "12");
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalMoney), "485");
    EXPECT_EQ(PrefKeys::Currency.Get(), 1485);  // paid once
    EXPECT_EQ(PrefKeys::Gems.Get(), 5);
}

TEST_F(Ride, TheBikeCoastingPastTheEndCollectsNothing) {
    // A coin adds this value while a gem adds 1, so the two pickups cannot be mistaken for each
    // other in the counts.
    player->coinValue = 5;
    // The trigger handler is called directly, with no physics step, so all it has to go by is the
    // collider and its object's tag. A new object is made for each pickup, as a collected one may
    // be gone.
    auto pickup = [](const char* tag) -> engine::Collider& {
        engine::GameObject& go = engine::GameObject::Create(tag);
        go.SetTag(tag);
        return go.AddComponent<engine::BoxCollider>();
    };
    player->OnTriggerEnter(pickup("Coin"));
    player->OnTriggerEnter(pickup("Gems"));
    ASSERT_EQ(dashboard->coinScore, 5);
    ASSERT_EQ(dashboard->gemsScore, 1);
    player->OnGameOver(0.0f);
    player->OnTriggerEnter(pickup("Coin"));
    player->OnTriggerEnter(pickup("Gems"));
    EXPECT_EQ(dashboard->coinScore, 5);
    EXPECT_EQ(dashboard->gemsScore, 1);
}

TEST_F(Ride, BalancesAndThePayoutHoldAtTheTopOfTheIntegerRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // 100 below the top, while the payout is far more than 100, so a plain addition would
    // overflow.
    PrefKeys::Currency.Set(kMax - 100);
    PrefKeys::Gems.Set(kMax);
    ResultsScreen screen;
    player->distance = 1.234f;
    player->nearMisses = 7;
    // One below the top: adding 12 has to stop at the maximum. Signed overflow is undefined in
    // C++, so the limit must be applied before the sum is stored.
    dashboard->coinScore = kMax - 1;
    dashboard->IncreaseCoinScore(12);
    EXPECT_EQ(dashboard->coinScore, kMax);
    dashboard->gemsScore = 2;
    player->OnGameOver(0.0f);
    Seconds(8.8);
    ASSERT_TRUE(screen.handler->Panal->activeSelf());
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalMoney), std::to_string(kMax));
    EXPECT_EQ(PrefKeys::Currency.Get(), kMax);
    EXPECT_EQ(PrefKeys::Gems.Get(), kMax);
    // Doubling a payout that is already at the maximum must leave both the caption and the balance
    // there.
    screen.handler->With2x_Reward();
    EXPECT_EQ(screen.Shown(&VX_GameOver_Handler::totalMoney), std::to_string(kMax));
    EXPECT_EQ(PrefKeys::Currency.Get(), kMax);

    // Each part of the payout saturates on its own too.
    EXPECT_EQ(VX_GameOver_Handler::Payout(1.0e9f, 0, 0, kMax, 0), kMax);
    // The arguments are distance, near misses, coins and then the two rates. The product here is
    // about 4.6e18, far beyond an int.
    EXPECT_EQ(VX_GameOver_Handler::Payout(0.0f, kMax, 0, 0, kMax), kMax);
    EXPECT_EQ(VX_GameOver_Handler::Payout(1.234f, 7, 12, 100, 50), 485);
}

TEST_F(Ride, AFailedRunOffersTheSkipExceptOnTheLastLevel) {
    struct Case {
        const char* what;
        int level;
        bool crashed, timeOver, exploded, armed;
        bool skipShown;
    };
    // The skip depends on the level and not on the cause: on level 10 it stays hidden for a crash
    // and for the clock alike. In the last row the bomb's health is at zero though it was never
    // armed, and the run still counts as failed.
    const Case cases[] = {
        {"crash on level 3", 3, true, false, false, false, true},
        {"crash on level 10", 10, true, false, false, false, false},
        {"clock on level 10", 10, false, true, false, false, false},
        {"bomb on level 4", 4, false, false, true, true, true},
        {"bomb drained by hits before it was armed", 4, false, false, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Stored before the results are started, since the choice to offer the skip rests on the
        // level.
        PrefKeys::CurrentLevelNo.Set(k.level);
        ResultsScreen screen;
        // A player of its own is handed to the coroutine, so no flag set for one case is left over
        // for the next.
        VX_PlayerHandler& bike =
            engine::GameObject::Create("Other").AddComponent<VX_PlayerHandler>();
        bike.isCrashedAnimPlayed = k.crashed;
        bike.isTimeOver = k.timeOver;
        bike.bombTriggered = k.armed;
        bike.bombHealth = k.exploded ? 0.0f : 100.0f;
        screen.handler->StartCoroutine(screen.handler->DisplayResults(&bike));
        // A failed run has no splash, so the panel is already up after 3.6 seconds. A completed
        // run is still showing its splash at 3.2.
        Seconds(3.6);
        EXPECT_TRUE(screen.handler->Panal->activeSelf());
        EXPECT_FALSE(screen.handler->victoryPanel->activeSelf());
        EXPECT_TRUE(screen.failed[0]->activeSelf());
        EXPECT_EQ(screen.failed[1]->activeSelf(), k.skipShown);
        EXPECT_FALSE(screen.completed[0]->activeSelf());
        // The tick after it lets the destruction take effect before the next case builds its own
        // screen.
        engine::World::Destroy(screen.handler->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(Ride, CountingRunsInRealTimeAndEndsOnItsValue) {
    engine::Text& text = MakeText("Total");
    text.SetText("1,485");
    auto& count = text.gameObject().AddComponent<VX_CountAnimation_Handler>();
    rt.Tick(0.02);
    // Reads the figure from the caption, thousands comma included, and sets the caption to 0. It
    // has to run before Count, which needs the figure to count to.
    count.GetNumber();
    EXPECT_EQ(text.text(), "0");
    engine::Time::SetTimeScale(0.0f);
    count.Count();
    Seconds(0.5);
    const float halfway = count.targetValue;
    // Half a second brings the count to about 500, so it climbs by roughly 1000 a second. The
    // tolerance of 20 is a little more than one frame's step of about 17.
    EXPECT_NEAR(halfway, 500.0f, 20.0f);
    // The caption shows the running value rounded to the nearest whole number.
    EXPECT_EQ(text.text(), std::to_string(static_cast<int>(halfway + 0.5f)));
    // 1.7 seconds in all, against the 1.5 or so that 1485 takes. The end must be exact, without
    // the overshoot of the last step.
    Seconds(1.2);
    EXPECT_EQ(text.text(), "1485");
    EXPECT_TRUE(count.endedAnimation);
    EXPECT_FALSE(count.enabled());

    // A value below the one shown ends after a single step.
    engine::Text& low = MakeText("Low");
    auto& down = low.gameObject().AddComponent<VX_CountAnimation_Handler>();
    rt.Tick(0.02);
    // Despite its name, targetValue is the running figure and originalValue the one to end on.
    // Starting at 50 with an end of 10, a count that only looked for equality would climb forever.
    down.targetValue = 50.0f;
    down.originalValue = 10.0f;
    down.Count();
    rt.Tick(1.0 / 60.0);
    EXPECT_EQ(low.text(), "10");
    EXPECT_TRUE(down.endedAnimation);
}

TEST_F(Ride, TheCountingSoundLoopsUntilTheLastCountOnItEnds) {
    engine::AudioSystem audio;
    // A clip far shorter than the counts: the loop has to outlast it many times over.
    data.settings.countingPointsAudioClip =
        engine::AudioClip::Create("CountingPoints", 1, 8000, std::vector<float>(480, 0.1f));
    engine::GameObject::Create({.name = "Camera", .tag = "MainCamera"});
    auto counter = [](const char* name, const char* shown) -> VX_CountAnimation_Handler& {
        engine::Text& text = MakeText(name);
        text.SetText(shown);
        return text.gameObject().AddComponent<VX_CountAnimation_Handler>();
    };
    VX_CountAnimation_Handler& coins = counter("Coins", "120");
    VX_CountAnimation_Handler& total = counter("Total", "1,485");
    rt.Tick(0.02);
    // Both counts are started with no frame between them, so the second has to find the source
    // that the first has just made.
    for (VX_CountAnimation_Handler* count : {&coins, &total}) {
        count->GetNumber();
        count->Count();
    }
    // The Ref does not keep the source alive, so it can be tested for false after the last count
    // is done.
    const engine::Ref<engine::AudioSource> sound = coins.countingAudioSource;
    ASSERT_TRUE(sound);
    EXPECT_EQ(total.countingAudioSource.get(), sound.get());  // the second finds the first's
    EXPECT_TRUE(sound->loop);

    // At about 1000 a second the 120 coins take 0.12 s, while the total needs 1.5.
    Seconds(0.5);  // the coins are done; the total counts on, and so does its sound
    EXPECT_TRUE(coins.endedAnimation);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->isPlaying());
    Seconds(1.2);
    EXPECT_TRUE(total.endedAnimation);
    EXPECT_FALSE(sound);  // gone with the last count
}

// --- floating scores -----------------------------------------------------------

TEST_F(Ride, FloatingScoresTakeTheSlotsInTurnAndTheNewestStaysOpaque) {
    engine::GameObject& root = engine::GameObject::Create("Floating");
    root.AddComponent<engine::RectTransform>();
    engine::Text& tmpl = MakeText("Template", &root.transform());
    // The place the scores are offset from: 75 to the left gives -65, 75 to the right gives 85.
    tmpl.rectTransform()->SetAnchoredPosition({10.0f, 200.0f});
    auto& floating = root.AddComponent<VX_DynamicScore_Handler>();
    rt.Tick(0.02);
    EXPECT_FALSE(tmpl.gameObject().activeSelf());

    // The index moves on before a slot is filled, so the first score lands in slot 1. After slot 9
    // it wraps to 0, and the eleventh score uses slot 1 again.
    std::vector<int> slots;
    for (int i = 0; i < 11; ++i) {
        VX_PlayerHandler::OnNearMiss.Raise(player, 100 + i, VX_DynamicScore_Handler::Side::Left);
        slots.push_back(floating.index);
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    // Slot 1 held +100 from the first score. The eleventh, 100 + 10, must have replaced its text.
    engine::Text& newest = *floating.scoreTexts[1];
    EXPECT_EQ(newest.text(), "+110");
    EXPECT_FLOAT_EQ(newest.rectTransform()->anchoredPosition().x, 10.0f - 75.0f);

    VX_PlayerHandler::OnNearMiss.Raise(player, 50, VX_DynamicScore_Handler::Side::Right);
    EXPECT_FLOAT_EQ(floating.scoreTexts[2]->rectTransform()->anchoredPosition().x, 85.0f);
    // The index stays at 2, so a side that is refused does not use up a slot either.
    VX_PlayerHandler::OnNearMiss.Raise(player, 50, static_cast<VX_DynamicScore_Handler::Side>(5));
    EXPECT_EQ(floating.index, 2);  // a side outside 0..2 shows nothing

    // Slot 2 took the last score and is still fully opaque after half a second, while slot 1, no
    // longer the newest, has already faded. By 1.3 seconds the newest is nearly gone as well.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(floating.scoreTexts[2]->color().a, 1.0f);
    EXPECT_LT(floating.scoreTexts[1]->color().a, 0.01f);
    Seconds(0.8);
    EXPECT_LT(floating.scoreTexts[2]->color().a, 0.2f);
}

// --- gauges --------------------------------------------------------------------

TEST_F(Ride, GaugesFollowTheSpeed) {
    engine::GameObject& needleObject = engine::GameObject::Create("Needle");
    auto& needle = needleObject.AddComponent<NeedleRotationHandler>();
    auto bar = [](const char* name, bool slow) -> SpeedBarAnimationController& {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Slider>();
        // Both branches are seen through the base type, so one lambda can set up either bar and
        // the loop below treats them alike.
        SpeedBarAnimationController& c = slow ? go.AddComponent<SpeedBarAnimationController_Mopix>()
                                              : go.AddComponent<SpeedBarAnimationController>();
        c.meter_speed = MakeText("Number");
        return c;
    };
    SpeedBarAnimationController& standard = bar("Bar", false);
    SpeedBarAnimationController& slow = bar("SlowBar", true);
    struct Case {
        float speed;
        float needleAngle;
        const char* number;
        float bar;
        float slowBar;
    };
    // The needle starts at 123.333 degrees and turns back 2.111 for each km/h: 75 gives 123.333 -
    // 158.333 = -35. The bar is (speed - 30) / 120, so 90 gives 0.5, and the slow bar is (speed -
    // 30) / 20, held within 0 and 1. Numbers on a half go to the even neighbour: 42.5 reads 42 and
    // 43.5 reads 44.
    const Case cases[] = {
        {75.0f, -35.0f, "75", 0.375f, 1.0f},   {0.0f, 123.333f, "0", 0.0f, 0.0f},
        {90.0f, -66.667f, "90", 0.5f, 1.0f},   {42.5f, 33.611f, "42", 0.104f, 0.625f},
        {43.5f, 31.5f, "44", 0.1125f, 0.675f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        player->speed = k.speed;
        rt.Tick(1.0 / 60.0);
        EXPECT_NEAR(needle.calculatedRotation, k.needleAngle, 0.01f);
        // Euler angles read back from 0 to 360, so an expected -35 is compared as 325.
        EXPECT_NEAR(engine::Quat::ToEuler(needleObject.transform().localRotation()).z,
                    k.needleAngle < 0 ? k.needleAngle + 360.0f : k.needleAngle, 0.05f);
        EXPECT_EQ(standard.meter_speed->text(), k.number);
        EXPECT_NEAR(standard.gameObject().GetComponent<engine::Slider>()->value(), k.bar, 0.001f);
        EXPECT_NEAR(slow.gameObject().GetComponent<engine::Slider>()->value(), k.slowBar, 0.001f);
    }
}

TEST_F(Ride, ReachingTheLevelsDistanceCompletesItOnce) {
    struct Case {
        int level;
        float km;
    };
    for (const Case& k : {Case{4, 1.0f}, Case{5, 2.0f}, Case{10, 1.0f}}) {
        SCOPED_TRACE(k.level);
        VX_PlayerHandler& bike =
            engine::GameObject::Create("Ridden").AddComponent<VX_PlayerHandler>();
        // The distance bar follows the static instance, so the new bike has to take that place
        // before the bar's first tick.
        VX_PlayerHandler::instance = bike;
        // Set before the bar's first tick, which takes the length of the level as the slider's
        // maximum.
        controller->currentLevel = k.level;
        engine::GameObject& go = engine::GameObject::Create("DistanceBar");
        go.AddComponent<engine::RectTransform>();
        auto& slider = go.AddComponent<engine::Slider>();
        auto& progress = go.AddComponent<GameplayDistanceSlider>();
        progress.slider = slider;
        int died = 0;
        // The callback refers to a counter local to this pass of the loop, so it has to be removed
        // before the pass ends. The token is what removes it.
        const engine::EventToken token =
            VX_PlayerHandler::OnPlayerDied.Add([&died](VX_PlayerHandler*) { ++died; });
        rt.Tick(1.0 / 60.0);
        EXPECT_FLOAT_EQ(slider.maxValue(), k.km);
        // Ten metres short: the bar shows the distance, but nothing may be completed yet.
        bike.distance = k.km - 0.01f;
        rt.Tick(1.0 / 60.0);
        EXPECT_FALSE(progress.isCompleted);
        EXPECT_FLOAT_EQ(slider.value(), k.km - 0.01f);
        bike.distance = k.km;
        rt.Tick(1.0 / 60.0);
        // A second frame beyond the line, in which the bike must not die again. The counter would
        // show 2.
        rt.Tick(1.0 / 60.0);
        EXPECT_TRUE(progress.isCompleted);
        EXPECT_TRUE(bike.gameOver);
        EXPECT_EQ(died, 1);
        VX_PlayerHandler::OnPlayerDied.Remove(token);
        Seconds(4.5);  // the bike stops, and the controller's end of the run is over
        engine::World::Destroy(go);
        engine::World::Destroy(bike.gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(Ride, AFailedRunReachingTheDistanceIsNotCompletedUntilRevived) {
    controller->currentLevel = 1;
    controller->mode = VX_GamePlay_Handler::Mode::TimeAttack;
    engine::GameObject& go = engine::GameObject::Create("DistanceBar");
    // The bar gets no slider here, so completing the level must not depend on having one.
    auto& progress = go.AddComponent<GameplayDistanceSlider>();
    PrefKeys::unlockedMod2Levels.Set(1);
    controller->selectedModeIndex = 2;
    rt.Tick(1.0 / 60.0);
    // The clock ran out and the bike rolls over the line before the revive offer.
    player->isTimeOver = true;
    player->distance = 1.0f;
    rt.RunFrames(3);
    EXPECT_FALSE(progress.isCompleted);
    EXPECT_FALSE(player->gameOver);
    EXPECT_EQ(PrefKeys::unlockedMod2Levels.Get(), 1);
    // Lifts the failure while the distance stays at the goal. The next frames then complete the
    // run and raise the unlocked levels from 1 to 2, which the failed run above must not do.
    player->ReviveTimer();
    rt.RunFrames(2);
    EXPECT_TRUE(progress.isCompleted);
    EXPECT_TRUE(player->gameOver);
    EXPECT_EQ(PrefKeys::unlockedMod2Levels.Get(), 2);
}

TEST_F(Ride, TheTutorialRunHasNoDistanceGoal) {
    controller->playTutorial = true;
    controller->currentLevel = 1;
    engine::GameObject& go = engine::GameObject::Create("DistanceBar");
    auto& progress = go.AddComponent<GameplayDistanceSlider>();
    // Well past the 2 km of the longest level tried above, so a goal of either length would have
    // ended the run.
    player->distance = 5.0f;
    rt.RunFrames(3);
    EXPECT_FALSE(progress.isCompleted);
    EXPECT_FALSE(player->gameOver);
}

// --- revive countdown ------------------------------------------------------------

TEST_F(Ride, TheReviveCountdownHoldsForTheAdvertAndDeclinesOnlyOnce) {
    engine::GameObject& panel = *controller->rewardedPanal;
    auto& countdown = panel.AddComponent<ReviveTimerHandler>();
    // Set while the panel is inactive, because showing it starts the countdown from this value.
    countdown.timer = 3.0f;
    countdown.timerText = MakeText("Countdown", &panel.transform());
    engine::Time::SetTimeScale(0.0f);
    panel.SetActive(true);
    Seconds(1.0);
    EXPECT_EQ(countdown.timerText->text(), "2");

    // Five seconds pass with the flag set, more than the two that are left, and the time remaining
    // must not move. The tolerance of 0.05 covers a few frames.
    AdsManager::doRevive = true;  // a revive advert is on its way
    Seconds(5.0);
    EXPECT_NEAR(countdown.currentTime, 2.0f, 0.05f);
    EXPECT_TRUE(panel.activeSelf());

    AdsManager::doRevive = false;
    // Just over the two seconds left. Running out declines the offer, which ends the run and
    // closes the panel.
    Seconds(2.1);
    EXPECT_TRUE(countdown.timerStarted);
    EXPECT_TRUE(player->gameOver);
    EXPECT_FALSE(panel.activeSelf());

    // A later offer in the same scene counts down again but does not decline.
    panel.SetActive(true);
    // Checked with no frame in between: showing the panel resets the time by itself.
    EXPECT_FLOAT_EQ(countdown.currentTime, 3.0f);
    // Longer than the full three seconds, so the count has run out. It stays at 0 and does not go
    // negative, and the panel is left open.
    Seconds(4.0);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(countdown.timerText->text(), "0");
}

TEST_F(Ride, WithoutAnAdvertFacadeAcceptingTheReviveDoesNotStopTheCountdown) {
    auto& countdown = controller->rewardedPanal->AddComponent<ReviveTimerHandler>();
    countdown.timer = 1.0f;
    controller->rewardedPanal->SetActive(true);
    // Accepting must not set the flag when there is nothing to show the advert. A flag set here
    // would hold the countdown with nobody to clear it, and the run could not end.
    controller->AgainLevelStart_Yes();
    EXPECT_FALSE(AdsManager::doRevive);
    Seconds(1.2);
    EXPECT_TRUE(player->gameOver);
}

// --- tutorial -----------------------------------------------------------------------

TEST_F(Ride, TheTutorialTypesInRealTimeAndKeepsTheBikeRollingFromTheThirdStep) {
    // The fixture's bike has no BikeController, so the throttle needs a second bike that has one.
    // The controller is pointed at it before the tutorial is shown.
    engine::GameObject& bike = engine::GameObject::Create("TutorialBike");
    auto& bikeController = bike.AddComponent<sdk::BikeController>();
    controller->player = bike;
    engine::GameObject& panel = engine::GameObject::Create({.name = "Tutorial", .active = false});
    auto& tutorial = panel.AddComponent<TutorialHandlerScript>();
    tutorial.typingDelay = 0.1f;
    tutorial.tutorialStatement = MakeText("Statement", &panel.transform());
    // The steps carry null for their other parts, so typing and moving on must work without a
    // pointer or a trigger volume.
    for (const char* text : {"ABCDEFGHIJ", "Second", "Third", "Fourth"})
        tutorial.tutorialComponents.push_back({text, nullptr, nullptr, nullptr});

    engine::Time::SetTimeScale(0.25f);  // a slowed-down step still types at full speed
    panel.SetActive(true);
    // The first letter appears at once and another follows about every 0.1 s, which makes five by
    // 0.45 s. In scaled time just 0.11 s would have passed, enough for two.
    Seconds(0.45);
    EXPECT_EQ(tutorial.tutorialStatement->text(), "ABCDE");

    // Called while the first statement is still being typed, so its typing has to stop for the
    // next one to begin.
    tutorial.TutorialTaskDone();
    EXPECT_EQ(tutorial.currentTutorial, 1);
    rt.RunFrames(3);
    EXPECT_LT(bikeController.throttleInput, 0.5f);  // steps 0 and 1 leave it to the player
    // Moves on to step 2, the first on which the tutorial holds the throttle itself.
    tutorial.TutorialTaskDone();
    rt.RunFrames(3);
    EXPECT_GT(bikeController.throttleInput, 0.9f);
    // Three frames are 0.05 s, too short for a second letter, so the first is enough to show that
    // "Third" has replaced "Second".
    EXPECT_EQ(tutorial.tutorialStatement->text().substr(0, 1), "T");
}

}  // namespace
}  // namespace game
