// The reward panels drawn in a window at 16:9, 4:3 and portrait: the seven
// days with the day that can be claimed highlighted, the wheel with its
// coloured segments, labels and marker, turning between two pictures, the
// prize, the cooldown on the wheel's button and a reminder's banner.
// LANESPLIT_KEEP_SHOT keeps the pictures in the temp dir.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/WindowedRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/content/GameData.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/rewards/SWManager.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/RewardPanels.h"
#include "game/scenes/UiBuilder.h"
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

constexpr int kPreviewScene = 9;

struct Size {
    int width, height;
    const char* name;
};
constexpr Size kSizes[] = {{1280, 720, "16x9"}, {800, 600, "4x3"}, {720, 1280, "portrait"}};

class RewardPanelsWindowed : public HostedSceneTest {
protected:
    std::vector<std::unique_ptr<engine::Prefab>> templates_;

    /// A menu holding the reward panels alone: the wheel's button and the three
    /// panels, each a full-screen group with its content and BACK, handed over as
    /// the main menu hands its panels over.
    void Start() {
        MakeHost({{"CurrentDay", 2}});
        ASSERT_TRUE(host_);
        // The wheel paid half an hour ago: its button is locked for 1:30:00 more.
        PrefKeys::LastWatchedTime.Set(
            TickDate::Write(engine::WallClock::Now() - std::chrono::seconds(1800)));
        const GameData& data = host_->data();
        templates_ = RewardPanels::WheelElementPrefabs(data.rewards);
        engine::SceneManager::Register(kPreviewScene, "RewardPanels",
                                       [this, &data](engine::Scene&) { Build(data); });
        host_->Start(kPreviewScene);
        rt().RunFrames(5);
    }

    void Build(const GameData& data) {
        const SceneLayout& l = data.rewards.layout;
        engine::Canvas& canvas = UiBuilder::MakeCanvas("Menu", l.referenceResolution, 0);
        engine::Transform& root = canvas.transform();
        const WidgetLayout& full = l.Widget("Fill");
        WidgetLayout back;
        back.anchorMin = back.anchorMax = back.pivot = {0.0f, 1.0f};
        back.position = {40.0f, -30.0f};
        back.size = {200.0f, 90.0f};
        back.fontSize = 38;
        back.color = {0.25f, 0.3f, 0.4f, 1.0f};
        WidgetLayout opener = back;
        opener.anchorMin = opener.anchorMax = opener.pivot = {0.5f, 0.0f};
        opener.position = {0.0f, 190.0f};
        opener.size = {350.0f, 100.0f};
        opener.color = {0.9f, 0.55f, 0.1f, 1.0f};
        struct Panel {
            engine::GameObject* root;
            engine::Transform* content;
            engine::GameObject* back;
        };
        const auto panel = [&](const char* name) {
            engine::GameObject& p = UiBuilder::MakeGroup(name, root, full, /*active=*/false);
            engine::Transform& content =
                UiBuilder::MakeGroup("Content", p.transform(), full).transform();
            engine::Button& b = UiBuilder::MakeButton("Back", p.transform(), back, "BACK");
            return Panel{&p, &content, &b.gameObject()};
        };
        engine::GameObject& main = UiBuilder::MakeGroup("Main", root, full);
        engine::Button& spin =
            UiBuilder::MakeButton("SpinWheel", main.transform(), opener, "SPIN WHEEL");
        const Panel daily = panel("DailyReward");
        const Panel wheel = panel("SpinWheel");
        const Panel claim = panel("SpinWheelClaim");
        RewardPanels::BuildDaily(data.rewards, {.panel = daily.root,
                                                .content = daily.content,
                                                .closeButton = daily.back,
                                                .owner = &canvas.gameObject()});
        RewardPanels::AddCooldown(data.rewards, spin);
        RewardPanels::BuildWheel(data.rewards, templates_,
                                 {.content = wheel.content,
                                  .backButton = wheel.back,
                                  .claimPanel = claim.root,
                                  .claimContent = claim.content});
    }

    static void Show(const char* panel, bool shown) {
        engine::GameObject* go = nullptr;
        for (engine::Transform* t : engine::GameObject::Find("Menu")->transform().children())
            if (t->gameObject().name() == panel) go = &t->gameObject();
        ASSERT_NE(go, nullptr) << panel;
        go->SetActive(shown);
    }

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

    /// Pixels near a colour (each channel within 40), in the whole picture.
    static int Near(const Picture& img, int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.at(x, y);
                if (std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40)
                    ++n;
            }
        }
        return n;
    }
};

TEST_F(RewardPanelsWindowed, TheDaysTheWheelThePrizeTheCooldownAndABanner) {
    LANESPLIT_REQUIRE_DISPLAY();
    Start();
    // The panel opened by itself: a reward waits (day 3, after two days claimed).
    ASSERT_NE(engine::GameObject::Find("Menu/DailyReward"), nullptr);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Picture img = Draw("daily", size);
        ASSERT_EQ(img.width, size.width);
        const int pixels = size.width * size.height;
        // The highlight's gold round the day to claim, the coins' gold on every card.
        EXPECT_GT(Near(img, 255, 204, 51), pixels / 400);
    }
    Show("DailyReward", false);

    // The wheel: its four segment colours, turning between two pictures.
    Show("SpinWheel", true);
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
    Show("SpinWheelClaim", false);
    Show("SpinWheel", false);

    // The wheel's button while its cooldown runs, and the banner of a reminder due.
    Show("Main", false);
    Show("Main", true);
    rt().RunFrames(2);
    const Picture locked = Draw("cooldown", kSizes[0]);
    EXPECT_LT(Near(locked, 230, 140, 26), 200);  // not the free button's orange
    NativeAndroidNotification::instance()->UpdateDailyRewardNotification();
    host_->wallClock().Advance(std::chrono::hours(25));
    rt().RunFrames(70);
    for (const Size& size : kSizes) {
        SCOPED_TRACE(size.name);
        const Picture img = Draw("banner", size);
        EXPECT_GT(Near(img, 26, 33, 56), size.width * size.height / 100);  // the banner
        EXPECT_GT(Near(img, 230, 140, 26), 500);  // the wheel's button, free again
    }
}

}  // namespace
}  // namespace game
