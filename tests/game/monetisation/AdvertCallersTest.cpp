// The game's rewarded adverts as a player meets them in the real scenes on the
// local advert network: the revive after a crash, the level skip and the double
// payout on the results screen, the daily reward in the main menu, each through every way an
// advert can fail (offline at the request, no fill, the connection lost before
// the show, closed early) and the ways it still pays (the connection lost while
// it plays, a slow load). Every case ends with the game playable: no panel,
// popup or advert left up, the time scale the game is in, the revive flag
// clear, and the offer or button still there when nothing was earned.
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/ReviveTimerHandler.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/monetisation/AdsManager.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/StartupScenes.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/HouseAdCard.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/consent/LocalConsentService.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// The frames of the virtual clock: enough for the ride, cheap for the long waits.
constexpr double kFps = 30.0;
constexpr const char* kRevive = "Panels/Revive/Yes";
constexpr const char* kSkip = "Results/ResultsPanel/Card/SkipLevelButton";
constexpr const char* kDouble = "Results/ResultsPanel/Card/DoubleRewardButton";

enum class Fault {
    OfflineAtRequest,
    NoFill,
    OfflineBeforeShow,
    ClosedEarly,
    LostMidShow,
    SlowLoad
};

const char* Name(Fault f) {
    constexpr const char* kNames[] = {"offline at the request",  "no fill",
                                      "offline before the show", "closed early",
                                      "lost while it plays",     "slow load"};
    return kNames[static_cast<int>(f)];
}

bool Pays(Fault f) {
    return f == Fault::LostMidShow || f == Fault::SlowLoad;
}

class AdvertCallers : public HostedSceneTest {
protected:
    void TearDown() override {
        engine::Application::ClearReachabilityOverride();
        HostedSceneTest::TearDown();
    }

