// The advert facade and its placements on a fake network the test answers:
// every path of a full-screen request (remove-ads, offline, not started,
// banners hidden and restored, load failures and their watchdogs, held
// adverts, the rewarded interstitial's fallback, the level-complete countdown)
// and the faults each could leave behind (an advert closed early, the
// connection lost before the show, an old watchdog, a double tap, what time
// scale and volume the game gets back).
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/monetisation/BannerScript.h"
#include "game/monetisation/InterstitalScript.h"
#include "game/monetisation/RectBannerScript.h"
#include "game/monetisation/RewardedAdsScript.h"
#include "game/monetisation/RewardedInterstitialAdsScript.h"
#include "game/state/PrefKeys.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FakeAdNetwork.h"
#include "tests/game/monetisation/AdsWorld.h"

namespace game {
namespace {

// Drives the advert facade through whole requests against a fake network that answers when the
// test tells it to. The usual course is a request, up to 0.2 s for its load to be asked for, Fill
// or Fail, half a second until the show, then EarnReward and Close, and a popup of three seconds.
// Seconds runs frames at 60 a second, so waits just short of and just past a limit pin a delay
// down. Many tests end in ExpectPlayable, which demands that panels, request and revive flag are
// cleared and the time scale given back.
class Facade : public AdsWorld {
protected:
    sdk::FakeAdNetwork net;
    int rewards = 0;

    /// The facade, started, with its banners made and filled.
    void Started() {
        MakeFacade();
        Seconds(0.4);
        ASSERT_EQ(net.initCalls, 1) << "the facade starts the network 0.3 s after it is up";
        // One adapter is ready and one is not, so both forms of the log line get written.
        net.CompleteInit({{{"LanesplitHouse", true, ""}, {"CrossPromotion", false, ""}}});
        Seconds(0.1);
        ASSERT_TRUE(ads->IsAdsIntitialized);
        net.FillBanners();
        // The app-open advert loads at start-up; answered, it is out of the way.
        ASSERT_TRUE(net.Fill(sdk::AdFormat::AppOpen));
        // Forgets the start-up loads, so that net.loads and LastLoad() cover the test's own
        // requests.
        net.loads.clear();
    }
    AdsManager::RewardAction Reward() {
        return [this] { ++rewards; };
    }
    sdk::BannerView* Simple() const { return ads->_bannerScript->_bannerView_1.get(); }
    sdk::BannerView* Rect() const { return ads->_rectbannerScript->_bannerView.get(); }
    // Needs at least one recorded load, as back() on an empty vector is undefined; the tests
    // assert a pending load first.
    const sdk::FakeAdNetwork::LoadCall& LastLoad() const { return net.loads.back(); }
};

TEST_F(Facade, StartingLogsEveryAdapterThenThatTheNetworkIsUp) {
    Started();
    EXPECT_TRUE(log.Contains("Adapter: LanesplitHouse is initialized."));
    EXPECT_TRUE(log.Contains("Adapter: CrossPromotion not ready."));
    EXPECT_TRUE(log.Contains("Mobile Ads Initilized"));
    ASSERT_TRUE(Simple());
    EXPECT_FALSE(Simple()->visible()) << "a new banner waits hidden until something shows it";
    EXPECT_EQ(Simple()->adUnitId(), ads->Nuvra_Banner_1);
    EXPECT_EQ(ads->_bannerScript->_bannerView_2, nullptr) << "banner 2 is not used";
}

TEST_F(Facade, RemoveAdsSilencesInterstitialsEvenOfflineButNotRewardedAdverts) {
    Started();
    engine::Prefs::SetInt(PrefKeys::RemoveAds, 0);  // its presence is what counts
    Offline(true);
    // Made while offline, yet no connection popup may appear: the remove-ads preference has to win
    // over the connection check.
    ads->ShowInterstital_3_Ads(2);
    Seconds(0.5);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Failing());
    EXPECT_EQ(ads->handleBanner, 0);
    Offline(false);
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.2);
    EXPECT_TRUE(Loading());
    ASSERT_EQ(net.pendingLoads(), 1);
    EXPECT_EQ(LastLoad().format, sdk::AdFormat::Rewarded);
    ASSERT_NE(LastLoad().request.Extra("IABUSPrivacy_String"), nullptr);
    EXPECT_EQ(*LastLoad().request.Extra("IABUSPrivacy_String"), "IAB_STRING");
}

