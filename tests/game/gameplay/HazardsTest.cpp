// The small hazard, pickup and helper components on hand-built objects: the
// audio-source factory, the bomb, the road barrier, the coin spin, the headlight
// pool and flare, and the drop-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/CoinsTriggerHandler.h"
#include "game/gameplay/DisableHandler.h"
#include "game/gameplay/VX_BarrierCollisionProtectorScript.h"
#include "game/gameplay/VX_BombScript.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_HeadlightProjectorScript.h"
#include "game/gameplay/VX_LensFlare_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {
namespace {

// The services the components need, built in the order they are declared and destroyed in reverse.
// `dir` has to come before `store`, which opens on it, and the log sink outlives everything after
// it.
class Hazards : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("lanesplit-hazards-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The comma expression first deletes what an earlier run of the same test left, then passes
    // `dir` on, so the store starts without old preferences.
    engine::PreferenceStore store{(std::filesystem::remove_all(dir), dir)};
    // Default-built, not loaded from the asset files, so these tests don't depend on the shipped
    // values.
    GameData data;
    engine::Runtime rt;
    engine::PhysicsWorld physics;
    engine::TweenSystem tweens;

    // Stores the preferences first and adds the component after, so the controller finds them from
    // its start. Each call creates a further controller and leaves the earlier ones in the scene.
    VX_GamePlay_Handler& Controller(int mode) {
        engine::Prefs::SetInt("TutorialPlayed", 1);
        engine::Prefs::SetInt("ControllerChooiceGiven", 1);
        engine::Prefs::SetInt("SelectedModeIndex", mode);
        return engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
    }
    // Advances n frames of 0.02 s each, so 50 steps make one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            rt.Tick(0.02);
    }
};

TEST_F(Hazards, SourcesShareOneHolderAndAreFlatOnlyWithBothDistancesZero) {
    // Placed away from the origin, so that a source left at the origin would show.
    engine::GameObject& car = engine::GameObject::Create({.name = "Car", .position = {3, 0, 9}});
    engine::AudioSource* flat = VX_CreateAudioSourceScript::NewAudioSource(
        car, "Flat", 0.0f, 0.0f, 0.5f, nullptr, false, false, false);
    engine::AudioSource* placed = VX_CreateAudioSourceScript::NewAudioSource(
        car, "Placed", 0.0f, 5.0f, 1.0f, nullptr, true, false, false);
    // Blend 0 is flat sound and 1 is fully positioned. Distances 0 and 0 give the flat source; 0
    // and 5 give the placed one, so a single non-zero distance is enough.
    EXPECT_EQ(flat->spatialBlend, 0.0f);
    EXPECT_EQ(placed->spatialBlend, 1.0f);
    EXPECT_EQ(placed->transform().position(), engine::Vector3(3, 0, 9));
    // Both calls put their source under one holder. This must hold before GetChild(0) is used.
    ASSERT_EQ(car.transform().childCount(), 1);
    engine::Transform* holder = car.transform().GetChild(0);
    EXPECT_EQ(holder->gameObject().name(), "All Audio Sources");
    EXPECT_EQ(holder->childCount(), 2);

    // Unlike the first two sources, this one has its last two flags set. All three lack a clip,
    // but only this one goes away.
    VX_CreateAudioSourceScript::NewAudioSource(car, "Once", 1.0f, 2.0f, 1.0f, nullptr, false, true,
                                               true);
    EXPECT_EQ(holder->childCount(), 3);
    rt.Tick(0.02);  // no clip: gone at the end of the frame
    EXPECT_EQ(holder->childCount(), 2);
}