    void Launch(int level) {
        ASSERT_NO_FATAL_FAILURE(MakeHost(
            {{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", level}}));
        net().config().loadLatency = kLatency;
        net().config().playSeconds[static_cast<size_t>(sdk::AdFormat::Rewarded)] = 2.0f;
        net().config().playSeconds[static_cast<size_t>(sdk::AdFormat::Interstitial)] = 1.0f;
        host_->Start(GameplayScene::kBuildIndex);
        rt().Tick(1.0 / kFps);
        ASSERT_TRUE(Until([] { return Controller() && Controller()->gameStarted; }, 10));
        ASSERT_TRUE(Until([] { return ads() && ads()->IsAdsIntitialized; }, 5));
    }

    static AdsManager* ads() { return AdsManager::Instance(); }
    static VX_GamePlay_Handler* Controller() { return VX_GamePlay_Handler::Instance(); }
    static VX_PlayerHandler* Player() { return VX_PlayerHandler::instance.get(); }
    sdk::LocalAdNetwork& net() { return host_->ads(); }
    bool Until(const std::function<bool()>& done, double seconds) {
        return rt().RunUntil(done, static_cast<int>(seconds * kFps), kFps);
    }
    void Seconds(double s) { rt().RunFrames(static_cast<int>(s * kFps + 0.5), kFps); }
    void Click(const char* path) {
        std::string why;
        EXPECT_TRUE(host_->ui().ClickPath(path, &why)) << path << ": " << why;
    }
    static bool Up(const char* path) {
        const engine::GameObject* go = engine::UISystem::FindByPath(path);
        return go && go->activeInHierarchy();
    }
    static void Offline(bool offline) {
        if (offline) {
            engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
        } else {
            engine::Application::ClearReachabilityOverride();
        }
    }

    /// A car standing in the bike's lane just ahead, ridden into.
    void Crash() {
        VX_PlayerHandler* player = Player();
        // A car of the pool not used yet: the pool moves those it has taken back on.
        VX_TrafficCar_Handler* car = VX_TrafficPooling_Manager::Instance()
                                         ->_trafficCars[static_cast<size_t>(crashes_++)]
                                         .get();
        const engine::Vector3 bike = player->transform().position();
        car->gameObject().SetActive(true);
        car->transform().SetPositionAndRotation({bike.x, 0.0f, bike.z + 5.0f},
                                                engine::IdentityRotation());
        car->immobilized = true;
        host_->input().KeyDown(engine::KeyCode::W);
        ASSERT_TRUE(Until([] { return Up("Panels/Revive"); }, 10));
        host_->input().KeyUp(engine::KeyCode::W);
        // Out of the way, so that a revived bike rides on.
        car->immobilized = false;
        car->transform().SetPosition({bike.x, 0.0f, bike.z + 400.0f});
    }
    /// The results screen of the run, past its interstitial.
    void Results(const char* button) {
        ASSERT_TRUE(Until([] { return net_showing(); }, 15)) << "the results' interstitial";
        Seconds(0.3);
        Click(sdk::HouseAdCard::kClosePath);
        ASSERT_TRUE(Until([button] { return Up(button); }, 10));
        Seconds(1.5);  // the buttons have slid in
    }
    static bool net_showing() {
        const auto* n = dynamic_cast<sdk::LocalAdNetwork*>(sdk::AdNetwork::Current());
        return n && n->showing();
    }

    /// Asks for the advert with `request` while `fault` happens, plays the viewer, and
    /// waits until the flow has ended.
    void Ride(Fault fault, const std::function<void()>& request) {
        switch (fault) {
            case Fault::OfflineAtRequest:
                Offline(true);
                request();
                Seconds(3.3);
                Offline(false);
                return;
            case Fault::NoFill:
                net().config().fillRate = 0.0f;
                request();
                Seconds(kLatency + 10.3 + 3.2);
                net().config().fillRate = 1.0f;
                return;
            case Fault::OfflineBeforeShow:
                request();
                // Loaded; the show comes half a second later.
                Seconds(0.1 + kLatency + 0.2);
                Offline(true);
                Seconds(0.5 + 3.3);
                Offline(false);
                return;
            case Fault::ClosedEarly:
                request();
                ASSERT_TRUE(Until([this] { return net().showing() != nullptr; }, 5));
                Seconds(0.5);
                Click(sdk::HouseAdCard::kClosePath);
                Seconds(0.2);
                return;
            case Fault::LostMidShow:
            case Fault::SlowLoad:
                if (fault == Fault::SlowLoad) net().config().loadLatency = 6.0f;
                request();
                ASSERT_TRUE(Until([this] { return net().showing() != nullptr; }, 10));
                if (fault == Fault::LostMidShow) Offline(true);
                ASSERT_TRUE(Until([this] { return net().showingFinished(); }, 5));
                Click(sdk::HouseAdCard::kClosePath);
                Seconds(3.3);
                Offline(false);
                net().config().loadLatency = kLatency;
                return;
        }
    }
    /// No panel, popup or advert up, nothing on its way, the revive flag clear.
    void ExpectPlayable(float timeScale) {
        AdsManager* a = ads();
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->ShowLoadingAdsPanel->activeSelf());
        EXPECT_FALSE(a->RewardCanvas->activeSelf());
        EXPECT_FALSE(a->RewardFailedCanvas->activeSelf());
        EXPECT_EQ(net().showing(), nullptr);
        EXPECT_EQ(a->currentRequest(), 0u);
        EXPECT_FALSE(AdsManager::doRevive);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), timeScale);
    }

    static constexpr float kLatency = 0.5f;
    int crashes_ = 0;
};

TEST_F(AdvertCallers, TheReviveIsEarnedOnlyByAnAdvertWatchedToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Launch(2));
    ASSERT_NO_FATAL_FAILURE(Crash());
    for (Fault fault : {Fault::OfflineAtRequest, Fault::NoFill, Fault::OfflineBeforeShow,
                        Fault::ClosedEarly, Fault::LostMidShow, Fault::SlowLoad}) {
        SCOPED_TRACE(Name(fault));
        if (fault == Fault::SlowLoad) {
            ASSERT_NO_FATAL_FAILURE(Crash());  // a second offer
        }
        ASSERT_TRUE(Up("Panels/Revive"));
        Ride(fault, [this] { Click(kRevive); });
        if (Pays(fault)) {
            ExpectPlayable(1.0f);
            EXPECT_FALSE(Up("Panels/Revive"));
            EXPECT_FALSE(Player()->isCrashedAnimPlayed) << "revived";
            EXPECT_FALSE(Player()->gameOver);
            continue;
        }
        // Nothing earned: the offer stays up, frozen, and its countdown runs on.
        ExpectPlayable(0.0f);
        ASSERT_TRUE(Up("Panels/Revive"));
        const auto* countdown =
            Controller()->rewardedPanal->GetComponentInChildren<ReviveTimerHandler>();
        ASSERT_NE(countdown, nullptr);
        const float left = countdown->currentTime;
        Seconds(0.2);
        EXPECT_LT(countdown->currentTime, left) << "the offer goes on counting";
        EXPECT_FALSE(Player()->gameOver);
    }
}

