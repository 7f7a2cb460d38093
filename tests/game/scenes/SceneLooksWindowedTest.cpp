// The real gameplay scene drawn in a window: a live frame of a day level and of
// a night level, read back from the screenshot, shows the sky, the road and the
// HUD's speed text where they belong; by day at "High" a car's shadow darkens
// the road beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/WindowedRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/HostedSceneTest.h"
#include "tests/support/Picture.h"

namespace game {
namespace {

const auto* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new engine::testing::DisplayEnvironment);

using engine::testing::Picture;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class SceneLooksWindowed : public HostedSceneTest {
protected:
    /// Rides `level` on the virtual clock until its controls show, then draws a few
    /// frames in a window and returns the last one.
    Picture LiveFrame(int level) {
        if (!GoLive(level)) return {};
        return Draw(std::to_string(level));
    }

    /// Rides `level` on the virtual clock until its controls show.
    bool GoLive(int level) {
        MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}, {"CurrentLevelNo", level}});
        if (!host_) return false;
        host_->Start(GameplayScene::kBuildIndex);
        rt().Tick(1.0 / 60.0);
        VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
        EXPECT_NE(controller, nullptr);
        if (!controller) return false;
        EXPECT_TRUE(rt().RunUntil([&] { return controller->gameStarted; }, 60 * 10));
        rt().RunFrames(90);  // the controls come up a second after the start
        return true;
    }

    /// Draws a few frames in a window and returns the last one.
    Picture Draw(const std::string& name) {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() /
            ("lanesplit-looks-" + std::to_string(getpid()) + "-" + name + ".png");
        EXPECT_EQ(engine::RunWindowed(rt(), {.width = kWidth,
                                             .height = kHeight,
                                             .frames = 3,
                                             .screenshot = shot,
                                             .audio = false,
                                             .pauseOnFocusLoss = false}),
                  0);
        Picture img = Picture::LoadPng(shot);
        if (!std::getenv("LANESPLIT_KEEP_SHOT")) std::filesystem::remove(shot);
        return img;
    }

    /// A widget's box in pixels (x0, y0 from the top, x1, y1) for a widget anchored at
    /// one point, on a canvas whose reference resolution is three times the window.
    void WidgetBox(const char* name, int box[4]) {
        const GameplayLayout& l = host_->data().gameplay;
        const WidgetLayout& w = l.Widget(name);
        const float k = static_cast<float>(kWidth) / l.referenceResolution.x;
        const float left = kWidth * w.anchorMin.x + (w.position.x - w.pivot.x * w.size.x) * k;
        const float bottom = kHeight * w.anchorMin.y + (w.position.y - w.pivot.y * w.size.y) * k;
        box[0] = static_cast<int>(std::floor(left));
        box[1] = static_cast<int>(std::floor(kHeight - bottom - w.size.y * k));
        box[2] = static_cast<int>(std::ceil(left + w.size.x * k));
        box[3] = static_cast<int>(std::ceil(kHeight - bottom));
    }
};

TEST_F(SceneLooksWindowed, DayAndNightShowSkyRoadAndTheSpeedText) {
    LANESPLIT_REQUIRE_DISPLAY();
    struct Case {
        int level;
        bool night;
    };
    for (const Case c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const Picture img = LiveFrame(c.level);
        ASSERT_EQ(img.width, kWidth);
        ASSERT_EQ(img.height, kHeight);

        // Sky above the horizon, clear of the HUD's corners and the top bar.
        const engine::Vector3 sky = img.Mean(0.15f, 0.2f, 0.35f, 0.35f);
        if (c.night) {
            EXPECT_LT(sky.x + sky.y + sky.z, 3 * 40.0f) << "the night sky is dark";
        } else {
            EXPECT_GT(sky.z, 150.0f) << "the day sky is blue";
            EXPECT_GT(sky.z, sky.x + 40.0f);
        }
        // The road straight ahead, between the horizon and the bike's dial.
        const engine::Vector3 road = img.Mean(0.42f, 0.53f, 0.58f, 0.57f);
        EXPECT_LT(std::abs(road.x - road.z), 25.0f) << "the road ahead is grey";
        EXPECT_LT(road.z, 160.0f);
        if (c.night) {
            EXPECT_LT(road.x, sky.x + 80.0f) << "and dim at night";
        } else {
            EXPECT_GT(road.x, 30.0f) << "and lit by day";
        }

        // The speed in white on the dark speed panel: text pixels inside its box,
        // not a white block, and the panel beside the text stays dark.
        int box[4];
        WidgetBox("Speed", box);
        const int area = (box[2] - box[0]) * (box[3] - box[1]);
        const int inside = img.Bright(box[0], box[1], box[2], box[3], 200);
        EXPECT_GT(inside, 20) << "text pixels in the speed text's box";
        EXPECT_LT(inside, area / 2) << "text, not a white block";
        int panel[4];
        WidgetBox("SpeedPanel", panel);
        EXPECT_EQ(img.Bright(panel[0] + 2, panel[1] + 2, panel[0] + 20, panel[3] - 2, 200), 0)
            << "the panel's left end is dark";
        HostedSceneTest::TearDown();  // one host at a time
    }
}

