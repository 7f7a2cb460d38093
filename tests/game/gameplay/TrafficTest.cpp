// The traffic pool and its vehicles on a small hand-built scene: a run
// controller, a main camera, the lane markers and a boxy vehicle template with
// indicator, head and brake lamps. Tests move the camera to make the pool put
// vehicles down, and drive single vehicles by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"

namespace game {
namespace {

// SetUp registers both numbers under layer names before any vehicle is built. The body of a
// vehicle is on the first and its look-ahead box on the second.
constexpr int kTrafficLayer = 8;
constexpr int kVolumeLayer = 9;
// One frame is 0.02 seconds, so fifty steps make one second of game time.
constexpr float kDt = 1.0f / 50.0f;
using Mode = VX_GamePlay_Handler::Mode;
using DayOrNight = VX_GamePlay_Handler::DayOrNight;
using Lines = VX_TrafficCar_Handler::ChangingLines;
using Signals = VX_TrafficCar_Handler::SignalsOn;

// Naming the directory after the running test keeps stored preferences from leaking between tests,
// and removing it first clears what an earlier run of the same test left behind. The directory is
// not created here, only its path is returned.
std::filesystem::path FreshDir() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("lanesplit-traffic-" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    return dir;
}

// A 2 x 1.5 x 4.5 vehicle standing on the road: a body box, a lamp of each kind
// at the front and the rear, indicators on both sides.
engine::GameObject& BuildCar(engine::Transform* parent) {
    engine::GameObject& root =
        engine::GameObject::Create({.name = "Car", .parent = parent, .layer = kTrafficLayer});
    // The scene has no road to stand on, so with gravity a vehicle would fall while the tests
    // step.
    root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    engine::GameObject& body = engine::GameObject::Create("Body", &root.transform());
    // The box is 1.5 high and centred at 0.75, so its underside lies at y = 0. Its ends lie at z =
    // -2.25 and 2.25, the numbers the look-ahead test starts from.
    auto& box = body.AddComponent<engine::BoxCollider>(engine::Vector3(2.0f, 1.5f, 4.5f),
                                                       engine::Vector3(0.0f, 0.75f, 0.0f));
    auto& car = root.AddComponent<VX_TrafficCar_Handler>();
    car.bodyCollider = box;
    car.maximumSpeed = 10.0f;
    // Lamps start dark, so any intensity a test reads later was set by the vehicle. The lamp joins
    // the list passed in, in call order.
    auto lamp = [&](const char* name, engine::Vector3 at,
                    std::vector<engine::Ref<engine::Light>>& out) {
        engine::GameObject& go =
            engine::GameObject::Create({.name = name, .parent = &root.transform(), .position = at});
        auto& light = go.AddComponent<engine::Light>();
        light.intensity = 0.0f;
        out.emplace_back(light);
    };
    // The blink test reads these lamps by index: 0 and 2 sit on the left at x = -0.8, and 1 on the
    // right. Changing the order of the calls breaks it.
    lamp("SignalFrontLeft", {-0.8f, 0.6f, 2.25f}, car.signalLights);
    lamp("SignalFrontRight", {0.8f, 0.6f, 2.25f}, car.signalLights);
    lamp("SignalRearLeft", {-0.8f, 0.6f, -2.25f}, car.signalLights);
    lamp("HeadLight", {0.5f, 0.6f, 2.25f}, car.headLights);
    lamp("BrakeLight", {0.5f, 0.6f, -2.25f}, car.brakeLights);
    return root;
}

// The fixture offers two ways to get vehicles. Pool makes a manager that places its own copies,
// driven by MoveCamera, while Car makes a single vehicle outside any pool that the test steers
// through its fields. Both use the same template, controller and lane markers.
class Traffic : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    // Members are built in declaration order, so the directory has to stay above the store that is
    // opened on it.
    std::filesystem::path dir = FreshDir();
    engine::PreferenceStore store{dir};
    GameData data;
    // The fixed seed is there for the random lanes and distances. The checks still hold for any
    // draw within the ranges.
    engine::Runtime rt{{.seed = 7}};
    engine::PhysicsWorld physics;
    engine::Prefab carTemplate{"Car", &BuildCar};
    VX_GamePlay_Handler* controller = nullptr;
    engine::Transform* camera = nullptr;
    std::vector<engine::Ref<engine::Transform>> laneSetA;
    std::vector<engine::Ref<engine::Transform>> laneSetB;