TEST_F(AdvertCallers, ADeclineTappedJustAfterAcceptingDoesNotEndTheRunBeingPaidFor) {
    ASSERT_NO_FATAL_FAILURE(Launch(2));
    ASSERT_NO_FATAL_FAILURE(Crash());
    // Both in the moment before the loading panel covers the offer.
    Click(kRevive);
    Click("Panels/Revive/No");
    EXPECT_FALSE(Player()->gameOver);
    ASSERT_TRUE(Until([this] { return net().showing() != nullptr; }, 5));
    ASSERT_TRUE(Until([this] { return net().showingFinished(); }, 5));
    Click(sdk::HouseAdCard::kClosePath);
    Seconds(3.3);
    ExpectPlayable(1.0f);
    EXPECT_FALSE(Player()->gameOver);
    EXPECT_FALSE(Up("Panels/Revive")) << "revived";
}

TEST_F(AdvertCallers, TheLevelIsSkippedOnlyByAnAdvertWatchedToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Launch(2));
    for (Fault fault : {Fault::OfflineAtRequest, Fault::NoFill, Fault::OfflineBeforeShow,
                        Fault::ClosedEarly, Fault::LostMidShow, Fault::SlowLoad}) {
        SCOPED_TRACE(Name(fault));
        if (!Up(kSkip)) {
            // A failed run's results (after a crash and the offer declined).
            ASSERT_NO_FATAL_FAILURE(Crash());
            Click("Panels/Revive/No");
            ASSERT_NO_FATAL_FAILURE(Results(kSkip));
        }
        const int level = PrefKeys::CurrentLevelNo.Get();
        const VX_GamePlay_Handler* before = Controller();
        Ride(fault, [this] { Click(kSkip); });
        ExpectPlayable(1.0f);
        if (Pays(fault)) {
            EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), level + 1);
            EXPECT_NE(Controller(), before) << "the next level is loaded";
            ASSERT_TRUE(Until([] { return Controller() && Controller()->gameStarted; }, 10))
                << "and its run starts";
            continue;
        }
        EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), level);
        EXPECT_TRUE(Up(kSkip)) << "the offer to skip is still there";
    }
}

TEST_F(AdvertCallers, ThePayoutIsDoubledOnlyByAnAdvertWatchedToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Launch(1));
    for (Fault fault : {Fault::OfflineAtRequest, Fault::NoFill, Fault::OfflineBeforeShow,
                        Fault::ClosedEarly, Fault::LostMidShow, Fault::SlowLoad}) {
        SCOPED_TRACE(Name(fault));
        if (!Up(kDouble)) {
            if (Up("Results/ResultsPanel")) {
                Click("Results/ResultsPanel/Card/RestartButton");
                ASSERT_TRUE(Until([] { return Controller() && Controller()->gameStarted; }, 10));
            }
            // A stretch of road ridden, then the level's distance reached.
            host_->input().KeyDown(engine::KeyCode::W);
            Seconds(4.0);
            host_->input().KeyUp(engine::KeyCode::W);
            Player()->CheckForComplete();
            ASSERT_NO_FATAL_FAILURE(Results(kDouble));
        }
        const int balance = PrefKeys::Currency.Get();
        const int payout = static_cast<int>(
            engine::World::FindObjectOfType<VX_GameOver_Handler>()->current_Level_Reward);
        ASSERT_GT(payout, 0);
        Ride(fault, [this] { Click(kDouble); });
        ExpectPlayable(1.0f);
        if (Pays(fault)) {
            EXPECT_EQ(PrefKeys::Currency.Get(), balance + payout);
            EXPECT_FALSE(Up(kDouble)) << "a payout doubles once";
            continue;
        }
        EXPECT_EQ(PrefKeys::Currency.Get(), balance);
        EXPECT_TRUE(Up(kDouble));
    }
}