TEST_F(Facade, OfflineSaysSoForThreeSecondsAndLeavesTheBannersAlone) {
    Started();
    ads->ShowSimpleBannerAds();
    // Set as if a revive were waiting; ExpectPlayable requires it to be clear once the failure
    // popup has closed.
    AdsManager::doRevive = true;
    Offline(true);
    ads->ShowRewardedAds(Reward(), "Done", 2);
    EXPECT_TRUE(Failing());
    EXPECT_EQ(FailText(), "Please Check Internet Connection !");
    EXPECT_EQ(ads->handleBanner, 0);
    EXPECT_TRUE(Simple()->visible());
    Seconds(2.9);
    EXPECT_TRUE(Failing());
    Seconds(0.2);
    ExpectPlayable();
    EXPECT_EQ(net.loads.size(), 0u);
}

TEST_F(Facade, BeforeTheNetworkIsUpARequestIsDroppedAndTheRevivesFlagWithIt) {
    MakeFacade();
    Seconds(0.4);
    AdsManager::doRevive = true;
    // CompleteInit has not been called, so the request finds the network down. It is dropped and
    // not queued: the network is asked to start again, but neither panel nor load follows.
    ads->ShowRewardedAds(Reward(), "Done", 2);
    Seconds(0.3);
    EXPECT_EQ(net.initCalls, 2) << "the start is asked for once more";
    EXPECT_EQ(ads->handleBanner, 0);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(net.loads.empty());
    EXPECT_FALSE(AdsManager::doRevive) << "the revive countdown must not wait for nothing";
    net.CompleteInit();
    Seconds(0.1);
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.2);
    EXPECT_TRUE(Loading()) << "a later request succeeds";
}

TEST_F(Facade, TheBannerActionBringsBackOnlyWhatItNames) {
    struct Case {
        int action;
        bool simple, rect;
    };
    for (const Case& c : {Case{2, false, true}, Case{3, true, true}, Case{7, false, false}}) {
        SCOPED_TRACE(c.action);
        // One facade serves all three rounds, so a slot left marked as loaded or a handleBanner
        // not back at 0 would upset the next round.
        if (!ads) Started();
        ads->ShowSimpleBannerAds();
        ads->ShowRectBannerAds();
        ads->ShowInterstital_3_Ads(c.action);
        EXPECT_FALSE(Simple()->visible());
        EXPECT_FALSE(Rect()->visible());
        ads->ShowSimpleBannerAds();  // while an advert is on its way: nothing
        EXPECT_FALSE(Simple()->visible());
        Seconds(0.2);
        ASSERT_TRUE(net.Fill(sdk::AdFormat::Interstitial));
        Seconds(0.55);
        ASSERT_FALSE(net.shows.empty()) << "shown half a second after it loaded";
        // Seconds rounds to frames: 0.55, 0.09 and 0.06 s are 33, 5 and 4. After 38 frames, 0.63 s
        // from the fill, the panel is gone (0.5 + 0.1 s) but the banners are still hidden; after
        // 42 frames, 0.70 s, those the action names are back.
        Seconds(0.09);
        EXPECT_FALSE(Loading()) << "the panel goes 0.1 s after the advert starts";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Rect()->visible());
        Seconds(0.06);
        EXPECT_EQ(Simple()->visible(), c.simple);
        EXPECT_EQ(Rect()->visible(), c.rect);
        EXPECT_EQ(ads->handleBanner, 0);
        net.Open();
        net.Close();
        Seconds(0.2);
        ExpectPlayable();
        EXPECT_FALSE(ads->_interstitalScript->Is_Inter_3_Loaded);
    }
    EXPECT_EQ(log.Count("load interstitial 2 ads"), 3) << "slot 3 logs slot 2's line";
}

