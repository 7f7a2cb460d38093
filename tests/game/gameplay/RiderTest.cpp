// The rider's controls on a small hand-built scene: a run controller whose bike
// carries a controller the test steers by hand, the handlebar and the lean
// under each steering scheme, the steering buttons that hold the pose's sides,
// the vehicle package's driving buttons and the horn button.
#include <gtest/gtest.h>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "game/gameplay/BikeHandleRotationController.h"
#include "game/gameplay/BikeTiltHandler.h"
#include "game/gameplay/LeftButtonEventsHandler.h"
#include "game/gameplay/RiderPose.h"
#include "game/gameplay/RightButtonEventsHandler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_Horn_Handler.h"
#include "game/gameplay/VehicleDriveButton.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

using Scheme = sdk::VehicleSettings::MobileController;
using ControllerType = sdk::VehicleSettings::ControllerType;

constexpr double kFrame = 1.0 / 60.0;

/// An angle in degrees as -180..180.
float Signed(float degrees) {
    return engine::Mathf::DeltaAngle(0.0f, degrees);
}

class Rider : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    engine::Runtime rt;
    sdk::VehiclePhysics vehicle;
    sdk::BikeController* bike = nullptr;
    BikeHandleRotationController* handlebar = nullptr;
    BikeTiltHandler* lean = nullptr;

    void SetUp() override {
        auto& controller =
            engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
        engine::GameObject& bikeObject = engine::GameObject::Create("Bike");
        bike = &bikeObject.AddComponent<sdk::BikeController>();
        controller.player = bikeObject;
        engine::GameObject& model =
            engine::GameObject::Create({.name = "BikeNormal", .parent = &bikeObject.transform()});
        lean = &model.AddComponent<BikeTiltHandler>();
        lean->speed = 6.0f;
        // Beside the model rather than on it, so that the handlebar's own turn reads the
        // same in the world and locally.
        handlebar =
            &engine::GameObject::Create({.name = "Handlebar", .parent = &bikeObject.transform()})
                 .AddComponent<BikeHandleRotationController>();
        handlebar->speed = 6.0f;
        rt.Tick(kFrame);
        // The test sets the steering itself; the controller would ease it back to centre.
        bike->SetEnabled(false);
    }
    void TearDown() override { RiderPose::Reset(); }

    float HandlebarYaw() const {
        return Signed(engine::Quat::ToEuler(handlebar->transform().localRotation()).y);
    }
    float Lean() const { return Signed(engine::Quat::ToEuler(lean->transform().rotation()).z); }
};