    void SetUp() override {
        engine::Layers::Define(kTrafficLayer, "TrafficCar");
        engine::Layers::Define(kVolumeLayer, "TrafficCarVolume");
        // Look-ahead boxes ignore each other and layer 0 but still meet the traffic layer.
        // Otherwise two vehicles could react to each other's empty look-ahead space instead of to
        // a body.
        engine::Physics::IgnoreLayerCollision(kVolumeLayer, kVolumeLayer);
        engine::Physics::IgnoreLayerCollision(kVolumeLayer, 0);
        data.settings.trafficCarsLayer = engine::Layers::MaskOf(kTrafficLayer);
        // Both preferences are written before the controller is created, so they are already in
        // place for its first frame.
        engine::Prefs::SetInt("TutorialPlayed", 1);
        engine::Prefs::SetInt("ControllerChooiceGiven", 1);
        controller = &engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
        engine::GameObject& cam =
            engine::GameObject::Create({.name = "Main Camera", .tag = "MainCamera"});
        cam.AddComponent<engine::Camera>();
        camera = &cam.transform();
        // Both sets have lanes 3.5 apart and centred on the road. Four lanes leave no lane at x =
        // 0, while three put one exactly there, which the two-way test needs.
        laneSetA = Markers({-5.25f, -1.75f, 1.75f, 5.25f});
        laneSetB = Markers({-3.5f, 0.0f, 3.5f});
        rt.Tick(kDt);
    }

    // The markers keep the order of the given positions, so with ascending values a lane index
    // counts from the left. Tests rely on this when they look up a marker by currentLine.
    std::vector<engine::Ref<engine::Transform>> Markers(std::vector<float> xs) {
        std::vector<engine::Ref<engine::Transform>> out;
        for (float x : xs)
            out.emplace_back(
                engine::GameObject::Create({.name = "Lane", .position = {x, 0, 0}}).transform());
        return out;
    }

    /// A pool with the given copies of the template in every mix; it starts at the next frame.
    VX_TrafficPooling_Manager& Pool(int first, int third, int other) {
        // The fields can be filled after the component is added because the pool reads them only
        // at its first frame. For the same reason a test must set the level, or replace the lanes,
        // before the next tick.
        auto& pool =
            engine::GameObject::Create("Traffic").AddComponent<VX_TrafficPooling_Manager>();
        pool.linesForFisrtTwoLevels = laneSetA;
        pool.linesForOtherLevels = laneSetB;
        pool.carsForFisrtTwoLevels = {{&carTemplate, first}};
        pool.carsForThrirdForthLevels = {{&carTemplate, third}};
        pool.carsForOtherLevels = {{&carTemplate, other}};
        return pool;
    }

    // No pool owns or places this vehicle, so a test calls OnReAligned itself where it needs the
    // reset that goes with being put down.
    VX_TrafficCar_Handler& Car(engine::Vector3 at) {
        engine::GameObject& go = carTemplate.Instantiate(at, engine::IdentityRotation());
        return *go.GetComponent<VX_TrafficCar_Handler>();
    }