TEST_F(Facade, ARewardedLoadFailureHoldsThePanelTenSecondsThenSaysAdsNotAvailable) {
    Started();
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.2);
    ASSERT_TRUE(net.Fail());
    EXPECT_TRUE(log.Contains("AD FAILED TO LOAD OR FILL"));
    // The time scale is 0 meanwhile, so the wait has to run on unscaled time. The panel is still
    // up 9.9 s after the failure; at 10.2 s the popup has replaced it, and 3.0 s later that is
    // gone too.
    Seconds(9.9);
    EXPECT_TRUE(Loading());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(0.3);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Failing());
    EXPECT_EQ(FailText(), "Ads Not Available");
    Seconds(3.0);
    ExpectPlayable();
    EXPECT_EQ(rewards, 0);
}

TEST_F(Facade, AWatchedRewardedAdvertRewardsAtOnceAndThePopupGivesTheGameBack) {
    Started();
    engine::AudioListener::SetVolume(1.0f);
    PrefKeys::soundVolume.Set(0.4f);
    AdsManager::doRevive = true;
    ads->ShowRewardedAds(Reward(), "You Revived Successfully", 0);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    net.Fill();
    Seconds(0.55);
    ASSERT_EQ(net.shows.size(), 1u);
    net.Open();
    net.EarnReward();
    EXPECT_EQ(rewards, 1) << "the action runs as the reward comes";
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Succeeding());
    EXPECT_EQ(RewardText(), "You Revived Successfully");
    // Closing the advert must not end the request while the popup is up: time stays at 0 and
    // doRevive stays set until three seconds after the reward.
    net.Close();
    Seconds(2.9);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "held until the popup closes";
    EXPECT_TRUE(AdsManager::doRevive);
    Seconds(0.2);
    ExpectPlayable();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f) << "the player's volume, not full";
}

TEST_F(Facade, ASecondRequestShowsTheHeldAdvertAfterTwoSecondsWithoutLoading) {
    Started();
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.2);
    net.Fill();
    Seconds(0.55);
    net.EarnReward();  // the viewer has not left it yet: still held and available
    // Outlasts the popup, so the first request is over while its advert, not closed, is still
    // held. The second request then shows it between 1.9 and 2.1 s, with net.loads still at one.
    Seconds(3.1);
    ASSERT_EQ(ads->currentRequest(), 0u);
    ads->ShowRewardedAds(Reward(), "Again", 0);
    Seconds(1.9);
    EXPECT_EQ(net.shows.size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(net.shows.size(), 2u);
    EXPECT_EQ(net.loads.size(), 1u);
}

TEST_F(Facade, ARewardedInterstitialThatCannotShowFallsBackToSlotOneWithBothBanners) {
    Started();
    // The advert loads but refuses to show. Slot one is then asked for as part of the fill, with
    // no frame between, and banner action 3 replaces the request's 0. canShow is set back before
    // the second fill so that the fallback itself can show.
    net.canShow = false;
    ads->ShowRewaredInterstitaldAds(Reward(), "Doubled", 0);
    Seconds(0.2);
    ASSERT_TRUE(net.Fill(sdk::AdFormat::RewardedInterstitial));
    ASSERT_EQ(net.pendingLoads(), 1);
    EXPECT_EQ(LastLoad().format, sdk::AdFormat::Interstitial);
    EXPECT_EQ(LastLoad().adUnitId, ads->Nuvra_Interstital_1);
    EXPECT_EQ(ads->handleBanner, 3);
    net.canShow = true;
    net.Fill();
    Seconds(0.7);
    net.Close();
    Seconds(0.3);
    ExpectPlayable();
    // This test asked for neither banner, so action 3 turns both on and does more than restore an
    // earlier state.
    EXPECT_TRUE(Simple()->visible());
    EXPECT_TRUE(Rect()->visible());
}