TEST_F(AdvertCallers, TheStartSceneAsksForConsentUntilAnsweredAndShowsTheAppOpenAdvertOnce) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"Consent", 1}}));  // the game's own consent given
    host_->consent().config().region = sdk::LocalConsentConfig::Region::EuropeanEconomicArea;
    host_->Start(StartupScenes::kStartScene);
    rt().Tick(1.0 / kFps);
    ASSERT_TRUE(Until([] { return Up("ConsentForm"); }, 5)) << "consent is required here";
    Click("ConsentForm/Close");
    ASSERT_TRUE(Until([] { return !Up("ConsentForm"); }, 1));
    ASSERT_TRUE(Until([] { return Up("ConsentForm"); }, 5)) << "dismissed, it comes back";
    Click("ConsentForm/DoNotConsent");
    Seconds(3.0);
    EXPECT_FALSE(Up("ConsentForm")) << "answered, it stays away";
    EXPECT_EQ(host_->consent().status(), sdk::ConsentStatus::Obtained);

    // The app-open advert loaded at start-up shows once this launch.
    ASSERT_TRUE(Until([this] { return net().showing() != nullptr; }, 10));
    EXPECT_EQ(net().showing()->format(), sdk::AdFormat::AppOpen);
    EXPECT_EQ(PrefKeys::ShowAppOpen.Get(), 1);
    Click(sdk::HouseAdCard::kClosePath);
    // The main menu, or the launch's daily reward in its place.
    ASSERT_TRUE(Until([] { return Up("Menu/Main") || Up("Menu/DailyReward"); }, 20))
        << "on to the main menu";
    Seconds(2.0);
    EXPECT_EQ(net().showing(), nullptr);
}

TEST_F(AdvertCallers, TheDailyRewardIsHandedOutOnlyForAnAdvertWatchedToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({}));
    net().config().loadLatency = kLatency;
    net().config().playSeconds[static_cast<size_t>(sdk::AdFormat::Rewarded)] = 2.0f;
    host_->Start(MainMenuScene::kBuildIndex);
    rt().Tick(1.0 / kFps);
    ASSERT_TRUE(Until([] { return ads() && ads()->IsAdsIntitialized; }, 5));
    constexpr const char* kClaim = "Menu/DailyReward/Content/Day1/Card";
    ASSERT_TRUE(Up(kClaim)) << "a first launch offers day 1";
    for (Fault fault : {Fault::OfflineAtRequest, Fault::NoFill, Fault::OfflineBeforeShow,
                        Fault::ClosedEarly, Fault::LostMidShow}) {
        SCOPED_TRACE(Name(fault));
        Ride(fault, [this] { Click(kClaim); });
        ExpectPlayable(1.0f);
        if (Pays(fault)) {
            ASSERT_TRUE(Until([] { return PrefKeys::CurrentDay.Exists(); }, 10))
                << "day 1 is handed out";
            EXPECT_GT(PrefKeys::Currency.Get(), 0);
            continue;
        }
        EXPECT_EQ(PrefKeys::Currency.Get(), 0);
        EXPECT_FALSE(PrefKeys::CurrentDay.Exists());
        const auto* card = engine::UISystem::FindByPath(kClaim)->GetComponent<engine::Button>();
        EXPECT_TRUE(card && card->IsInteractable()) << "day 1 can still be claimed";
    }
}

}  // namespace
}  // namespace game