    // The frame runs after the move, so the pool has already reacted to the new position when this
    // returns.
    void MoveCamera(float z) {
        camera->SetPosition({0.0f, 1.0f, z});
        rt.Tick(kDt);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Tick(kDt);
    }
};

TEST_F(Traffic, TheLevelPicksLanesMixAndNearestDistance) {
    struct Case {
        int level;
        bool firstLanes;
        // The three sizes differ, so the size alone tells which mix was used.
        int poolSize;  // the mixes hold 2, 3 and 4 copies
        int minRange;
    };
    // Levels 2 and 3, and 4 and 5, stand on either side of the changes. The mix and range change
    // at both, the lanes only at the second.
    for (const Case& c : {Case{1, true, 2, 20}, Case{2, true, 2, 20}, Case{3, true, 3, 40},
                          Case{4, true, 3, 40}, Case{5, false, 4, 60}, Case{10, false, 4, 60}}) {
        SCOPED_TRACE(c.level);
        controller->currentLevel = c.level;
        // Pools of earlier rounds stay in the scene, so the checks read only the one made here.
        VX_TrafficPooling_Manager& pool = Pool(2, 3, 4);
        rt.Tick(kDt);
        EXPECT_EQ(pool.lines, c.firstLanes ? laneSetA : laneSetB);
        EXPECT_EQ(static_cast<int>(pool._trafficCars.size()), c.poolSize);
        EXPECT_EQ(pool.minTrafficRange, c.minRange);
    }
}

TEST_F(Traffic, TheTutorialRunHasNoTraffic) {
    controller->playTutorial = true;
    // Each mix holds three copies, so an empty pool can only come from the tutorial flag, whatever
    // the level.
    VX_TrafficPooling_Manager& pool = Pool(3, 3, 3);
    rt.Tick(kDt);
    EXPECT_TRUE(pool._trafficCars.empty());
}

TEST_F(Traffic, EveryVehicleIsPutDownOnceTheCameraIsPastFifteen) {
    controller->currentLevel = 1;
    VX_TrafficPooling_Manager& pool = Pool(6, 1, 1);
    rt.Tick(kDt);
    controller->gameStarted = true;
    MoveCamera(15.0f);  // not beyond 15 yet: every vehicle waits at the origin, hidden
    ASSERT_EQ(pool._trafficCars.size(), 6u);
    for (const auto& car : pool._trafficCars) {
        EXPECT_FALSE(car->gameObject().activeSelf());
        EXPECT_EQ(car->transform().position(), engine::Vector3(0.0f));
    }
    EXPECT_EQ(controller->trafficSpawned.size(), 6u);  // the first live frame lists them all

    // The camera is now half a unit beyond the limit of 15. With the level 1 minimum of 20,
    // vehicles may land from z = 35.5 up to, but not including, 265.5.
    MoveCamera(15.5f);
    int shown = 0;
    for (const auto& car : pool._trafficCars) {
        const engine::Vector3 p = car->transform().position();
        EXPECT_GE(p.z, 15.5f + 20.0f);
        EXPECT_LT(p.z, 15.5f + 250.0f);
        EXPECT_FLOAT_EQ(p.x, laneSetA[static_cast<size_t>(car->currentLine)]->position().x);
        shown += car->gameObject().activeSelf() ? 1 : 0;
    }
    // The draw may put vehicles on top of each other, and those stay hidden, so only one visible
    // vehicle is certain.
    EXPECT_GE(shown, 1);
    // Putting vehicles down again must not list them a second time.
    EXPECT_EQ(controller->trafficSpawned.size(), 6u);
}

TEST_F(Traffic, InTwoWayTheLeftHalfAndTheCentreLaneComeTowardsThePlayer) {
    controller->currentLevel = 5;  // lanes at -3.5, 0 and 3.5
    VX_TrafficPooling_Manager& pool = Pool(1, 1, 12);
    rt.Tick(kDt);
    for (Mode mode : {Mode::TwoWay, Mode::OneWay}) {
        SCOPED_TRACE(static_cast<int>(mode));
        controller->mode = mode;
        // ReAlignCar is called directly, so neither a started game nor a camera move is needed.
        // Each vehicle is judged by the lane it drew, so any spread over the lanes passes.
        for (const auto& car : pool._trafficCars) {
            pool.ReAlignCar(*car);
            const float x = car->transform().position().x;
            const float yaw = engine::Quat::ToEuler(car->transform().rotation()).y;
            // The centre lane counts as oncoming, hence x <= 0: in two-way mode the lanes at -3.5
            // and 0 are turned by 180 degrees and the one at 3.5 is not.
            const bool oncoming = mode == Mode::TwoWay && x <= 0.0f;
            EXPECT_NEAR(yaw, oncoming ? 180.0f : 0.0f, 0.01f) << "x = " << x;
        }
    }
}

TEST_F(Traffic, AVehiclePutDownOnAnotherHidesUntilItsSpotIsPassed) {
    controller->currentLevel = 5;
    VX_TrafficPooling_Manager& pool = Pool(1, 1, 2);
    // One lane and a range with a single whole number leave no choice, so both vehicles draw the
    // same spot: 16 + 100 = 116.
    pool.linesForOtherLevels = {laneSetB[1]};
    pool.minRangeForOtherLevels = 100;
    pool.maxTrafficRange = 101;  // always 100 units ahead
    rt.Tick(kDt);
    controller->gameStarted = true;
    MoveCamera(16.0f);
    VX_TrafficCar_Handler& first = *pool._trafficCars[0];
    VX_TrafficCar_Handler& second = *pool._trafficCars[1];
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(second.transform().position().z, 116.0f);

    // With the first vehicle gone, overlap no longer explains why the second stays hidden. What
    // remains is the distance the camera has passed the spot.
    first.transform().SetPosition({0.0f, 0.0f, 300.0f});  // drove on
    MoveCamera(130.0f);                                   // 14 units past the spot
    EXPECT_FALSE(second.gameObject().activeSelf());
    // The camera is now 131.5 - 116 = 15.5 past the spot, beyond the limit of 15, so the vehicle
    // is put down anew at 131.5 + 100 = 231.5 and shown.
    MoveCamera(131.5f);
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(second.transform().position().z, 231.5f);
}

TEST_F(Traffic, TheLookAheadBoxReachesThreeLengthsBeyondTheNose) {
    VX_TrafficCar_Handler& car = Car({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(car.triggerCollider);
    // The box starts at the tail, -2.25, and ends at 2.25 + 13.5 = 15.75, so it also covers the
    // vehicle itself. Its width of 3 is one and a half times that of the body.
    const engine::Bounds b = car.triggerCollider->bounds();
    EXPECT_NEAR(b.size().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.min().z, -2.25f, 1e-4f);
    EXPECT_NEAR(b.max().z, 2.25f + 3.0f * 4.5f, 1e-4f);
    EXPECT_EQ(car.triggerCollider->gameObject().layer(), kVolumeLayer);
    EXPECT_EQ(car.gameObject().layer(), kTrafficLayer);
    EXPECT_EQ(car.transform().Find("Body")->gameObject().layer(), kTrafficLayer);
}

TEST_F(Traffic, DesiredSpeedFollowsTheDistanceToTheVehicleInFront) {
    VX_TrafficCar_Handler& car = Car({1.75f, 0.0f, 0.0f});
    car.currentLine = 2;
    car.OnReAligned();
    // Set after OnReAligned, so the expected speeds rest on 10 whatever the reset did.
    car.maximumSpeed = 10.0f;
    struct Case {
        float distance;
        float speed;
    };
    // The speeds fit a straight line from 0 at distance 10 to the maximum at 60, held at both
    // ends: 35 gives 10 * 25 / 50 = 5, and 50 gives 8. Braking starts strictly below 50, so at
    // exactly 50 the vehicle is slower but not braking.
    for (const Case& c : {Case{35.0f, 5.0f}, Case{10.0f, 0.0f}, Case{5.0f, 0.0f},
                          Case{60.0f, 10.0f}, Case{50.0f, 8.0f}}) {
        car.distance = c.distance;
        rt.Tick(kDt);
        EXPECT_NEAR(car.desiredSpeed, c.speed, 1e-4f) << c.distance;
        EXPECT_EQ(car.brakingOn, c.distance < 50.0f);
    }
    // A vehicle 12 units ahead in the same lane is seen through the look-ahead box.
    VX_TrafficCar_Handler& ahead = Car({1.75f, 0.0f, 12.0f});
    ahead.OnReAligned();
    // Starting from 50 means that a reading near 12 can only come from the look-ahead box. The
    // line above then gives 10 * 2 / 50 = 0.4, which is below 1.
    car.distance = 50.0f;
    Steps(2);
    EXPECT_NEAR(car.distance, 12.0f, 0.5f);
    EXPECT_LT(car.desiredSpeed, 1.0f);
}

TEST_F(Traffic, ALaneChangeAtAnOuterLaneGoesBackToStraight) {
    // An empty pool still supplies the lane markers. Level 1 is set before its first frame, so it
    // takes the four lanes, numbered 0 to 3.
    VX_TrafficPooling_Manager& pool = Pool(0, 0, 0);
    controller->currentLevel = 1;
    rt.Tick(kDt);
    struct Case {
        int lane;
        Lines change;
    };
    for (const Case& c : {Case{0, Lines::Left}, Case{3, Lines::Right}}) {
        // The second vehicle stands at z = 150, far beyond the look-ahead of the first at 0.
        VX_TrafficCar_Handler& car =
            Car({pool.lines[static_cast<size_t>(c.lane)]->position().x, 0.0f, 50.0f * c.lane});
        car.currentLine = c.lane;
        car.changingLines = c.change;
        rt.Tick(kDt);
        EXPECT_EQ(car.changingLines, Lines::Straight);
        EXPECT_EQ(car.currentLine, c.lane);
        EXPECT_EQ(car.signalsOn, Signals::Off);
    }
}

TEST_F(Traffic, ALaneChangeSignalsSteersAndArrivesInTheNextLane) {
    VX_TrafficPooling_Manager& pool = Pool(0, 0, 0);
    controller->currentLevel = 1;
    rt.Tick(kDt);
    VX_TrafficCar_Handler& car = Car({pool.lines[1]->position().x, 0.0f, 0.0f});
    car.OnReAligned();
    // The lane is written after OnReAligned, so the reset cannot replace it.
    car.currentLine = 1;
    car.changingLines = Lines::Left;
    Steps(2);
    EXPECT_EQ(car.signalsOn, Signals::Left);
    EXPECT_NEAR(engine::Quat::Angle(car.steeringAngle, engine::Quat::Euler(0, -5, 0)), 0.0f, 0.01f);
    // The wait has a frame limit, so a change that does not finish fails the test instead of
    // hanging it.
    ASSERT_TRUE(rt.RunUntil([&] { return car.changingLines == Lines::Straight; }, 50 * 30, 50));
    EXPECT_EQ(car.currentLine, 0);
    EXPECT_EQ(car.signalsOn, Signals::Off);
    // The vehicle comes from x = -1.75 towards -5.25, and the change may end up to half a unit
    // short of the marker, at -4.75.
    EXPECT_LE(car.transform().position().x, pool.lines[0]->position().x + 0.5f);
}

TEST_F(Traffic, OnlyACollisionAfterHalfASecondStopsTheVehicleWithHazards) {
    // Two vehicles put down so close that they touch at once keep driving.
    VX_TrafficCar_Handler& a = Car({1.75f, 0.0f, 0.0f});
    // The bodies are 4.5 long and their origins 4 apart, so they overlap by half a unit from the
    // start.
    VX_TrafficCar_Handler& b = Car({1.75f, 0.0f, 4.0f});
    a.OnReAligned();
    b.OnReAligned();
    // Ten steps are 0.2 seconds, well inside the protected half second. The twenty that follow
    // bring the total to 0.6.
    Steps(10);
    EXPECT_FALSE(a.immobilized);
    EXPECT_FALSE(b.immobilized);

    Steps(20);  // past the protection
    a.OnCollisionEnter(engine::Collision{});
    EXPECT_TRUE(a.immobilized);
    EXPECT_EQ(a.signalsOn, Signals::All);
    // Being put down again clears the crash, so a pooled vehicle can be reused after a collision.
    a.OnReAligned();
    EXPECT_FALSE(a.immobilized);
    EXPECT_EQ(a.signalsOn, Signals::Off);
}

TEST_F(Traffic, HazardLightsBlinkOncePerSecondOnForTheFirstHalf) {
    VX_TrafficCar_Handler& car = Car({0.0f, 0.0f, 0.0f});
    car.signalsOn = Signals::All;
    car.signalTimer = 0.0f;
    std::vector<float> seen;
    for (int frame = 0; frame < 20; ++frame) {
        rt.Tick(0.1);
        seen.push_back(car.signalLights[2]->intensity);
        for (const auto& lamp : car.signalLights)
            EXPECT_EQ(lamp->intensity, seen.back());
    }
    // The samples fall at 0.1, 0.2 and so on. The fifth lands on 0.5, which already counts as off,
    // so four are lit and six dark. The tenth completes the second and is still dark.
    const std::vector<float> second{1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<float>(seen.begin(), seen.begin() + 10), second);
    EXPECT_EQ(std::vector<float>(seen.begin() + 10, seen.end()), second);

    // An indicator blinks only the lamps on its own side.
    car.signalsOn = Signals::Right;
    // Restarting the timer puts the sample in the lit half, where a dark left lamp can only be due
    // to its side.
    car.signalTimer = 0.0f;
    rt.Tick(0.1);
    EXPECT_EQ(car.signalLights[0]->intensity, 0.0f);
    EXPECT_EQ(car.signalLights[1]->intensity, 1.0f);
    EXPECT_EQ(car.signalLights[2]->intensity, 0.0f);
}

TEST_F(Traffic, HeadlightsShineOnlyAtNightOrInTheRain) {
    struct Case {
        DayOrNight light;
        float head;
        float brake;
    };
    for (const Case& c :
         {Case{DayOrNight::Day, 0.0f, 0.0f}, Case{DayOrNight::Snowy, 0.0f, 0.0f},
          Case{DayOrNight::Night, 1.0f, 0.3f}, Case{DayOrNight::Rainy, 1.0f, 0.3f}}) {
        SCOPED_TRACE(static_cast<int>(c.light));
        controller->dayOrNight = c.light;
        // Spacing the vehicles by 100 keeps each out of the others' look-ahead boxes.
        VX_TrafficCar_Handler& car = Car({0.0f, 0.0f, 100.0f * static_cast<float>(c.light)});
        car.OnReAligned();
        // Two seconds give the lamps time to settle, and the tolerance allows for a small
        // remainder.
        Steps(100);
        EXPECT_NEAR(car.headLights[0]->intensity, c.head, 0.01f);
        EXPECT_NEAR(car.brakeLights[0]->intensity, c.brake, 0.01f);
        // A distance of 30 is below the braking limit of 50, so the lamp rises from its dim or
        // dark level to full.
        car.distance = 30.0f;  // braking glows fully whatever the light
        Steps(100);
        EXPECT_NEAR(car.brakeLights[0]->intensity, 1.0f, 0.01f);
        car.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace game
