// The first-person camera on a small scene: a main camera with its handler and
// a snow child, and a bike body whose viewpoint marker the test moves by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CarCamera_Handler.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class FirstPersonCamera : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("lanesplit-camera-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::PreferenceStore store{(std::filesystem::remove_all(dir), dir)};
    GameData data;
    engine::Runtime rt;
    engine::GameObject* bike = nullptr;
    engine::Transform* viewpoint = nullptr;

    /// A camera whose snow child it shows or hides when first active.
    VX_CarCamera_Handler& Camera() {
        engine::GameObject& go = engine::GameObject::Create(
            {.name = "Main Camera", .tag = "MainCamera", .position = {0.0f, 1.0f, -1.0f}});
        go.AddComponent<engine::Camera>().fieldOfView = 65.0f;
        engine::GameObject& snow = engine::GameObject::Create(
            {.name = "Snow", .parent = &go.transform(), .active = false});
        auto& handler = go.AddComponent<VX_CarCamera_Handler>();
        handler.snowParticle = snow;
        return handler;
    }

    /// A bike body, with a viewpoint 1.2 units up unless `withViewpoint` is false,
    /// handed to the camera as the spawned player would be.
    void Bike(VX_CarCamera_Handler& camera, bool withViewpoint = true) {
        bike = &engine::GameObject::Create({.name = "Bike", .position = {0.0f, 0.5f, 0.0f}});
        bike->AddComponent<engine::Rigidbody>().SetUseGravity(false);
        camera.playerCar = bike->transform();
        camera.playerRigid = bike->GetComponent<engine::Rigidbody>();
        if (withViewpoint) {
            viewpoint = &engine::GameObject::Create({.name = "Viewpoint",
                                                     .parent = &bike->transform(),
                                                     .position = {0.0f, 1.2f, 0.0f}})
                             .transform();
            camera.hoodCam = *viewpoint;
        }
    }

    void RideTo(float z) {
        bike->transform().SetPosition({0.0f, 0.5f, z});
        rt.Tick(kFrame);
    }
};

TEST_F(FirstPersonCamera, SnowFallsOnLevelsFourSixEightAndTen) {
    for (int level = 0; level <= 10; ++level) {
        SCOPED_TRACE(level);
        if (level > 0) engine::Prefs::SetInt("CurrentLevelNo", level);  // 0: none stored
        VX_CarCamera_Handler& camera = Camera();
        rt.Tick(kFrame);
        const bool snow = level == 4 || level == 6 || level == 8 || level == 10;
        EXPECT_EQ(camera.snowParticle->activeSelf(), snow);
        EXPECT_EQ(VX_CarCamera_Handler::instance.get(), &camera);
        ASSERT_TRUE(camera.audioListener);
        EXPECT_EQ(camera.audioListener->transform().parent(), &camera.transform());
        camera.gameObject().SetActive(false);
    }
}

TEST_F(FirstPersonCamera, CreepsFirstThenSitsAtTheViewpointWithTheFieldOfViewEasing) {
    VX_CarCamera_Handler& camera = Camera();
    Bike(camera);
    rt.Tick(kFrame);
    const float startZ = camera.transform().position().z;
    rt.RunFrames(60);  // still within the first 1.5 s: 3 units a second along z
    EXPECT_NEAR(camera.transform().position().z - startZ, 3.0f, 0.06f);
    EXPECT_EQ(camera.cam->fieldOfView, 65.0f);

    // The first riding frame eases towards 0: the target comes with the first placement.
    ASSERT_TRUE(rt.RunUntil([&] { return camera.targetFieldOfView != 0.0f; }, 60));
    EXPECT_GE(engine::Time::timeSinceLevelLoad(), 1.5f);
    EXPECT_NEAR(camera.cam->fieldOfView, 65.0f * (1.0f - 3.0f / 60.0f), 0.01f);
    EXPECT_EQ(camera.transform().position(), engine::Vector3(0.0f, 1.7f, 0.0f));
    RideTo(11.0f);
    EXPECT_NEAR(camera.cam->fieldOfView, 61.75f + (65.0f - 61.75f) * 3.0f / 60.0f, 0.01f);
    EXPECT_EQ(camera.targetPosition, engine::Vector3(0.0f, 1.7f, 11.0f));
    EXPECT_FLOAT_EQ(camera.currentT, 11.0f);  // from the viewpoint at z 0
}

TEST_F(FirstPersonCamera, SidewaysSpeedYawsAndRollsTheViewUnlessTiltIsOff) {
    for (bool tilt : {true, false}) {
        SCOPED_TRACE(tilt);
        data.settings.tiltCamera = tilt;
        VX_CarCamera_Handler& camera = Camera();
        Bike(camera);
        rt.RunFrames(100);
        camera.playerRigid->SetVelocity({4.0f, 0.0f, 20.0f});
        RideTo(5.0f);
        const engine::Vector3 e = camera.transform().localEulerAngles();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, e.y), tilt ? 2.0f : 0.0f, 0.01f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, e.z), tilt ? -2.0f : 0.0f, 0.01f);
        camera.gameObject().SetActive(false);
        bike->SetActive(false);
    }
}

TEST_F(FirstPersonCamera, WithoutAViewpointItStaysAndTheCounterFlipsBetweenTwoAndZero) {
    VX_CarCamera_Handler& camera = Camera();
    Bike(camera, /*withViewpoint=*/false);
    rt.RunFrames(100);
    const engine::Vector3 at = camera.transform().position();
    int previous = camera.cameraSwitchCount;
    for (int i = 0; i < 6; ++i) {
        RideTo(static_cast<float>(i));
        EXPECT_EQ(camera.cameraSwitchCount, previous == 2 ? 0 : 2);
        previous = camera.cameraSwitchCount;
    }
    EXPECT_EQ(camera.transform().position(), at);
    camera.cameraSwitchCount = 1;
    camera.ChangeCamera();
    EXPECT_EQ(camera.cameraSwitchCount, 2);
    camera.ChangeCamera();
    EXPECT_EQ(camera.cameraSwitchCount, 0);
}

TEST_F(FirstPersonCamera, AfterACrashItGlidesByItsLastStepButNotAfterAFrozenFrame) {
    VX_CarCamera_Handler& camera = Camera();
    Bike(camera);
    rt.RunFrames(100);
    RideTo(20.0f);
    RideTo(20.5f);
    camera.gameover = true;
    RideTo(20.5f);  // the bike stopped; the camera glides on by its last step, 0.5
    EXPECT_FLOAT_EQ(camera.transform().position().z, 21.0f);
    // Listener: the bike's x, the camera's height and z.
    EXPECT_EQ(camera.audioListener->transform().position(), engine::Vector3(0.0f, 1.7f, 21.0f));

    engine::Time::SetTimeScale(0.0f);  // the revive offer freezes the game
    rt.Tick(kFrame);
    EXPECT_FLOAT_EQ(camera.transform().position().z, 21.0f);
    EXPECT_EQ(camera.currentT, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    rt.RunFrames(10);
    EXPECT_FLOAT_EQ(camera.transform().position().z, 21.0f);

    camera.gameover = false;  // revived: riding resumes at once
    RideTo(30.0f);
    EXPECT_FLOAT_EQ(camera.transform().position().z, 30.0f);
}

}  // namespace
}  // namespace game
