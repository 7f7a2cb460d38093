// The local advert network on a bare runtime: start-up, loads that fill, fail,
// time out or are refused, full-screen adverts played as a card (closed early,
// watched to the end, closed by the viewer or by itself), banners that show
// only once filled, and the steady frames of a playing card and shown banners
// allocating nothing. Every wait runs on the unscaled clock, so the tests run
// at time scale 0 as the game's loading panel holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/HouseAdCard.h"
#include "sdk/ads/LocalAdNetwork.h"

namespace sdk {
namespace {

// Fixture that drives the network frame by frame. Members are destroyed in reverse order, so the
// network goes before the UI, the input and the runtime. Tests change its settings through
// net.config() before the load or show they are meant to affect.
class LocalAds : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::InputSystem input;
    engine::UISystem ui;
    LocalAdNetwork net{Config()};
    std::vector<std::string> events;

    static LocalAdNetworkConfig Config() {
        LocalAdNetworkConfig c;
        c.loadLatency = 1.0f;
        c.initSeconds = 0.5f;
        // One adapter is set ready and one is not, so the start-up report has both answers to
        // show.
        c.adapters = {{"HouseMediation", true, ""}, {"CrossPromo", false, ""}};
        c.playSeconds[static_cast<size_t>(AdFormat::Rewarded)] = 3.0f;
        c.creatives = {{.headline = "RIDE THE KESTREL", .accent = {1, 0, 0, 1}}};
        return c;
    }
    void SetUp() override { engine::Time::SetTimeScale(0.0f); }
    // The override is static and would outlive the fixture. A test may end while still offline, so
    // it is cleared here for the next one.
    void TearDown() override { engine::Application::ClearReachabilityOverride(); }
    // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so a product that falls
    // just short of a whole number does not lose one: 1.1 s is 66 frames.
    void Seconds(double s) { rt.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    // Loads an advert and runs 1.1 s, just past the 1 s latency from Config. The callback writes
    // to a local variable, so the answer must arrive before this returns; a test that raises
    // loadLatency has to load by itself instead. Null means the load was not filled.
    std::shared_ptr<FullScreenAd> LoadNow(AdFormat format, const std::string& unit = "unit") {
        std::shared_ptr<FullScreenAd> got;
        net.Load(format, unit, AdRequest{},
                 [&](std::shared_ptr<FullScreenAd> ad, const AdError*) { got = std::move(ad); });
        Seconds(1.1);
        return got;
    }
    // Writes each callback into events as a word, so a test can compare the order as well as the
    // content. A failure to open is recorded by its message.
    void Listen(FullScreenAd& ad) {
        ad.onOpened = [this] { events.push_back("opened"); };
        ad.onImpression = [this] { events.push_back("impression"); };
        ad.onPaid = [this](const AdValue& v) { events.push_back("paid " + v.currencyCode); };
        ad.onClosed = [this] { events.push_back("closed"); };
        ad.onFailedToOpen = [this](const AdError& e) { events.push_back(e.message); };
    }
};

// Start-up takes 0.5 s: after 20 frames (0.33 s) nobody may have heard, after 40 (0.67 s) both
// callers must have. Being offline changes what is reported, not when.
TEST_F(LocalAds, StartUpReportsEveryAdapterOnceItsTimeHasPassedEvenOffline) {
    for (bool offline : {false, true}) {
        // Each pass needs a network that has not started up yet, so the fixture's own is left
        // alone.
        LocalAdNetwork n(Config());
        if (offline)
            engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
        std::vector<InitializationStatus> reports;
        n.Initialize([&](const InitializationStatus& s) { reports.push_back(s); });
        n.Initialize([&](const InitializationStatus& s) { reports.push_back(s); });
        rt.RunFrames(20);  // 0.33 s
        EXPECT_TRUE(reports.empty());
        rt.RunFrames(20);
        ASSERT_EQ(reports.size(), 2u) << "every caller hears, once";
        ASSERT_EQ(reports[0].adapters.size(), 2u);
        EXPECT_EQ(reports[0].adapters[0].name, "HouseMediation");
        // The first adapter's readiness follows the connection; the second is configured as not
        // ready and stays so in both passes.
        EXPECT_EQ(reports[0].adapters[0].ready, !offline);
        EXPECT_FALSE(reports[0].adapters[1].ready);
        engine::Application::ClearReachabilityOverride();
    }
}

TEST_F(LocalAds, LoadsAnswerAfterTheirLatencyWithTheOutcomeTheSettingsGive) {
    struct Case {
        const char* name;
        float fill;
        float latency;
        bool offline;
        std::string unit;
        AdFormat format;
        double answeredBy;
        bool filled;
        AdError::Code code;
    };
    const std::string bannerTest = AdNetwork::TestAdUnitId(AdFormat::Banner);
    const std::string rewardedTest = AdNetwork::TestAdUnitId(AdFormat::Rewarded);
    // The slow case would take 30 s to load but is answered with a timeout at 8 s. The last two
    // requests are refused with no latency, yet still after Load has returned.
    const Case cases[] = {
        {"fills", 1, 1, false, "unit", AdFormat::Rewarded, 1.0, true, {}},
        {"test unit", 1, 1, false, rewardedTest, AdFormat::Rewarded, 1.0, true, {}},
        {"no fill", 0, 1, false, "unit", AdFormat::Interstitial, 1.0, false, AdError::Code::NoFill},
        {"offline", 1, 1, true, "unit", AdFormat::Rewarded, 1.0, false,
         AdError::Code::NetworkError},
        {"slow", 1, 30, false, "unit", AdFormat::Rewarded, 8.0, false, AdError::Code::Timeout},
        {"empty unit", 1, 1, false, "", AdFormat::AppOpen, 0.0, false,
         AdError::Code::InvalidRequest},
        {"other format's test unit", 1, 1, false, bannerTest, AdFormat::Interstitial, 0.0, false,
         AdError::Code::InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.config().fillRate = c.fill;
        net.config().loadLatency = c.latency;
        if (c.offline)
            engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
        bool answered = false;
        std::shared_ptr<FullScreenAd> got;
        AdError error;
        // Measured on the unscaled clock, since the time scale is 0 here and scaled time would not
        // advance.
        const double start = rt.clock().unscaledTime;
        double when = 0;
        net.Load(c.format, c.unit, AdRequest{}.AddExtra("IABUSPrivacy_String", "IAB_STRING"),
                 [&](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
                     answered = true;
                     when = rt.clock().unscaledTime - start;
                     got = std::move(ad);
                     if (e) error = *e;
                 });
        EXPECT_FALSE(answered) << "never inside the call";
        // Up to 2,400 frames, or 40 s. That is longer than the 30 s latency, so if the timeout did
        // not work the late answer would still arrive and show up as a wrong time.
        rt.RunUntil([&] { return answered; }, 60 * 40);
        ASSERT_TRUE(answered);
        // The tolerance is a little over one frame (1/60 s, about 0.017 s), as an answer can land
        // a frame late.
        EXPECT_NEAR(when, c.answeredBy, 0.02);
        EXPECT_EQ(got != nullptr, c.filled);
        if (!c.filled) {
            EXPECT_EQ(error.code, c.code) << error.Describe();
        } else {
            EXPECT_EQ(got->format(), c.format);
        }
        // The request is remembered for refused and failed loads too, with its extras intact.
        ASSERT_NE(net.lastRequest().Extra("IABUSPrivacy_String"), nullptr);
        // Puts the connection back before the next case, which may expect to be online.
        engine::Application::ClearReachabilityOverride();
    }
}

// The rewarded advert plays for 3 s. One pass leaves after about 1 s, the other after 3.1 s, and
// both leave by the same close button, so the time watched is what decides the reward.
TEST_F(LocalAds, ARewardedAdvertRewardsOnlyWhenWatchedToItsEndAndHandsItOverOnLeaving) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        events.clear();
        std::shared_ptr<FullScreenAd> ad = LoadNow(AdFormat::Rewarded);
        ASSERT_TRUE(ad);
        Listen(*ad);
        ASSERT_TRUE(ad->CanShow());
        ad->Show([this](const AdReward&) { events.push_back("reward"); });
        EXPECT_EQ(net.showing(), ad.get());
        EXPECT_FALSE(ad->CanShow()) << "an advert plays once";
        rt.RunFrames(2);
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));
        Seconds(watched ? 3.1 : 1.0);
        EXPECT_EQ(net.showingFinished(), watched);
        EXPECT_EQ(events.size(), 3u) << "nothing more while it plays";
        std::string why;
        ASSERT_TRUE(ui.ClickPath(HouseAdCard::kClosePath, &why)) << why;
        rt.RunFrames(3);
        EXPECT_EQ(net.showing(), nullptr);
        // The reward is held until the viewer leaves and comes just before "closed". The first
        // three events were checked above, so the comparison starts after them.
        const std::vector<std::string> tail = watched ? std::vector<std::string>{"reward", "closed"}
                                                      : std::vector<std::string>{"closed"};
        EXPECT_EQ(std::vector<std::string>(events.begin() + 3, events.end()), tail);
    }
}

