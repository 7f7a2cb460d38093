// The real gameplay scene drawn in a window: a live frame of a day level and of
// a night level, read back from the screenshot, shows the sky, the road and the
// HUD's speed text where they belong; by day at "High" a car's shadow darkens
// the road beside it; at night lit vehicles keep their shading; a brake light
// glows only while its car brakes; the mirrors show what comes up behind, in a
// portrait window too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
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
    Picture Draw(const std::string& name, int width = kWidth, int height = kHeight) {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() /
            ("lanesplit-looks-" + std::to_string(getpid()) + "-" + name + ".png");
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

    /// A traffic vehicle of the template named `name` ("" any) other than `besides`,
    /// shown; the pool stops recycling vehicles, so that one placed stays there.
    VX_TrafficCar_Handler* Vehicle(const std::string& name,
                                   VX_TrafficCar_Handler* besides = nullptr) {
        if (VX_TrafficPooling_Manager* pool = VX_TrafficPooling_Manager::Instance())
            pool->SetEnabled(false);
        engine::GameObject* bike = engine::GameObject::FindWithTag("Player");
        if (!bike) return nullptr;
        for (const auto& go : bike->scene().objects()) {
            auto* handler = go->GetComponent<VX_TrafficCar_Handler>();
            if (!handler || handler == besides || !handler->bodyCollider) continue;
            if (!name.empty() && go->name().rfind(name, 0) != 0) continue;
            go->SetActive(true);
            return handler;
        }
        return nullptr;
    }

    /// Puts a vehicle `ahead` units in front of the bike (behind when negative),
    /// `across` to its side, heading the bike's way.
    static void Place(VX_TrafficCar_Handler& car, float across, float ahead) {
        engine::GameObject* bike = engine::GameObject::FindWithTag("Player");
        const engine::Vector3 at = bike->transform().position() * engine::Vector3(1, 0, 1) +
                                   engine::Vector3(across, 0.0f, ahead);
        car.transform().SetPositionAndRotation(at, engine::IdentityRotation());
    }

    /// Where a world point shows in a picture of the given size: pixels, y from the top.
    static engine::Vector2 OnScreen(const engine::Vector3& world, int width, int height) {
        const auto* camera =
            engine::GameObject::FindWithTag("MainCamera")->GetComponent<engine::Camera>();
        const engine::Vector3 v = camera->WorldToViewportPoint(
            world, static_cast<float>(width) / static_cast<float>(height));
        if (v.z <= 0.0f) return {-1.0f, -1.0f};
        return {v.x * static_cast<float>(width), (1.0f - v.y) * static_cast<float>(height)};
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

// Pixels with a channel at the top of its range, in a box (pixels, y from the top).
int Saturated(const Picture& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) {
            const uint8_t* p = img.at(x, y);
            if (p[0] >= 250 || p[1] >= 250 || p[2] >= 250) ++n;
        }
    }
    return n;
}

TEST_F(SceneLooksWindowed, AtNightATruckAndABusAheadKeepTheirShadingUnderTheLights) {
    LANESPLIT_REQUIRE_DISPLAY();
    ASSERT_TRUE(GoLive(3));  // a night level
    VX_TrafficCar_Handler* truck = Vehicle("Truck");
    VX_TrafficCar_Handler* bus = Vehicle("Bus");
    ASSERT_TRUE(truck && bus);
    // In the bike's lane and the next, 40 to 70 units ahead, in the headlight's
    // reach and beside the street lamps.
    Place(*truck, 0.0f, 40.0f);
    Place(*bus, 3.5f, 60.0f);
    // In light paints, as when the rears drew as flat white and cyan blocks.
    for (VX_TrafficCar_Handler* car : {truck, bus}) {
        for (const auto& part : car->paintedParts)
            part->tint = car == truck ? engine::Color{0.92f, 0.92f, 0.9f, 1.0f}
                                      : engine::Color{0.1f, 0.55f, 0.65f, 1.0f};
    }
    engine::Time::SetTimeScale(0.0f);
    rt().Tick(1.0 / 60.0);
    // At the size the fault was seen at, where a far rear covers enough pixels.
    constexpr int kW = 1280, kH = 720;
    const Picture img = Draw("night", kW, kH);
    ASSERT_EQ(img.width, kW);
    for (VX_TrafficCar_Handler* car : {truck, bus}) {
        SCOPED_TRACE(car->gameObject().name());
        // The inner part of the vehicle's rear.
        const engine::Vector3 size = car->bodyCollider->size();
        const engine::Vector3 rear =
            car->transform().position() - engine::Vector3(0.0f, 0.0f, size.z * 0.5f);
        const engine::Vector2 a =
            OnScreen(rear + engine::Vector3(-size.x * 0.4f, size.y * 0.8f, 0.0f), kW, kH);
        const engine::Vector2 b =
            OnScreen(rear + engine::Vector3(size.x * 0.4f, size.y * 0.25f, 0.0f), kW, kH);
        const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y);
        const int x1 = static_cast<int>(b.x), y1 = static_cast<int>(b.y);
        ASSERT_GT(x1 - x0, 4);
        ASSERT_GT(y1 - y0, 4);
        const int area = (x1 - x0) * (y1 - y0);
        EXPECT_LE(Saturated(img, x0, y0, x1, y1), 3)
            << "of " << area << " pixels of the rear, none is a flat full-bright block";
        const engine::Vector3 mean =
            img.Mean(static_cast<float>(x0) / kW, static_cast<float>(y0) / kH,
                     static_cast<float>(x1) / kW, static_cast<float>(y1) / kH);
        EXPECT_GT(mean.x + mean.y + mean.z, 60.0f) << "and it is lit, not black";
    }
}