TEST_F(Facade, TheLevelCompleteCountdownCountsSixSecondsOfGameTimeThenAsks) {
    Started();
    ads->LevelCompleteAdController(Reward(), "Doubled", 0);
    Seconds(3.05);
    EXPECT_EQ(ads->tryingToDoubleText->text(), "IN PROGRESS...");
    // 3.05 + 2.9 = 5.95 s brings no load; 0.1 s more does, at 6.05 s. By then the timer is back at
    // 6 for the next countdown.
    Seconds(2.9);
    EXPECT_EQ(net.pendingLoads(), 0);
    Seconds(0.1);
    ASSERT_EQ(net.pendingLoads(), 1);
    EXPECT_EQ(LastLoad().format, sdk::AdFormat::RewardedInterstitial);
    EXPECT_EQ(ads->rewInterTimer, 6);
    std::vector<std::string> counted;
    for (const auto& line : log.lines())
        if (line.text.size() == 1 && line.text[0] >= '0' && line.text[0] <= '5')
            counted.push_back(line.text);
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
}

TEST_F(Facade, ASecondFacadeRemovesItself) {
    Started();
    AdsManager* first = ads;
    engine::GameObject& other = engine::GameObject::Create("AnotherScenesFacade");
    other.AddComponent<AdsManager>();
    // The frames let the removal take effect. Just the component goes; its object is still there
    // to be asked on the last line.
    rt.RunFrames(2);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(other.GetComponent<AdsManager>(), nullptr);
}

TEST_F(Facade, TestAdsSwapsInTheNetworksTestUnitsSaveTheRewardedInterstitials) {
    rt.BeginBuild();
    engine::GameObject& go = engine::GameObject::Create("Facade");
    AdsManager& facade = go.AddComponent<AdsManager>();
    // Set between BeginBuild and EndBuild, so the fields are in place when the facade starts up
    // and swaps its units. No frame is needed before the checks.
    facade.Test_ads = true;
    facade.Nuvra_RewardedInterstital = "house/ri";
    rt.EndBuild();
    EXPECT_EQ(facade.Nuvra_Banner_2, sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Banner));
    EXPECT_EQ(facade.Nuvra_RectBanner, sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Banner));
    EXPECT_EQ(facade.Nuvra_AppOpen, sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::AppOpen));
    EXPECT_EQ(facade.Nuvra_Interstital_3,
              sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Interstitial));
    EXPECT_EQ(facade.Nuvra_RewardedAds, sdk::AdNetwork::TestAdUnitId(sdk::AdFormat::Rewarded));
    EXPECT_EQ(facade.Nuvra_RewardedInterstital, "house/ri");
}

TEST_F(Facade, RewardedInterstitialCoinsGoByTheSelectedLevel) {
    for (auto [level, coins] : {std::pair{0, 750}, {3, 1000}, {5, 500}, {4, 750}}) {
        // Reset each round so the sums do not build up: level 3 ends at 1100, level 5 at 600, and
        // levels 0 and 4 both at 850.
        PrefKeys::Coins.Set(100);
        PrefKeys::SelectedLevel.Set(level);
        RewardedInterstitialAdsScript::RewardedInterstitial_Coins();
        EXPECT_EQ(PrefKeys::Coins.Get(), 100 + coins) << level;
    }
}

// --- faults mended -----------------------------------------------------------------

TEST_F(Facade, ARewardedAdvertClosedBeforeItsEndEndsTheRequestWithNothingEarned) {
    Started();
    AdsManager::doRevive = true;
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.2);
    net.Fill();
    Seconds(0.55);
    // Opened and closed with no reward between. No popup is waited for: the game must be back 0.1
    // s later, with doRevive cleared on this path too.
    net.Open();
    net.Close();
    Seconds(0.1);
    ExpectPlayable();
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Contains("closed before its end"));
}

TEST_F(Facade, TheConnectionLostBeforeTheShowEndsInTheConnectionPopup) {
    Started();
    ads->ShowInterstital_3_Ads(2);
    Seconds(0.2);
    net.Fill();
    // The connection goes after the fill but before the half second is over, so it has to be
    // checked again just before the show.
    Offline(true);
    Seconds(0.55);
    EXPECT_TRUE(net.shows.empty());
    EXPECT_TRUE(Failing());
    EXPECT_EQ(FailText(), "Please Check Internet Connection !");
    Seconds(3.0);
    ExpectPlayable();
    EXPECT_TRUE(Rect()->visible()) << "the banner action still applies";
}