TEST_F(Hazards, TheBombTicksThreeTimesASecondAtHalfHealthAndHidesOutsideBombMode) {
    // Mode 3 is the bomb mode here; mode 0, used at the end, isn't.
    Controller(3);
    engine::GameObject& bike = engine::GameObject::Create("Bike");
    auto& player = bike.AddComponent<VX_PlayerHandler>();  // no dashboard: it stays idle
    // The bomb hangs under the bike and the light under the bomb. The test hands neither the
    // player nor the light to the script, which has to find them through this hierarchy.
    engine::GameObject& bombObject = engine::GameObject::Create("Bomb", &bike.transform());
    engine::GameObject::Create("Light", &bombObject.transform()).AddComponent<engine::Light>();
    auto& bomb = bombObject.AddComponent<VX_BombScript>();
    rt.Tick(0.02);
    ASSERT_TRUE(bombObject.activeSelf());
    // Never assigned by the test, so a set light shows that the script found its own.
    ASSERT_TRUE(bomb.bombLight);
    EXPECT_EQ(bomb.bombLight->intensity, 0.0f);
    EXPECT_EQ(bomb.bombTimerAudioSource->spatialBlend, 0.0f);

    // A full second passes without the timer moving, because bombTriggered is still false.
    Steps(50);  // not armed yet
    EXPECT_EQ(bomb.signalTimer, 0.0f);
    player.bombTriggered = true;
    player.bombHealth = 50.0f;
    int ticks = 0;
    float peak = 0.0f;
    for (int i = 0; i < 500; ++i) {  // ten seconds
        const float before = bomb.signalTimer;
        rt.Tick(0.02);
        // The timer climbs between ticks and drops back at each one, so a value lower than the
        // frame before marks one tick.
        if (bomb.signalTimer < before) ++ticks;
        // The light changes within each tick, so its brightest value over the whole run is kept
        // rather than one sample.
        peak = std::max(peak, bomb.bombLight->intensity);
    }
    // Three a second over ten seconds is 30 ticks, and the tolerance admits 29 to 31. A third of a
    // second is about 16.7 steps, so the rate can't come out exact.
    EXPECT_NEAR(ticks / 10.0, 3.0, 0.15);  // a tick lands on a whole fixed step
    EXPECT_GT(peak, 0.9f);

    Controller(0);
    engine::GameObject& other = engine::GameObject::Create("Bike2");
    // This bomb has neither a light nor a player above it; outside bomb mode it must hide without
    // needing them.
    engine::GameObject& oneWayBomb = engine::GameObject::Create("Bomb", &other.transform());
    oneWayBomb.AddComponent<VX_BombScript>();
    rt.Tick(0.02);
    EXPECT_FALSE(oneWayBomb.activeSelf());
}

