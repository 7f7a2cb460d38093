// The house adverts drawn in a window over the real gameplay scene, at 16:9,
// 4:3 and portrait: the standard banner is a strip in the top left corner, the medium
// rectangle a card in its corner, and a rewarded advert a full-screen card with
// its close button in the top right corner. LANESPLIT_KEEP_SHOT=1 keeps the
// pictures in the temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/WindowedRun.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/monetisation/AdsManager.h"
#include "game/scenes/GameplayScene.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/HostedSceneTest.h"
#include "tests/support/Picture.h"

namespace game {
namespace {

const auto* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new engine::testing::DisplayEnvironment);

using engine::testing::Picture;

class AdvertLooks : public HostedSceneTest {
protected:
    Picture Draw(const std::string& name, int width, int height) {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() /
            ("lanesplit-advert-" + std::to_string(getpid()) + "-" + name + "-" +
             std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_EQ(engine::RunWindowed(rt(), {.width = width,
                                             .height = height,
                                             .frames = 3,
                                             .screenshot = shot,
                                             .audio = false,
                                             .pauseOnFocusLoss = false}),
                  0);
        Picture img = Picture::LoadPng(shot);
        if (!std::getenv("LANESPLIT_KEEP_SHOT")) std::filesystem::remove(shot);
        return img;
    }
    /// The ride live with the facade started and its banners made.
    AdsManager* Live() {
        MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", 2}});
        host_->ads().config().loadLatency = 0.2f;
        host_->Start(GameplayScene::kBuildIndex);
        rt().Tick(1.0 / 60.0);
        AdsManager* ads = AdsManager::Instance();
        EXPECT_NE(ads, nullptr);
        if (!ads) return nullptr;
        EXPECT_TRUE(
            rt().RunUntil([&] { return VX_GamePlay_Handler::Instance()->gameStarted; }, 60 * 10));
        rt().RunFrames(60);
        EXPECT_TRUE(ads->IsAdsIntitialized);
        return ads;
    }
};

// A dark navy strip or card: the house adverts' background.
bool Navy(const engine::Vector3& c) {
    return c.z > c.x + 8.0f && c.z < 90.0f && c.x < 60.0f;
}

TEST_F(AdvertLooks, BannersAndTheRewardedCardAtEveryScreenShape) {
    LANESPLIT_REQUIRE_DISPLAY();
    AdsManager* ads = Live();
    ASSERT_NE(ads, nullptr);
    ads->ShowSimpleBannerAds();
    ads->ShowRectBannerAds();
    rt().RunFrames(2);
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Picture img = Draw("banners", w, h);
        ASSERT_EQ(img.width, w);
        // The strip: 320 x 50 dp in the top left corner, a dp being the short side over 400.
        const float dp = static_cast<float>(std::min(w, h)) / 400.0f;
        EXPECT_TRUE(Navy(img.Mean(10.0f * dp / w, 2.0f * dp / h, 16.0f * dp / w, 4.0f * dp / h)))
            << "the banner strip is in the top left corner";
        // The rectangle: 300 x 250 dp in the bottom left corner.
        EXPECT_TRUE(Navy(img.Mean(0.01f, 1.0f - 10.0f * dp / h, 0.02f, 1.0f - 2.0f * dp / h)))
            << "the rectangle is in the bottom left corner";
    }

    ads->ShowRewardedAds([] {}, "You Revived Successfully", 0);
    ASSERT_TRUE(rt().RunUntil([&] { return host_->ads().showing() != nullptr; }, 60 * 5));
    rt().RunFrames(30);
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Picture img = Draw("rewarded", w, h);
        ASSERT_EQ(img.width, w);
        const engine::Vector3 backdrop = img.Mean(0.01f, 0.45f, 0.03f, 0.55f);
        EXPECT_LT(backdrop.x + backdrop.y + backdrop.z, 60.0f) << "the advert covers the ride";
        EXPECT_GT(img.Bright(0, 0, w, h / 3, 200), 50) << "its texts are drawn";
    }
}

TEST_F(AdvertLooks, TheMainMenuShowsTheBannerStripOnItsNextVisit) {
    LANESPLIT_REQUIRE_DISPLAY();
    MakeHost({{"TutorialPlayed", 1}});
    host_->Start(2);
    rt().Tick(1.0 / 60.0);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(rt().RunUntil([&] { return ads->IsAdsIntitialized; }, 60 * 5));
    rt().RunFrames(90);          // the banners have loaded
    ads->ShowSimpleBannerAds();  // what the menu does when it opens again
    for (auto [w, h] : {std::pair{1280, 720}, {800, 600}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Picture img = Draw("menu", w, h);
        ASSERT_EQ(img.width, w);
        const float dp = static_cast<float>(std::min(w, h)) / 400.0f;
        EXPECT_TRUE(Navy(img.Mean(10.0f * dp / w, 2.0f * dp / h, 16.0f * dp / w, 4.0f * dp / h)))
            << "the banner strip is in the top left corner";
    }
}

}  // namespace
}  // namespace game
