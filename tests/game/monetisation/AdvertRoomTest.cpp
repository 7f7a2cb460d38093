// The game's own controls keep clear of the adverts on the local network, at
// 16:9, 4:3 and portrait: the main menu's titles, BACK buttons and balances
// stay out of the banner strip's band while it shows (and take the room back
// when it hides), and the results card with its buttons stays clear of the
// medium rectangle, whose buttons are still the ones a click at their middle
// reaches.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/BannerScript.h"
#include "game/monetisation/RectBannerRoom.h"
#include "game/monetisation/RectBannerScript.h"
#include "game/scenes/GameplayScene.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

constexpr std::pair<int, int> kShapes[] = {{1280, 720}, {800, 600}, {720, 1280}};

bool Intersect(const engine::UIRect& a, const engine::UIRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class AdvertRoom : public HostedSceneTest {
protected:
    static engine::GameObject* At(const std::string& path) {
        return engine::UISystem::FindByPath(path);
    }
    static engine::UIRect Rect(const std::string& path) {
        const engine::GameObject* go = At(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? engine::RectTransform::Of(*go)->screenRect() : engine::UIRect{};
    }
    engine::UIRect Shown(const sdk::BannerView* view) {
        return view ? host_->ads().BannerScreenRect(*view) : engine::UIRect{};
    }
    /// Each of `paths` that overlaps `advert`.
    static std::string Covered(const engine::UIRect& advert,
                               std::initializer_list<std::string> paths) {
        std::string out;
        for (const std::string& p : paths)
            if (Intersect(Rect(p), advert)) out += p + " ";
        return out;
    }
};

TEST_F(AdvertRoom, TheMenuKeepsItsTitlesButtonsAndBalancesOutOfTheBannerStrip) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", 1}}));
    host_->Start(2);
    rt().Tick(1.0 / 60.0);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(rt().RunUntil([&] { return ads->IsAdsIntitialized; }, 60 * 5));
    rt().RunFrames(90);  // the banners have loaded
    ads->ShowSimpleBannerAds();
    const sdk::BannerView* strip = ads->_bannerScript->_bannerView_1.get();
    ASSERT_NE(strip, nullptr);
    const std::string daily = "Menu/DailyReward/Header/";
    for (const auto& [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        rt().RunFrames(3);
        const engine::UIRect banner = Shown(strip);
        ASSERT_GT(banner.height, 0.0f) << "the strip shows";
        At("Menu/DailyReward")->SetActive(false);
        At("Menu/Main")->SetActive(true);
        rt().RunFrames(3);
        EXPECT_EQ(Covered(banner,
                          {"Menu/Main/Header/Logo", "Menu/Main/Header/Tagline", "Overlay/CoinIcon",
                           "Overlay/Coins", "Overlay/GemIcon", "Overlay/Gems"}),
                  "");
        // The logo and the tagline come down together: the gap between them holds.
        const auto gap = [] {
            return Rect("Menu/Main/Header/Logo").yMin() - Rect("Menu/Main/Header/Tagline").yMax();
        };
        const float gapUnderStrip = gap();
        ads->HideSimpleBannerAds();
        rt().RunFrames(2);
        EXPECT_NEAR(gapUnderStrip, gap(), 0.5f);
        ads->ShowSimpleBannerAds();
        rt().RunFrames(2);
        At("Menu/DailyReward")->SetActive(true);
        rt().RunFrames(3);
        EXPECT_EQ(Covered(banner, {daily + "Back", daily + "Title"}), "");
        // Hidden, the strip gives its band back: BACK returns to the top of the screen.
        const float withBanner = Rect(daily + "Back").yMax();
        ads->HideSimpleBannerAds();
        rt().RunFrames(2);
        EXPECT_GT(Rect(daily + "Back").yMax(), withBanner + banner.height * 0.9f);
        ads->ShowSimpleBannerAds();
        rt().RunFrames(2);
        At("Menu/DailyReward")->SetActive(false);
    }
}

TEST_F(AdvertRoom, TheResultsCardAndItsButtonsKeepClearOfTheRectangle) {
    ASSERT_NO_FATAL_FAILURE(
        MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", 2}}));
    host_->ads().config().loadLatency = 0.2f;
    host_->Start(GameplayScene::kBuildIndex);
    rt().Tick(1.0 / 60.0);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(
        rt().RunUntil([&] { return VX_GamePlay_Handler::Instance()->gameStarted; }, 60 * 10));
    rt().RunFrames(60);
    ASSERT_TRUE(ads->IsAdsIntitialized);
    const sdk::BannerView* rect = ads->_rectbannerScript->_bannerView.get();
    ASSERT_NE(rect, nullptr);
    const std::string card = "Results/ResultsPanel/Card";
    for (const auto& [w, h] : kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        rt().RunFrames(2);
        At("Results/ResultsPanel")->SetActive(true);  // it brings the rectangle up
        rt().RunFrames(90);                           // the buttons have slid in
        const engine::UIRect advert = Shown(rect);
        ASSERT_GT(advert.height, 0.0f) << "the rectangle shows";
        EXPECT_EQ(Covered(advert, {card, card + "/RestartButton", card + "/NextButton",
                                   card + "/MenuButton"}),
                  "");
        const engine::UIRect c = Rect(card);
        EXPECT_TRUE(c.xMin() >= 0 && c.yMin() >= 0 && c.xMax() <= w && c.yMax() <= h)
            << "the card stays on the screen";
        for (const char* button : {"/RestartButton", "/NextButton"}) {
            const engine::Graphic* hit = host_->ui().Raycast(Rect(card + button).center());
            ASSERT_NE(hit, nullptr) << button;
            EXPECT_EQ(hit->gameObject().path().rfind(card + button, 0), 0u)
                << button << " is reached by a click, not " << hit->gameObject().path();
        }
        // The rectangle is as large as the room allows, and never larger than its size.
        const float dp = static_cast<float>(std::min(w, h)) / 400.0f;
        EXPECT_LE(advert.width, 300.0f * dp + 0.5f);
        EXPECT_GT(advert.width, 100.0f * dp) << "still readable";
        At("Results/ResultsPanel")->SetActive(false);
        rt().RunFrames(2);
        EXPECT_NEAR(Rect(card).center().x, w * 0.5f, 1.0f) << "the card goes back to its place";
    }
}

}  // namespace
}  // namespace game