TEST_F(Rider, HandlebarAndLeanFollowTheSchemeAndEaseAtTheirRates) {
    // Each case starts from a handlebar turned 10 degrees and a lean of 5 and runs one
    // frame: the pose moves by the fraction frame time x rate (6/s: a tenth) towards its
    // target, the handlebar at twice that when easing back under tilt steering.
    struct Case {
        const char* what;
        Scheme scheme;
        bool left, right;
        float steer;
        float yaw, roll;
    };
    const Case cases[] = {
        {"keys, nothing held", Scheme::TouchScreen, false, false, 0.0f, 9.0f, 4.5f},
        {"keys, left", Scheme::TouchScreen, true, false, 0.0f, 7.5f, 5.5f},
        {"keys, right", Scheme::TouchScreen, false, true, 0.0f, 10.5f, 3.5f},
        {"keys, both: as left", Scheme::TouchScreen, true, true, 0.0f, 7.5f, 5.5f},
        {"tilt, steering within the dead zone", Scheme::Gyro, false, false, 0.3f, 8.0f, 4.5f},
        {"tilt, steering right", Scheme::Gyro, false, false, 0.5f, 9.75f, 4.0f},
        {"tilt, steering left", Scheme::Gyro, false, false, -0.5f, 8.25f, 5.0f},
        {"tilt ignores the buttons", Scheme::Gyro, true, false, 0.0f, 8.0f, 4.5f},
        {"steering wheel: no pose", Scheme::SteeringWheel, true, false, 0.5f, 10.0f, 5.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        vehicle.settings.mobileController = k.scheme;
        handlebar->transform().SetLocalRotation(engine::Quat::Euler(0.0f, 10.0f, 0.0f));
        lean->transform().SetRotation(engine::Quat::Euler(0.0f, 0.0f, 5.0f));
        BikeHandleRotationController::Left = BikeTiltHandler::Left = k.left;
        BikeHandleRotationController::Right = BikeTiltHandler::Right = k.right;
        bike->steerInput = k.steer;
        rt.Tick(kFrame);
        EXPECT_NEAR(HandlebarYaw(), k.yaw, 0.01f);
        EXPECT_NEAR(Lean(), k.roll, 0.01f);
    }

    // Held long enough, the pose reaches full lock: with tilt_Y_Angle 15 a steering
    // input of 0.5 turns the handlebar to 7.5 degrees.
    vehicle.settings.mobileController = Scheme::Gyro;
    bike->steerInput = 0.5f;
    rt.RunFrames(120);
    EXPECT_NEAR(HandlebarYaw(), 7.5f, 0.01f);
    EXPECT_NEAR(Lean(), -5.0f, 0.01f);
}

TEST_F(Rider, SteeringButtonsHoldTheirSideOfBothPoseComponentsUntilLiftedOrHidden) {
    engine::GameObject& leftButton = engine::GameObject::Create("Left");
    auto& left = leftButton.AddComponent<LeftButtonEventsHandler>();
    auto& right = engine::GameObject::Create("Right").AddComponent<RightButtonEventsHandler>();
    rt.Tick(kFrame);

    left.OnPointerDown({});
    EXPECT_TRUE(BikeHandleRotationController::Left && BikeTiltHandler::Left);
    EXPECT_FALSE(BikeHandleRotationController::Right || BikeTiltHandler::Right);
    right.OnPointerDown({});
    right.OnPointerUp({});
    EXPECT_FALSE(BikeHandleRotationController::Right || BikeTiltHandler::Right);
    EXPECT_TRUE(BikeHandleRotationController::Left);  // the other side stays held

    // A held button that goes away (the HUD hides on a crash) lets go of its side.
    leftButton.SetActive(false);
    EXPECT_FALSE(BikeHandleRotationController::Left || BikeTiltHandler::Left);
}

TEST_F(Rider, SwitchingAPoseComponentOnOrOffLetsGoOfTheSteering) {
    for (bool handlebarSwitched : {true, false}) {
        SCOPED_TRACE(handlebarSwitched ? "handlebar" : "lean");
        engine::Behaviour& pose = handlebarSwitched ? static_cast<engine::Behaviour&>(*handlebar)
                                                    : static_cast<engine::Behaviour&>(*lean);
        for (bool enable : {false, true}) {
            BikeHandleRotationController::Left = BikeTiltHandler::Left = true;
            BikeHandleRotationController::Right = BikeTiltHandler::Right = true;
            bike->steerInput = 0.8f;
            pose.SetEnabled(enable);
            EXPECT_FALSE(BikeHandleRotationController::Left || BikeTiltHandler::Left);
            EXPECT_FALSE(BikeHandleRotationController::Right || BikeTiltHandler::Right);
            EXPECT_EQ(bike->steerInput, 0.0f);
        }
    }
}

TEST_F(Rider, DrivingButtonsAreHeldWhileAPointerIsDown) {
    using Button = sdk::VehiclePhysics::Button;
    for (Button which : {Button::Left, Button::Right, Button::Throttle, Button::Brake}) {
        SCOPED_TRACE(static_cast<int>(which));
        engine::GameObject& go = engine::GameObject::Create("Drive");
        auto& button = go.AddComponent<VehicleDriveButton>(which);
        button.OnPointerDown({});
        EXPECT_TRUE(vehicle.button(which));
        button.OnPointerUp({});
        EXPECT_FALSE(vehicle.button(which));
        button.OnPointerDown({});
        go.SetActive(false);  // hidden while held
        EXPECT_FALSE(vehicle.button(which));
    }
}

TEST_F(Rider, TheHornButtonShowsOnlyForMobileControlsAndSoundsWhileHeld) {
    sdk::VehiclePhysics::RegisterPlayerVehicle(bike);
    struct Case {
        ControllerType type;
        bool shown;
    };
    for (const Case& k :
         {Case{ControllerType::Keyboard, false}, Case{ControllerType::Gamepad, false},
          Case{ControllerType::Mobile, true}}) {
        SCOPED_TRACE(static_cast<int>(k.type));
        vehicle.settings.controllerType = k.type;
        engine::GameObject& go = engine::GameObject::Create("Horn");
        go.AddComponent<VX_Horn_Handler>();
        rt.Tick(kFrame);
        EXPECT_EQ(go.activeSelf(), k.shown);
    }

    auto& horn = engine::GameObject::Create("HornButton").AddComponent<VX_Horn_Handler>();
    rt.Tick(kFrame);
    horn.OnPointerDown({});
    rt.Tick(kFrame);
    EXPECT_TRUE(bike->highBeamHeadLightsOn);
    horn.OnPointerUp({});
    rt.Tick(kFrame);
    EXPECT_FALSE(bike->highBeamHeadLightsOn);

    // Hidden while held (the HUD goes under the revive offer): the horn stops.
    horn.OnPointerDown({});
    rt.Tick(kFrame);
    horn.gameObject().SetActive(false);
    rt.Tick(kFrame);
    EXPECT_FALSE(bike->highBeamHeadLightsOn);
    EXPECT_FALSE(horn.isPressing);
}

}  // namespace
}  // namespace game