TEST_F(SceneLooksWindowed, ABrakeLightGlowsOnlyWhileItsCarBrakes) {
    LANESPLIT_REQUIRE_DISPLAY();
    ASSERT_TRUE(GoLive(1));  // by day: no tail lights
    VX_TrafficCar_Handler* car = Vehicle("Hatchback");
    ASSERT_NE(car, nullptr);
    ASSERT_FALSE(car->brakeLights.empty());
    float red[2] = {0.0f, 0.0f};
    for (const bool braking : {false, true}) {
        SCOPED_TRACE(braking ? "braking" : "driving");
        engine::Time::SetTimeScale(1.0f);
        // A car close in front of it makes it brake; a clear road lets it drive on.
        for (int i = 0; i < 40; ++i) {
            car->distance = braking ? 5.0f : 50.0f;
            Place(*car, 2.5f, 12.0f);
            rt().Tick(1.0 / 60.0);
        }
        ASSERT_EQ(car->brakingOn, braking);
        Place(*car, 2.5f, 12.0f);
        engine::Time::SetTimeScale(0.0f);
        rt().Tick(1.0 / 60.0);
        const Picture img = Draw(braking ? "braking" : "driving");
        ASSERT_EQ(img.width, kWidth);
        const engine::Vector2 at =
            OnScreen(car->brakeLights.front()->transform().position(), kWidth, kHeight);
        ASSERT_GT(at.x, 2.0f);
        red[braking ? 1 : 0] = img.Mean((at.x - 1.5f) / kWidth, (at.y - 1.0f) / kHeight,
                                        (at.x + 1.5f) / kWidth, (at.y + 1.0f) / kHeight)
                                   .x;
    }
    EXPECT_LT(red[0], 150.0f) << "the lens is dark while the car drives on";
    EXPECT_GT(red[1], red[0] + 60.0f) << "and glows while it brakes";
}

TEST_F(SceneLooksWindowed, TheMirrorsShowTrafficBehindAndStayInAPortraitWindow) {
    LANESPLIT_REQUIRE_DISPLAY();
    ASSERT_TRUE(GoLive(1));
    VX_TrafficCar_Handler* car = Vehicle("");
    ASSERT_NE(car, nullptr);
    engine::GameObject* left = engine::GameObject::Find("MirrorLeft");
    engine::GameObject* right = engine::GameObject::Find("MirrorRight");
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(left->activeInHierarchy());
    // The left glass's box on screen.
    const auto glass = [](engine::GameObject& mirror, int w, int h, int box[4]) {
        engine::Transform* g = mirror.transform().Find("Glass");
        const engine::Vector2 a = OnScreen(g->TransformPoint({-0.4f, 0.4f, 0.0f}), w, h);
        const engine::Vector2 b = OnScreen(g->TransformPoint({0.4f, -0.4f, 0.0f}), w, h);
        box[0] = static_cast<int>(std::min(a.x, b.x));
        box[1] = static_cast<int>(std::min(a.y, b.y));
        box[2] = static_cast<int>(std::max(a.x, b.x));
        box[3] = static_cast<int>(std::max(a.y, b.y));
    };

    // Nothing behind on the left, then a car there.
    Place(*car, 40.0f, -200.0f);
    engine::Time::SetTimeScale(0.0f);
    rt().Tick(1.0 / 60.0);
    const Picture empty = Draw("behind-empty");
    Place(*car, -3.0f, -9.0f);
    rt().Tick(1.0 / 60.0);
    const Picture passing = Draw("behind-car");
    ASSERT_EQ(passing.width, kWidth);
    int box[4];
    glass(*left, kWidth, kHeight, box);
    ASSERT_GT(box[2] - box[0], 6);
    ASSERT_GT(box[3] - box[1], 3);
    float change = 0.0f;
    for (int y = box[1]; y < box[3]; ++y) {
        for (int x = box[0]; x < box[2]; ++x) {
            for (int k = 0; k < 3; ++k)
                change += std::abs(static_cast<float>(passing.at(x, y)[k]) -
                                   static_cast<float>(empty.at(x, y)[k]));
        }
    }
    change /= static_cast<float>((box[2] - box[0]) * (box[3] - box[1]) * 3);
    EXPECT_GT(change, 12.0f) << "the left mirror shows the car coming up behind";

    // A window taller than wide still shows both mirrors, their glass whole.
    constexpr int kTallW = 360, kTallH = 640;
    const Picture tall = Draw("portrait", kTallW, kTallH);
    ASSERT_EQ(tall.width, kTallW);
    for (engine::GameObject* mirror : {left, right}) {
        SCOPED_TRACE(mirror->name());
        glass(*mirror, kTallW, kTallH, box);
        EXPECT_GE(box[0], 0);
        EXPECT_GE(box[1], 0);
        EXPECT_LE(box[2], kTallW);
        EXPECT_LE(box[3], kTallH);
        EXPECT_GT(box[2] - box[0], 4) << "and large enough to see";
    }
}

}  // namespace
}  // namespace game