// Nothing is clicked here. With a 3 s advert, the card is still up at 2.9 s and gone by 3.2 s, and
// the reward still comes before "closed".
TEST_F(LocalAds, TheViewerOfAutoCloseWatchesToTheEndAndLeaves) {
    net.config().autoClose = true;
    std::shared_ptr<FullScreenAd> ad = LoadNow(AdFormat::Rewarded);
    Listen(*ad);
    ad->Show([this](const AdReward&) { events.push_back("reward"); });
    Seconds(2.9);
    EXPECT_NE(net.showing(), nullptr);
    Seconds(0.3);
    EXPECT_EQ(net.showing(), nullptr);
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(events[events.size() - 2], "reward");
}

TEST_F(LocalAds, AShowThatCannotStartFailsToOpenAndADestroyedAdvertGoesQuiet) {
    std::shared_ptr<FullScreenAd> first = LoadNow(AdFormat::Interstitial);
    std::shared_ptr<FullScreenAd> second = LoadNow(AdFormat::Interstitial);
    // Loaded now, while the network is up, so that going offline later affects its show and not
    // its load.
    std::shared_ptr<FullScreenAd> third = LoadNow(AdFormat::Interstitial);
    Listen(*first);
    Listen(*second);
    Listen(*third);
    first->Show();
    EXPECT_FALSE(second->CanShow()) << "another advert is on the screen";
    second->Show();
    rt.RunFrames(2);
    EXPECT_EQ(events.back(), "Another advert is on the screen.");

    // Starts from an empty list, so the check below proves that destroying the advert sends no
    // "closed" or any other event.
    events.clear();
    first->Destroy();
    EXPECT_EQ(net.showing(), nullptr) << "a destroyed advert leaves the screen";
    rt.RunFrames(2);
    EXPECT_TRUE(events.empty());

    // The screen is free again by now, which leaves the lost network as the one reason for the
    // third advert to fail.
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    third->Show();
    rt.RunFrames(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"The network went away before the advert could start."}));
    EXPECT_EQ(net.showing(), nullptr);
}

