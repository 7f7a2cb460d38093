/*
 * Rides a bike through simulated frames and checks its spawning, speed, braking, lane changes,
 * input schemes and boosts. A test sets a reading on the fake input or a button on VehiclePhysics,
 * Ride steps the runtime at 60 frames a second, and the bike turns the input into smoothed values
 * and motion that the test then measures. The bike has to be spawned before riding. Input,
 * settings and buttons belong to the fixture and not to a bike, so a test that loops over cases
 * must reset or release them between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/FirstPersonViewpoint.h"
#include "sdk/vehicle/VehiclePhysics.h"

using engine::Vector3;
using sdk::BikeController;
using sdk::VehiclePhysics;
using sdk::VehicleSettings;

namespace {

// A reading stays in force until the test changes it. KeyDown also answers true on every query
// while `down` is set, where a real press would count for one frame, so a test that wants a single
// press has to put `down` back to None.
class FakeInput final : public sdk::BikeInputSource {
public:
    Reading reading;
    engine::KeyCode down = engine::KeyCode::None;
    Reading Read() const override { return reading; }
    bool KeyDown(engine::KeyCode key) const override { return key == down; }
};

// Notes what the bike's flags were when the copy woke up.
class WakeProbe final : public engine::Component {
public:
    // The starting values are the opposite of what the spawn test expects to see, so a probe whose
    // Awake never ran fails the test.
    bool sawControl = true;
    bool sawEngine = false;
    void Awake() override {
        auto* bike = GetComponent<BikeController>();
        sawControl = bike->canControl;
        sawEngine = bike->engineRunning;
    }
};

// The tuning comes from the game's own asset, so the rides measure the values in that file. A
// failed load is recorded with its error and falls back to default tuning, because the fixture
// still needs an object to build with.
sdk::BikeTuning ShippedTuning() {
    std::string error;
    auto t = sdk::BikeTuning::Load(LANESPLIT_ASSETS_DIR "/vehicle/bike_physics.json", error);
    EXPECT_TRUE(t) << error;
    return t ? *t : sdk::BikeTuning{};
}

// The heading is in degrees from +z, positive towards +x: a forward of (0, 0, 1) gives 0 and (1,
// 0, 0) gives 90. Swapping the arguments of atan2 would make driving straight ahead read as 90.
float Yaw(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

class BikeRide : public ::testing::Test {
protected:
    // The vehicle system gets a pointer to the fixture's input, which is declared before it and so
    // outlives it. The ground is created in the constructor's body, when the runtime and physics
    // members already exist.
    BikeRide() {
        vehicles.SetInputSource(&input);
        auto& ground = engine::GameObject::Create({.name = "Ground", .layer = 10});
        ground.AddComponent<engine::GroundCollider>();
    }

    // The bike starts just above the ground as the player's, under control and with its engine
    // running. Its top speed is set to 120 km/h, whatever the starting speed.
    BikeController& SpawnRiding(float kmh) {
        BikeController* bike = VehiclePhysics::Spawn(bikeTemplate, Vector3(0, 0.05f, 0),
                                                     engine::IdentityRotation(), true, true, true);
        bike->SetPerformance(120.0f, 0.5f, 0.5f);
        // The rigidbody works in metres per second while tests speak in km/h, so 40 becomes about
        // 11.1 along +z.
        bike->rigid()->SetVelocity(Vector3(0, 0, kmh / 3.6f));
        return *bike;
    }

    // Runs whole seconds of 60 frames, calling `each` after every frame.
    void Ride(float seconds, const std::function<void()>& each = {}) {
        // A part of a frame is cut off; 3.5 seconds gives 210 frames.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            rt.Tick(1.0 / 60.0);
            if (each) each();
        }
    }

    // The order of these members matters: the input, runtime and physics world are built before
    // the vehicle system and destroyed after it.
    FakeInput input;
    engine::Runtime rt;
    engine::PhysicsWorld physics;
    VehiclePhysics vehicles{ShippedTuning()};
    engine::Prefab bikeTemplate{
        "Bike", [](engine::Transform* parent) -> engine::GameObject& {
            auto& bike =
                engine::GameObject::Create({.name = "Bike", .parent = parent, .tag = "Player"});
            bike.AddComponent<engine::Rigidbody>();
            // The box is 1.2 tall and centred at 0.6, so its underside lies at the bike's own
            // origin.
            bike.AddComponent<engine::BoxCollider>(Vector3(0.8f, 1.2f, 2.0f), Vector3(0, 0.6f, 0));
            bike.AddComponent<BikeController>();
            // The probe looks up the controller when it wakes, so the controller is added to the
            // object before it.
            bike.AddComponent<WakeProbe>();
            auto& eyes = engine::GameObject::Create({.name = "HoodCam",
                                                     .parent = &bike.transform(),
                                                     .position = Vector3(0, 1.3f, 0.2f)});
            eyes.AddComponent<sdk::FirstPersonViewpoint>();
            engine::GameObject::Create(
                {.name = "COM", .parent = &bike.transform(), .position = Vector3(0, 0.4f, 0)});
            return bike;
        }};
};

TEST_F(BikeRide, SpawnSetsTheFlagsBeforeTheCopyWakesAndFindsEverything) {
    // The last three arguments are whether this is the player's bike, whether it can be controlled
    // and whether the engine runs. Control and engine differ here, so mixing up the two would show
    // in the probe.
    BikeController* bike = VehiclePhysics::Spawn(bikeTemplate, Vector3(3, 0, 5),
                                                 engine::Quat::Euler(0, 90, 0), true, false, true);
    ASSERT_NE(bike, nullptr);
    EXPECT_FALSE(bike->GetComponent<WakeProbe>()->sawControl);
    EXPECT_TRUE(bike->GetComponent<WakeProbe>()->sawEngine);
    EXPECT_EQ(bike->transform().position(), Vector3(3, 0, 5));
    EXPECT_EQ(VehiclePhysics::ActivePlayerVehicle(), bike);
    EXPECT_EQ(VehiclePhysics::FindInScene(), bike);
    engine::Transform* eyes = VehiclePhysics::FindViewpoint(bike->gameObject());
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes->gameObject().name(), "HoodCam");
    // The search starts from the camera child and has to climb to the bike that owns it.
    EXPECT_EQ(VehiclePhysics::FindController(eyes->gameObject()), bike);
    ASSERT_TRUE(bike->COM);
    EXPECT_EQ(bike->COM->gameObject().name(), "COM");
    // The bike stands at height 0 and its COM child 0.4 above it, so the rigidbody must have taken
    // its centre of mass from that child.
    EXPECT_NEAR(bike->rigid()->worldCenterOfMass().y, 0.4f, 1e-4f);

    // A showroom copy: not the player's, engine off; the player stays registered.
    BikeController* shown = VehiclePhysics::Spawn(bikeTemplate, Vector3(0.0f),
                                                  engine::IdentityRotation(), false, false, false);
    EXPECT_FALSE(shown->engineRunning);
    EXPECT_EQ(VehiclePhysics::ActivePlayerVehicle(), bike);
    VehiclePhysics::StartEngine(*shown);
    VehiclePhysics::SetControl(*shown, true);
    EXPECT_TRUE(shown->engineRunning && shown->canControl);

    engine::CapturingLogSink log;
    // A template without a controller must give null and a logged message naming it, so callers
    // have to check what Spawn returns.
    engine::Prefab empty{"Empty", [](engine::Transform* parent) -> engine::GameObject& {
                             return engine::GameObject::Create({.name = "Empty", .parent = parent});
                         }};
    EXPECT_EQ(
        VehiclePhysics::Spawn(empty, Vector3(0.0f), engine::IdentityRotation(), true, true, true),
        nullptr);
    EXPECT_TRUE(log.Contains("Spawn: the template \"Empty\" has no BikeController"));
}

TEST_F(BikeRide, ReachesItsTopSpeedAndStaysUpright) {
    BikeController& bike = SpawnRiding(40);
    input.reading.throttleKey = true;
    float fastest = 0.0f;
    float mostTilt = 0.0f;
    // The extremes are gathered on every frame because an overshoot or a wobble could be over by
    // the end. Tilt is 1 minus the height of the up vector, that is 1 - cos(angle), so the limit
    // of 1e-4 allows about 0.8 degrees.
    Ride(40, [&] {
        fastest = std::max(fastest, bike.speed);
        mostTilt = std::max(mostTilt, 1.0f - bike.transform().up().y);
    });
    EXPECT_NEAR(bike.speed, 120.0f, 1.5f);
    EXPECT_LT(fastest, 121.0f);
    EXPECT_LT(mostTilt, 1e-4f);
    EXPECT_NEAR(bike.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(bike.throttleInput, 1.0f, 1e-4f);

    // A faster bike from the list pulls on to its own top speed.
    bike.SetPerformance(180.0f, 0.5f, 0.5f);
    Ride(60);
    EXPECT_NEAR(bike.speed, 180.0f, 2.0f);
}

TEST_F(BikeRide, BrakesToAStopThenReversesOnlyWhenTheBrakeIsHeld) {
    BikeController& bike = SpawnRiding(120);
    input.reading.brakeKey = true;
    // Going from 33.3 m/s to nearly nothing in 3.5 seconds needs about 9.5 m/s² on average.
    Ride(3.5f);
    EXPECT_LT(bike.speed, 0.5f);
    // At the stop the direction is still forward; reverse needs the brake to be held for longer.
    EXPECT_EQ(bike.direction, 1);
    // Even at a constant 7 m/s² the stop would take 33.3² / (2 · 7), about 79 units, which is
    // where the bound of 80 below comes from.
    const float stoppedAt = bike.transform().position().z;
    // From 33 m/s at 7 to 14 m/s²: well within 80 units.
    EXPECT_LT(stoppedAt, 80.0f);

    Ride(3.0f);  // still holding: reverse engages and the bike backs off slowly
    EXPECT_EQ(bike.direction, -1);
    EXPECT_LT(bike.transform().position().z, stoppedAt - 0.5f);
    EXPECT_LE(bike.speed, 15.5f);

    input.reading.brakeKey = false;
    input.reading.throttleKey = true;
    Ride(3.0f);
    EXPECT_EQ(bike.direction, 1);
    // This is world velocity along the road, so its sign proves that the bike really moves forward
    // again and hasn't merely changed its direction flag.
    EXPECT_GT(bike.rigid()->velocity().z, 1.0f);
}

TEST_F(BikeRide, ChangesLaneUprightWithItsHeadingHeldNearTheRoad) {
    BikeController& bike = SpawnRiding(100);
    input.reading.throttleKey = true;
    Ride(0.5f);
    // The largest heading is tracked through both the turn and the recovery, since it could peak
    // after the key is released.
    float mostYaw = 0.0f;
    input.reading.rightKey = true;
    Ride(0.6f, [&] { mostYaw = std::max(mostYaw, std::fabs(Yaw(bike.transform()))); });
    input.reading.rightKey = false;
    Ride(2.0f, [&] { mostYaw = std::max(mostYaw, std::fabs(Yaw(bike.transform()))); });
    // One lane (about 3.5 units) over, heading straight again, still upright and fast.
    EXPECT_GT(bike.transform().position().x, 2.5f);
    EXPECT_LT(bike.transform().position().x, 6.0f);
    EXPECT_LT(std::fabs(bike.rigid()->velocity().x), 0.05f);
    EXPECT_LT(std::fabs(Yaw(bike.transform())), 0.5f);
    // The limit is read from the tuning, so the check follows the asset, with half a degree of
    // slack. The lower bound after it makes sure that the bike did turn, as otherwise the limit
    // would prove nothing.
    EXPECT_LE(mostYaw, vehicles.tuning().yawLimit + 0.5f);
    EXPECT_GT(mostYaw, 2.0f);
    EXPECT_GT(bike.transform().up().y, 0.9999f);
    EXPECT_GT(bike.speed, 95.0f);

    // The same 0.6 seconds to the left must undo the lane change. The tolerance of 1.5 is less
    // than half a lane, so the bike ends up nearer its old lane than the next.
    input.reading.leftKey = true;
    Ride(0.6f);
    input.reading.leftKey = false;
    Ride(2.0f);
    EXPECT_NEAR(bike.transform().position().x, 0.0f, 1.5f);
}

TEST_F(BikeRide, InputSchemesFeedTheSmoothedInputs) {
    struct Case {
        const char* name;
        VehicleSettings::ControllerType type;
        VehicleSettings::MobileController scheme;
        // Each case presses its input through whichever side owns it: keys, stick, triggers and
        // tilt through the fake input, on-screen buttons and the wheel through the vehicle system.
        std::function<void(FakeInput&, VehiclePhysics&)> press;
        float steer, throttle, brake;
    };
    using Type = VehicleSettings::ControllerType;
    using Scheme = VehicleSettings::MobileController;
    using Button = VehiclePhysics::Button;
    const Case cases[] = {
        {"arrows", Type::Keyboard, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) {
             in.reading.leftKey = true;
             in.reading.throttleKey = true;
         },
         -1, 1, 0},
        {"brake key", Type::Keyboard, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) { in.reading.brakeKey = true; }, 0, 0, 1},
        {"on-screen keys", Type::Mobile, Scheme::TouchScreen,
         [](FakeInput&, VehiclePhysics& v) {
             v.SetButton(Button::Right, true);
             v.SetButton(Button::Brake, true);
         },
         1, 0, 1},
        {"tilt", Type::Mobile, Scheme::Gyro,
         [](FakeInput& in, VehiclePhysics& v) {
             // Tilt supplies the steering alone; the throttle still comes from the on-screen
             // button.
             in.reading.tiltX = 0.3f;
             v.SetButton(Button::Throttle, true);
         },
         0.625f, 1, 0},
        {"tilt ignored by on-screen keys", Type::Mobile, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) { in.reading.tiltX = 0.3f; }, 0, 0, 0},
        {"steering wheel", Type::Mobile, Scheme::SteeringWheel,
         [](FakeInput&, VehiclePhysics& v) { v.SetSteerAxis(-0.5f); }, -0.5f, 0, 0},
        // A full push keeps its direction through the stick's radial dead zone...
        {"game pad", Type::Gamepad, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) { in.reading.stick = engine::Vector2(0.6f, 0.8f); },
         0.6f, 0.8f, 0},
        // ...a drifting stick (inside 0.2 of the centre, even on both axes) steers nothing...
        {"stick drift", Type::Gamepad, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) { in.reading.stick = engine::Vector2(0.13f, -0.14f); },
         0, 0, 0},
        // ...and half a push reads past the dead zone, stretched: (0.6 - 0.2) / 0.8.
        {"half push", Type::Gamepad, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) { in.reading.stick = engine::Vector2(-0.6f, 0.0f); },
         -0.5f, 0, 0},
        // The right trigger throttles, the left brakes, each past a dead zone of 0.1.
        {"triggers", Type::Gamepad, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) { in.reading.triggers = engine::Vector2(0.55f, 1.0f); },
         0, 1, 0.5f},
        {"resting triggers", Type::Gamepad, Scheme::TouchScreen,
         [](FakeInput& in, VehiclePhysics&) {
             in.reading.triggers = engine::Vector2(0.08f, 0.05f);
         },
         0, 0, 0},
    };
    for (const Case& c : cases) {
        // Input, buttons and steer axis are all put back to rest, because what the last case
        // pressed would otherwise still be held in this one.
        input = FakeInput{};
        for (Button b : {Button::Left, Button::Right, Button::Throttle, Button::Brake})
            vehicles.SetButton(b, false);
        vehicles.SetSteerAxis(0.0f);
        vehicles.settings.controllerType = c.type;
        vehicles.settings.mobileController = c.scheme;
        c.press(input, vehicles);
        BikeController* bike = VehiclePhysics::Spawn(bikeTemplate, Vector3(0.0f),
                                                     engine::IdentityRotation(), true, true, true);
        // The bike's inputs move gradually towards their targets, so they get a second to settle
        // before they are compared.
        Ride(1.0f);
        EXPECT_NEAR(bike->steerInput, c.steer, 1e-3f) << c.name;
        EXPECT_NEAR(bike->throttleInput, c.throttle, 1e-3f) << c.name;
        EXPECT_NEAR(bike->brakeInput, c.brake, 1e-3f) << c.name;

        // Taking control away lets every input go back to rest.
        bike->canControl = false;
        Ride(0.5f);
        // The comparison is exact, so the smoothing has to land on zero and not just creep towards
        // it.
        EXPECT_EQ(bike->steerInput, 0.0f) << c.name;
        EXPECT_EQ(bike->throttleInput, 0.0f) << c.name;
        engine::World::Destroy(bike->gameObject());
    }
}

TEST_F(BikeRide, WithoutARunningEngineThrottlePullsNothing) {
    BikeController& bike = SpawnRiding(40);
    // The engine is stopped after the launch, so the bike has speed to lose while the throttle key
    // is held.
    bike.KillEngine();
    input.reading.throttleKey = true;
    Ride(3.0f);
    EXPECT_LT(bike.speed, 40.0f);
    // Losing less than 10 km/h in 3 seconds means coasting slows it by under about 0.93 m/s².
    EXPECT_GT(bike.speed, 30.0f);  // it coasts; no minimum speed is held either
}

TEST_F(BikeRide, SteeringAsksTheInstalledAngleFunctionAndTheCameraKeyIsTheSettingsKey) {
    // The counter is static so that the lambda can reach it without a capture. It is zeroed again
    // because a static keeps its value if the test is repeated in the same process.
    static int calls = 0;
    calls = 0;
    vehicles.SetAngleFunction([](const engine::Quaternion&, const engine::Quaternion&) {
        ++calls;
        return 0.0f;
    });
    SpawnRiding(60);
    Ride(0.5f);
    // Half a second is 30 frames, so more than 20 calls means that the function is asked steadily
    // and not just once at the start.
    EXPECT_GT(calls, 20);

    EXPECT_FALSE(VehiclePhysics::CameraSwitchPressed());
    input.down = engine::KeyCode::V;
    EXPECT_TRUE(VehiclePhysics::CameraSwitchPressed());
}

TEST_F(BikeRide, AFittedBoostLiftsTheSpeedForItsDurationThenRecharges) {
    const sdk::BikeTuning& t = vehicles.tuning();
    // Pointers to members let one body test both boosts: `fitted` picks the flag to switch on and
    // `state` the getter to read. The tuning is held by reference into the vehicle system, which
    // outlives the table.
    struct Case {
        const char* name;
        engine::KeyCode key;
        VehiclePhysics::Button button;
        bool BikeController::*fitted;
        const sdk::BoostTuning& tuning;
        const sdk::BikeBoost& (BikeController::*state)() const;
    };
    const Case cases[] = {
        {"nitrous", t.nosKey, VehiclePhysics::Button::Nitro, &BikeController::useNOS, t.nos,
         &BikeController::nos},
        {"turbo", t.turboKey, VehiclePhysics::Button::Turbo, &BikeController::useTurbo, t.turbo,
         &BikeController::turbo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BikeController& bike = SpawnRiding(120);
        input.reading.throttleKey = true;
        Ride(1.0f);
        EXPECT_NEAR(bike.speed, 120.0f, 0.5f);

        // Not fitted: its key does nothing.
        input.down = c.key;
        Ride(0.5f);
        EXPECT_FALSE((bike.*c.state)().active());
        EXPECT_NEAR(bike.speed, 120.0f, 0.5f);

        // Fitted, it still waits while the game stands still (a pause menu, where
        // Shift+Tab walks the buttons).
        bike.*c.fitted = true;
        // The time scale is global, so it has to return to 1 before riding goes on; at 0 the held
        // key must not fire the boost.
        engine::Time::SetTimeScale(0.0f);
        rt.Tick(1.0 / 60.0);
        EXPECT_FALSE((bike.*c.state)().active());
        engine::Time::SetTimeScale(1.0f);
        // Running, the key fires it once; it lifts the top speed while it lasts.
        rt.Tick(1.0 / 60.0);
        // The fake key would count as pressed on each later frame, so it is released once the
        // boost is running.
        input.down = engine::KeyCode::None;
        EXPECT_TRUE((bike.*c.state)().active());
        float fastest = 0.0f;
        // The ride stops 0.1 seconds before the boost ends, so the samples fall within it. The
        // speed must gain at least half of topSpeedGain and may pass the full gain by no more than
        // 0.5 km/h.
        Ride(c.tuning.duration - 0.1f, [&] { fastest = std::max(fastest, bike.speed); });
        EXPECT_GT(fastest, 120.0f + 0.5f * c.tuning.topSpeedGain);
        EXPECT_LE(fastest, 120.0f + c.tuning.topSpeedGain + 0.5f);
        // This carries the ride about 0.1 seconds past the end, when the boost is off and has
        // hardly begun to recharge.
        Ride(0.2f);
        EXPECT_FALSE((bike.*c.state)().active());
        EXPECT_LT((bike.*c.state)().charge(), 0.1f);

        // Spent, it cannot fire again until it has recharged, and the bike drops back.
        vehicles.SetButton(c.button, true);
        Ride(0.1f);
        // The button is released so that a later press counts as new; holding it could blur
        // whether the spent boost had refused.
        vehicles.SetButton(c.button, false);
        EXPECT_FALSE((bike.*c.state)().active());
        Ride(c.tuning.recharge * 0.5f);
        EXPECT_NEAR(bike.speed, 120.0f, 0.5f);
        // Half the recharge time gives half the charge. The slack of 0.1 covers the short rides
        // since the boost ended.
        EXPECT_NEAR((bike.*c.state)().charge(), 0.5f, 0.1f);
        Ride(c.tuning.recharge * 0.5f + 0.2f);
        EXPECT_TRUE((bike.*c.state)().ready());
        // Its on-screen button fires it as it is pressed.
        vehicles.SetButton(c.button, true);
        Ride(0.1f);
        EXPECT_TRUE((bike.*c.state)().active());
        // Buttons are kept by the vehicle system and not by the bike, so this one would still be
        // held in the next round if it weren't released.
        vehicles.SetButton(c.button, false);
        engine::World::Destroy(bike.gameObject());
        rt.Tick(1.0 / 60.0);
    }
}
