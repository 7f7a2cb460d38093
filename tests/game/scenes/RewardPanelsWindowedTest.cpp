// The main menu's reward panels drawn in a window at 16:9, 4:3 and portrait: the seven
// days with the day that can be claimed highlighted, the wheel with its
// coloured segments, labels and marker, turning between two pictures, the
// prize, the cooldown on the wheel's button and a reminder's banner.
// LANESPLIT_KEEP_SHOT keeps the pictures in the temp dir.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/app/WindowedRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/content/GameData.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/monetisation/AdsManager.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/rewards/SWManager.h"
#include "game/rewards/SevenDayBonusReward.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/MainMenuScene.h"
#include "game/state/PrefKeys.h"
#include "game/state/TickDate.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/HostedSceneTest.h"
#include "tests/support/Picture.h"

namespace game {
namespace {

const auto* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new engine::testing::DisplayEnvironment);

using engine::testing::Picture;

struct Size {
    int width, height;
    const char* name;
};
constexpr Size kSizes[] = {{1280, 720, "16x9"}, {800, 600, "4x3"}, {720, 1280, "portrait"}};

class RewardPanelsWindowed : public HostedSceneTest {
protected:
    /// The main menu, day 3 of the seven waiting and the wheel's button locked for
    /// 1:30:00 more (it paid half an hour ago).
    void Start() {
        MakeHost({{"CurrentDay", 2}});
        ASSERT_TRUE(host_);
        PrefKeys::LastWatchedTime.Set(
            TickDate::Write(engine::WallClock::Now() - std::chrono::seconds(1800)));
        host_->Start(MainMenuScene::kBuildIndex);
        rt().RunFrames(5);
        menu_ = VX_MainMenuHandler::Instance();
        ASSERT_NE(menu_, nullptr);
    }

    VX_MainMenuHandler* menu_ = nullptr;

    Picture Draw(const std::string& name, const Size& size) {
        const std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                           ("lanesplit-rewards-" + std::to_string(getpid()) + "-" +
                                            name + "-" + size.name + ".png");
        EXPECT_EQ(engine::RunWindowed(rt(), {.width = size.width,
                                             .height = size.height,
                                             .frames = 2,
                                             .screenshot = shot,
                                             .audio = false,
                                             .pauseOnFocusLoss = false}),
                  0);
        Picture img = Picture::LoadPng(shot);
        if (!std::getenv("LANESPLIT_KEEP_SHOT")) std::filesystem::remove(shot);
        return img;
    }

    /// Pixels near a colour (each channel within `tolerance`), in the picture's top `part`.
    static int Near(const Picture& img, int r, int g, int b, float part = 1.0f,
                    int tolerance = 40) {
        int n = 0;
        for (int y = 0; y < static_cast<int>(img.height * part); ++y) {
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.at(x, y);
                if (std::abs(p[0] - r) < tolerance && std::abs(p[1] - g) < tolerance &&
                    std::abs(p[2] - b) < tolerance)
                    ++n;
            }
        }
        return n;
    }
};

TEST_F(RewardPanelsWindowed, TheDaysTheWheelThePrizeTheCooldownAndABanner) {
    LANESPLIT_REQUIRE_DISPLAY();
    Start();
    // The panel opens by itself once the menu's wipe is over: a reward waits (day 3,
    // after two days claimed).
    ASSERT_TRUE(
        rt().RunUntil([] { return engine::GameObject::Find("Menu/DailyReward") != nullptr; }, 120));
    rt().RunFrames(60);  // the panel's header has come in
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Picture img = Draw("daily", size);
        ASSERT_EQ(img.width, size.width);
        const int pixels = size.width * size.height;
        // The highlight's gold round the day to claim, the coins' gold on every card.
        EXPECT_GT(Near(img, 255, 204, 51), pixels / 400);
    }
    // The advert's reward: the coins fly out of day 3 before they land.
    auto* reward = engine::GameObject::Find("Menu")->GetComponent<SevenDayBonusReward>();
    ASSERT_NE(reward, nullptr);
    const Picture before = Draw("before-coins", kSizes[0]);
    // Without the advert facade the coins only move to the day's card.
    if (AdsManager* ads = AdsManager::Instance()) engine::World::Destroy(ads->gameObject());
    rt().RunFrames(1);
    reward->ClaimReward();
    reward->DailyRewardAdd();
    rt().RunFrames(static_cast<int>(60 * 2.8));
    const Picture flying = Draw("coins", kSizes[0]);
    EXPECT_TRUE(engine::GameObject::Find("Menu/DailyReward/Content/CoinsParticals"));
    // Gold above the third card, where the coins rise.
    EXPECT_GT(flying.Mean(0.28f, 0.1f, 0.5f, 0.3f).x,
              before.Mean(0.28f, 0.1f, 0.5f, 0.3f).x + 8.0f);
    rt().RunFrames(60 * 4);
    EXPECT_EQ(PrefKeys::CurrentDay.Get(), 3);

    // The wheel: its four segment colours, turning between two pictures.
    menu_->SpinWheelClicked();
    rt().RunFrames(2);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Picture img = Draw("wheel", size);
        const int pixels = size.width * size.height;
        for (const auto& c : host_->data().rewards.wheel.segmentColors) {
            EXPECT_GT(Near(img, static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                           static_cast<int>(c.b * 255)),
                      pixels / 200);
        }
    }
    auto* wheel =
        engine::GameObject::Find("Menu/SpinWheel/Content/Wheel")->GetComponent<SWManager>();
    ASSERT_NE(wheel, nullptr);
    wheel->Spin();
    rt().RunFrames(30);
    const Picture spinning1 = Draw("spinning1", kSizes[0]);
    rt().RunFrames(7);
    const Picture spinning2 = Draw("spinning2", kSizes[0]);
    EXPECT_NE(spinning1.px, spinning2.px);
    // It stops and pays: the prize panel.
    ASSERT_TRUE(rt().RunUntil([&] { return !wheel->spinning(); }, 60 * 40));
    ASSERT_NE(engine::GameObject::Find("Menu/SpinWheelClaim"), nullptr);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Picture img = Draw("prize", size);
        EXPECT_GT(Near(img, 255, 204, 51), size.width * size.height / 400);
    }
    // The wheel's button while its cooldown runs, and the banner of a reminder due.
    menu_->SpinWheelRewardClaimed();
    rt().RunFrames(30);
    // The banner's colour near the top, without it and then with it.
    constexpr float kTop = 0.3f;
    int without[std::size(kSizes)] = {};
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const Picture locked = Draw("cooldown", kSizes[i]);
        ASSERT_EQ(locked.width, kSizes[i].width);
        without[i] = Near(locked, 26, 33, 56, kTop, 6);
    }
    EXPECT_NE(engine::GameObject::Find("Menu/Main/Footer/SpinWheel/Cooldown"), nullptr);
    NativeAndroidNotification::instance()->UpdateDailyRewardNotification();
    host_->wallClock().Advance(std::chrono::hours(25));
    rt().RunFrames(70);
    EXPECT_EQ(engine::GameObject::Find("Menu/Main/Footer/SpinWheel/Cooldown"), nullptr);  // free
    for (size_t i = 0; i < std::size(kSizes); ++i) {
        const Size& size = kSizes[i];
        SCOPED_TRACE(size.name);
        const Picture img = Draw("banner", size);
        // The banner across the top, under the balances' row.
        EXPECT_GT(Near(img, 26, 33, 56, kTop, 6) - without[i], size.width * size.height / 50);
    }
}

}  // namespace
}  // namespace game