TEST_F(Hazards, TheRightBarrierPushesTheBikeTowardsMinusXAndSetsItUpright) {
    engine::GameObject& barrier =
        engine::GameObject::Create({.name = "Barrier", .position = {8.0f, 1.0f, 0.0f}});
    barrier.AddComponent<engine::BoxCollider>(engine::Vector3(2.0f, 4.0f, 60.0f),
                                              engine::Vector3(0.0f), true);
    auto& protector = barrier.AddComponent<VX_BarrierCollisionProtectorScript>();
    protector.collisionSide = VX_BarrierCollisionProtectorScript::CollisionSide::Right;

    // The centres are only 0.4 apart in x, so the boxes overlap from the first step. The yaw of 30
    // and roll of 10 give the barrier something to set upright.
    engine::GameObject& bike =
        engine::GameObject::Create({.name = "Bike",
                                    .tag = "Player",
                                    .position = {7.6f, 1.0f, 0.0f},
                                    .rotation = engine::Quat::Euler(0.0f, 30.0f, 10.0f)});
    auto& body = bike.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    bike.AddComponent<engine::BoxCollider>(engine::Vector3(0.6f, 1.0f, 2.0f));
    // The speed has a part into the barrier, x 6, and a part along it, z 20. Only the first may be
    // taken away.
    body.SetVelocity({6.0f, 0.0f, 20.0f});
    body.SetAngularVelocity({0.5f, 1.0f, 2.0f});
    protector.playerRigid = body;  // the bike controller would name its body on first contact

    Steps(1);
    // One step is enough to stop or reverse the movement into the barrier, while the forward speed
    // stays within 0.5 of 20.
    EXPECT_LE(body.velocity().x, 0.0f);
    EXPECT_NEAR(body.velocity().z, 20.0f, 0.5f);
    EXPECT_EQ(body.angularVelocity().y, 0.0f);
    EXPECT_EQ(body.angularVelocity().z, 0.0f);
    // The angle to the identity rotation covers all axes at once, so both the yaw and the roll
    // must be gone.
    EXPECT_NEAR(engine::Quat::Angle(bike.transform().rotation(), engine::IdentityRotation()), 0.0f,
                0.01f);
    const float x = bike.transform().position().x;
    // The push has to move the bike as well as stop it: after five more steps it is further
    // towards minus x.
    Steps(5);
    EXPECT_LT(bike.transform().position().x, x);

    // Something that is not the player is left alone.
    engine::GameObject& box = engine::GameObject::Create({.name = "Box", .position = {8, 1, 5}});
    // The box overlaps the same barrier but has no Player tag. At z 5 it is also clear of the
    // bike, which has covered only about 2.8 units by the end of the seventh step.
    auto& boxBody = box.AddComponent<engine::Rigidbody>();
    boxBody.SetUseGravity(false);
    box.AddComponent<engine::BoxCollider>(engine::Vector3(0.5f));
    boxBody.SetVelocity({3.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(boxBody.velocity().x, 3.0f, 0.01f);
}

TEST_F(Hazards, ACoinSpinsAboutItsPivot) {
    engine::GameObject& coin = engine::GameObject::Create({.name = "Coin", .position = {1, 1, 0}});
    auto& spin = coin.AddComponent<CoinsTriggerHandler>();
    // With its own transform as the pivot the coin turns on the spot, so its position must not
    // change.
    spin.centerPoint = coin.transform();
    spin.rotationSpeed = 90.0f;
    // Sixty frames are one second, so 90 degrees a second ends at a yaw of 90.
    rt.RunFrames(60);
    EXPECT_EQ(CoinsTriggerHandler::instance.get(), &spin);
    EXPECT_EQ(coin.transform().position(), engine::Vector3(1, 1, 0));
    EXPECT_NEAR(engine::Quat::ToEuler(coin.transform().rotation()).y, 90.0f, 0.1f);
}

TEST_F(Hazards, TheHeadlightPoolIsFiveTimesDimmerByDayAndFollowsItsLamp) {
    VX_GamePlay_Handler& controller = Controller(0);
    engine::GameObject& lamp = engine::GameObject::Create("Lamp");
    auto& light = lamp.AddComponent<engine::Light>();
    light.color = {1.0f, 0.8f, 0.6f, 1.0f};
    light.intensity = 2.0f;
    light.range = 125.0f;
    // The pool and the flare are children of the lamp, and that is their only link to its light:
    // the test passes them no reference.
    engine::GameObject& pool = engine::GameObject::Create("Pool", &lamp.transform());
    auto& projector = pool.AddComponent<engine::Projector>();
    pool.AddComponent<VX_HeadlightProjectorScript>();
    engine::GameObject& flareObject = engine::GameObject::Create("Flare", &lamp.transform());
    auto& flare = flareObject.AddComponent<engine::LensFlare>();
    flareObject.AddComponent<VX_LensFlare_Handler>();

    controller.dayOrNight = VX_GamePlay_Handler::DayOrNight::Day;
    rt.Tick(0.02);
    const float day = projector.material->color.r;
    // Red 1.0 times intensity 2.0 times the day factor 0.05 gives 0.1. In the loop below the same
    // lamp must give 0.5.
    EXPECT_NEAR(day, 2.0f * 0.05f, 1e-5f);
    EXPECT_NEAR(projector.farClipPlane, 25.0f, 1e-4f);  // range 125: halfway
    EXPECT_NEAR(projector.fieldOfView, 35.0f, 1e-4f);
    EXPECT_EQ(flare.color, light.color);
    // The flare takes the light's colour unchanged, and its brightness is the intensity divided by
    // 15.
    EXPECT_NEAR(flare.brightness, 2.0f / 15.0f, 1e-6f);
    // Rain and snow count as dark, just like night.
    for (auto lighting :
         {VX_GamePlay_Handler::DayOrNight::Night, VX_GamePlay_Handler::DayOrNight::Rainy,
          VX_GamePlay_Handler::DayOrNight::Snowy}) {
        // The lighting changes while the scene runs, so the script has to read it again on a later
        // frame, not just at its start.
        controller.dayOrNight = lighting;
        rt.Tick(0.02);
        EXPECT_NEAR(projector.material->color.r, day * 5.0f, 1e-5f);
    }
    // Switching the lamp off must disable the projector itself, not merely darken its colour.
    light.SetEnabled(false);
    rt.Tick(0.02);
    EXPECT_FALSE(projector.enabled());
}

TEST_F(Hazards, ADroppedObjectFallsIntoPlaceAndHidesAfterItsLifetime) {
    engine::GameObject& parent = engine::GameObject::Create({.name = "P", .position = {0, 0, 50}});
    // Created inactive so that the target and lifetime are set before the drop begins; it starts
    // on activation.
    engine::GameObject& sign = engine::GameObject::Create(
        {.name = "Sign", .parent = &parent.transform(), .active = false});
    auto& drop = sign.AddComponent<DisableHandler>();
    drop.pos = {0.0f, 2.0f, 0.0f};
    drop.lifeTime = 1.5f;
    sign.SetActive(true);
    // Activation alone lifts the sign to y 1000, before any frame has run.
    EXPECT_FLOAT_EQ(sign.transform().position().y, 1000.0f);
    rt.RunFrames(36);  // 0.6 s
    // `pos` is local to the parent, so the height is checked in local space.
    EXPECT_NEAR(sign.transform().localPosition().y, 2.0f, 1e-4f);
    EXPECT_TRUE(sign.activeSelf());
    // That makes 96 frames since activation, just past the 1.5 s lifetime.
    rt.RunFrames(60);  // 1.6 s in
    EXPECT_FALSE(sign.activeSelf());
}

}  // namespace
}  // namespace game