TEST_F(Facade, AnOldWatchdogLeavesALaterRequestAlone) {
    Started();
    // The rewarded interstitial's watchdog runs 20 s from its load, whatever came of it.
    ads->ShowRewaredInterstitaldAds(Reward(), "Doubled", 0);
    Seconds(0.2);
    net.Fail();
    Seconds(3.2);
    ExpectPlayable();
    ads->ShowRewardedAds(Reward(), "Done", 0);  // a slow load
    // 0.2 + 3.2 + 18.0 puts this 21.4 s after the first request, past the old 20 s watchdog. The
    // second load is still unanswered, so its panel must be up.
    Seconds(18.0);
    EXPECT_TRUE(Loading()) << "the old watchdog closed a later request's panel";
    EXPECT_FALSE(Failing());
    net.Fill(sdk::AdFormat::Rewarded);
    Seconds(0.55);
    net.EarnReward();
    net.Close();
    Seconds(3.1);
    ExpectPlayable();
    EXPECT_EQ(rewards, 1);
}

TEST_F(Facade, ADoubleTapMakesOneRequest) {
    Started();
    AdsManager::doRevive = true;
    ads->ShowRewardedAds(Reward(), "Done", 0);
    // Neither this tap in the same frame nor the one three frames later may load again or clear
    // doRevive, unlike a request dropped before the network is up, which does clear it.
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.05);
    ads->ShowRewardedAds(Reward(), "Done", 0);
    Seconds(0.2);
    EXPECT_EQ(net.loads.size(), 1u);
    EXPECT_TRUE(AdsManager::doRevive) << "the first request's flag stays";
    net.Fill();
    Seconds(0.55);
    net.EarnReward();
    net.Close();
    Seconds(3.1);
    EXPECT_EQ(rewards, 1);
    ads->ShowRewardedAds(Reward(), "Done", 0);
    EXPECT_EQ(net.loads.size(), 2u) << "once it is over, the next tap asks again";
}

TEST_F(Facade, ClosingGivesBackThePlayersVolumeAndTheTimeScaleTheGameIsIn) {
    struct Case {
        AdsManager::Hold hold;
        float timeScale;
        float volume;
    };
    const Case cases[] = {{AdsManager::Hold::None, 1.0f, 0.6f},
                          {AdsManager::Hold::Frozen, 0.0f, 0.6f},
                          {AdsManager::Hold::Paused, 0.0f, 0.0f}};
    Started();
    PrefKeys::soundVolume.Set(0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hold));
        // Replaces the hold of the round before; h is a copy, so the callback does not depend on
        // the loop. TearDown clears the last one.
        AdsManager::SetGameHold(nullptr, [h = c.hold] { return h; });
        ads->ShowRewardedAds(Reward(), "Done", 0);
        Seconds(0.2);
        net.Fail();
        // Covers the ten seconds the panel is held after a failed load and the three of the popup.
        // The hold then decides what comes back: Frozen keeps time at 0 with sound at 0.6, Paused
        // keeps both at 0.
        Seconds(13.5);
        ExpectPlayable(c.timeScale);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
    }
}

TEST_F(Facade, ARewardForACallerThatIsGoneIsDropped) {
    Started();
    engine::GameObject& holder = engine::GameObject::Create("Controller");
    VX_GamePlay_Handler& controller = holder.AddComponent<VX_GamePlay_Handler>();
    controller.SkipLevel();
    Seconds(0.2);
    net.Fill();
    Seconds(0.55);
    // The facade outlives the controller that asked. The reward must find its caller gone and do
    // nothing, yet the request still has to run to its end.
    engine::World::Destroy(holder);  // the scene went while the advert played
    rt.RunFrames(2);
    net.EarnReward();  // would run the skip on a freed controller
    net.Close();
    Seconds(3.1);
    ExpectPlayable();
}

TEST_F(Facade, ARewardWithoutAConfirmationTextStillGivesTheGameBack) {
    Started();
    ads->ShowRewardedAds(Reward(), "", 0);
    Seconds(0.2);
    net.Fill();
    Seconds(0.55);
    net.EarnReward();
    net.Close();
    // A tenth of a second must do here, where the tests that show a confirmation wait about three
    // seconds; the reward still counts once.
    Seconds(0.1);
    ExpectPlayable();
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace game