TEST_F(SceneLooksWindowed, ByDayACarShadowsTheRoadBesideItAtHighOnly) {
    LANESPLIT_REQUIRE_DISPLAY();
    ASSERT_TRUE(GoLive(2));  // a day level
    engine::GameObject* bike = engine::GameObject::FindWithTag("Player");
    engine::GameObject* eyes = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_TRUE(bike && eyes);
    VX_TrafficCar_Handler* car = nullptr;
    for (const auto& go : bike->scene().objects()) {
        auto* handler = go->GetComponent<VX_TrafficCar_Handler>();
        if (handler && go->activeInHierarchy() && handler->bodyCollider) car = handler;
    }
    ASSERT_NE(car, nullptr);
    // The car a lane to the right of the bike and 14 units ahead, and the world held
    // still, so that every quality level draws the same picture.
    const engine::Vector3 at = bike->transform().position() * engine::Vector3(1, 0, 1) +
                               engine::Vector3(3.0f, 0.0f, 14.0f);
    car->transform().SetPositionAndRotation(at, engine::IdentityRotation());
    engine::Time::SetTimeScale(0.0f);
    rt().Tick(1.0 / 60.0);

    // Where the sunlight past the car's left top edge meets the road: half-way from the
    // car's side to there is shade. Just behind the car, the sunlight falling forward
    // leaves the road open.
    engine::GameObject* sun = engine::GameObject::Find("Sun");
    ASSERT_NE(sun, nullptr);
    const engine::Vector3 light = sun->transform().forward();
    ASSERT_LT(light.x, -0.2f) << "the day's sun casts shadows to the left";
    const engine::Vector3 size = car->bodyCollider->size();
    const engine::Vector3 side = at + engine::Vector3(-size.x * 0.5f, 0.0f, 0.0f);
    const engine::Vector3 reach = light * (size.y / -light.y) * engine::Vector3(1, 0, 1);
    const engine::Vector3 shade = side + reach * 0.5f;
    ASSERT_GT(light.z, 0.0f);
    const engine::Vector3 open = at - engine::Vector3(0.0f, 0.0f, size.z * 0.5f + 1.0f);
    const auto* camera = eyes->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto brightness = [&](const Picture& img, const engine::Vector3& world) {
        const engine::Vector3 v =
            camera->WorldToViewportPoint(world, static_cast<float>(kWidth) / kHeight);
        EXPECT_GT(v.z, 0.0f);
        const float y = 1.0f - v.y;
        return img.Mean(v.x - 0.006f, y - 0.006f, v.x + 0.006f, y + 0.006f).x;
    };

    const Picture high = Draw("high");
    ASSERT_EQ(high.width, kWidth);
    for (const int level : {0, 1}) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        engine::QualitySettings::SetQualityLevel(level);
        const Picture flat = Draw("level" + std::to_string(level));
        ASSERT_EQ(flat.width, kWidth);
        EXPECT_LT(brightness(high, shade), brightness(flat, shade) * 0.8f)
            << "the road in the car's shadow is darker at High";
        EXPECT_GT(brightness(high, open), brightness(flat, open) * 0.92f)
            << "the sunlit road beside it is not";
    }
}

}  // namespace
}  // namespace game