TEST_F(LocalAds, BannersAppearOnceFilledAndWhileVisible) {
    engine::Screen::SetSize(1280, 720);
    std::shared_ptr<BannerView> strip =
        net.CreateBanner("unit", BannerSize::Standard(), BannerPosition::Top);
    std::shared_ptr<BannerView> rect =
        net.CreateBanner("unit", BannerSize::MediumRectangle(), BannerPosition::BottomLeft);
    int failures = 0;
    rect->onLoadFailed = [&](const AdError&) { ++failures; };
    strip->Load({});
    EXPECT_FALSE(net.BannerShown(*strip)) << "empty until loaded";
    Seconds(1.1);
    EXPECT_TRUE(strip->loaded());
    EXPECT_TRUE(net.BannerShown(*strip));
    strip->Hide();
    EXPECT_FALSE(net.BannerShown(*strip));
    strip->Show();
    strip->SetPosition(BannerPosition::Bottom);
    EXPECT_TRUE(net.BannerShown(*strip));

    // Applies to loads from here on, so the rectangle's load fails while the strip keeps the
    // advert it has.
    net.config().fillRate = 0.0f;
    rect->Load({});
    Seconds(1.1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(net.BannerShown(*rect));

    strip->Destroy();
    EXPECT_FALSE(net.BannerShown(*strip));
    const BannerSize adaptive = net.AnchoredAdaptiveSize();
    EXPECT_EQ(adaptive.width, 640) << "the full width: 1280 pixels at 2 pixels a dp";
    EXPECT_TRUE(adaptive.adaptive);
}

TEST_F(LocalAds, ABannerIsItsSizeInDpAtItsCornerAndReportsTheBandItCovers) {
    // Made in a portrait window: one dp is still its share of the short side.
    engine::Screen::SetSize(720, 1280);
    std::shared_ptr<BannerView> strip =
        net.CreateBanner("unit", BannerSize::Standard(), BannerPosition::TopLeft);
    strip->Load({});
    Seconds(1.1);
    for (const auto& [w, h] : {std::pair{720, 1280}, {1280, 720}, {800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        rt.RunFrames(2);
        // A dp is a fixed share of the window's shorter side, whichever way it is turned. At
        // 1280x720 that is 2 pixels, which makes the 320x50 strip 640x100 pixels.
        const float dp = static_cast<float>(std::min(w, h)) / net.config().look.dpPerShortSide;
        // The previous pass left the strip at half size.
        strip->SetScale(1.0f);
        engine::UIRect r = net.BannerScreenRect(*strip);
        EXPECT_NEAR(r.width, 320.0f * dp, 1.0f);
        EXPECT_NEAR(r.height, 50.0f * dp, 1.0f);
        EXPECT_NEAR(r.xMin(), 0.0f, 0.5f);
        // Screen y grows upwards, so a strip at the top has its upper edge at the window's height.
        EXPECT_NEAR(r.yMax(), static_cast<float>(h), 0.5f);
        EXPECT_NEAR(net.StripInsets().top, 50.0f * dp, 1.0f);
        EXPECT_EQ(net.StripInsets().bottom, 0.0f);
        // The strip covers 0 to 320 dp across, so a span from 330 to 400 dp lies clear of it and
        // needs no inset.
        EXPECT_EQ(net.StripInsets(330.0f * dp, 400.0f * dp).top, 0.0f) << "not over that span";
        // Shrunk, it keeps its corner.
        strip->SetScale(0.5f);
        r = net.BannerScreenRect(*strip);
        EXPECT_NEAR(r.width, 160.0f * dp, 1.0f);
        EXPECT_NEAR(r.yMax(), static_cast<float>(h), 0.5f);
    }
    strip->Hide();
    EXPECT_EQ(net.StripInsets().top, 0.0f) << "a hidden strip covers nothing";
}

TEST_F(LocalAds, APlayingCardAndShownBannersAllocateNothingFrameToFrame) {
    engine::Screen::SetSize(1280, 720);
    // Long enough for the card to go on playing through the 360 frames (6 s) run below; the usual
    // 3 s would end during the measurement.
    net.config().playSeconds[static_cast<size_t>(AdFormat::Rewarded)] = 30.0f;
    std::shared_ptr<BannerView> strip =
        net.CreateBanner("unit", BannerSize::Standard(), BannerPosition::Bottom);
    strip->Load({});
    // The 1.1 s this runs also covers the strip's load, so the banner is filled before the frames
    // are counted.
    std::shared_ptr<FullScreenAd> ad = LoadNow(AdFormat::Rewarded);
    ad->Show([](const AdReward&) {});
    rt.RunFrames(120);  // warm: the countdown has taken every width it will need
    // Created after the warm-up, so what the first frames allocate is left out.
    const bench::AllocationCounter allocations;
    rt.RunFrames(240);
    EXPECT_EQ(allocations.count(), 0);
    // Confirms that the card was still up at the end, so the zero was measured on a playing advert
    // and not on an empty screen.
    EXPECT_NE(net.showing(), nullptr);
}

}  // namespace
}  // namespace sdk
