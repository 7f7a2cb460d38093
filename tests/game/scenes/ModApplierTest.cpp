// The bikes' upgrades as the game builds its bike templates: the levels felt
// on a flat road, the keys every spawned bike writes, stored values that are
// out of range or unreadable, the wheel swap, the siren and the horn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/GroundCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/scenes/GameplayScene.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"
#include "sdk/vehicle/WheelCollider.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

using sdk::VehiclePhysics;

class ModApplierTest : public HostedSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MakeHost({}));
        auto& ground = engine::GameObject::Create({.name = "Ground", .layer = 10});
        ground.AddComponent<engine::GroundCollider>();
    }
    const Cars& Bike(int i) { return host_->data().playerCars.cars[static_cast<size_t>(i)]; }
    /// A copy of bike `i` on the road, ridden by the player.
    sdk::BikeController& Spawn(int i) {
        sdk::BikeController* bike = VehiclePhysics::Spawn(
            *Bike(i).playerCar, {0.0f, 1.0f, 0.0f}, engine::IdentityRotation(), true, true, true);
        EXPECT_NE(bike, nullptr);
        rt().Tick(1.0 / 60.0);
        return *bike;
    }
    VX_ModApplier& Mods(sdk::BikeController& bike) { return *bike.GetComponent<VX_ModApplier>(); }
    /// The fastest the bike goes on full throttle over `seconds`.
    float TopSpeed(sdk::BikeController& bike, float seconds) {
        host_->vehicle().SetButton(VehiclePhysics::Button::Throttle, true);
        float fastest = 0.0f;
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            rt().Tick(1.0 / 60.0);
            fastest = std::max(fastest, bike.speed);
        }
        host_->vehicle().SetButton(VehiclePhysics::Button::Throttle, false);
        return fastest;
    }
};

TEST_F(ModApplierTest, TheSpeedLevelIsFeltOnTheRoadAndHandlingAndBrakesFollowTheirLevels) {
    const Cars& scooter = Bike(0);
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        PrefKeys::SpeedLevel.SetInt(scooter.vehicleName, level);
        PrefKeys::HandlingLevel.SetInt(scooter.vehicleName, level);
        PrefKeys::BrakeLevel.SetInt(scooter.vehicleName, 5 - level);
        sdk::BikeController& bike = Spawn(0);
        const float wanted = level == 5 ? scooter.maxUpgradeSpeed : scooter.maxSpeed;
        EXPECT_NEAR(TopSpeed(bike, 40.0f), wanted, 1.0f);
        EXPECT_FLOAT_EQ(bike.handling,
                        level == 5 ? scooter.maxUpgradeHandling : scooter.maxHandling);
        EXPECT_FLOAT_EQ(bike.braking, level == 5 ? scooter.maxBraking : scooter.maxUpgradeBrake);
        engine::World::Destroy(bike.gameObject());
        rt().Tick(1.0 / 60.0);
    }
    // Level 2 is two fifths of the way.
    PrefKeys::SpeedLevel.SetInt(scooter.vehicleName, 2);
    sdk::BikeController& bike = Spawn(0);
    EXPECT_FLOAT_EQ(bike.maxSpeed,
                    scooter.maxSpeed + 0.4f * (scooter.maxUpgradeSpeed - scooter.maxSpeed));
}

TEST_F(ModApplierTest, ASpawnedBikeWritesEveryKeyAndABikeNeverSpawnedHasNone) {
    const std::string name = Bike(1).vehicleName;
    for (const BikePrefKey* key : PrefKeys::kAllPerBike)
        EXPECT_FALSE(key->Exists(name)) << key->suffix;
    Spawn(1);
    for (const BikePrefKey* key : {&PrefKeys::SpeedLevel, &PrefKeys::HandlingLevel,
                                   &PrefKeys::BrakeLevel, &PrefKeys::BodyColor, &PrefKeys::Siren,
                                   &PrefKeys::SirenAttached, &PrefKeys::NOS, &PrefKeys::Turbo})
        EXPECT_TRUE(key->Exists(name)) << key->suffix;
    // No wheel was chosen: none is stored, and the bike keeps its own.
    EXPECT_FALSE(PrefKeys::SelectedWheel.Exists(name));
    EXPECT_EQ(PrefKeys::BodyColor.GetColour(name, engine::Color::Black()),
              host_->data().settings.defaultBodyColor);
    EXPECT_FALSE(PrefKeys::Siren.GetFlag(name));
    EXPECT_FALSE(PrefKeys::Owned.Exists(name));  // the garage's key, not the bike's
    EXPECT_FALSE(PrefKeys::SpeedLevel.Exists(Bike(2).vehicleName));
}

TEST_F(ModApplierTest, StoredValuesOutOfRangeOrUnreadableReadAsTheNearestValidOnes) {
    const std::string name = Bike(0).vehicleName;
    const int wheels = host_->data().shop.wheels.count();
    struct Case {
        int stored;
        int level;
        int wheel;
    };
    for (const Case& c : {Case{-3, 0, 0}, Case{9, 5, wheels - 1}, Case{3, 3, 1}}) {
        SCOPED_TRACE(c.stored);
        PrefKeys::SpeedLevel.SetInt(name, c.stored);
        PrefKeys::HandlingLevel.SetInt(name, c.stored);
        PrefKeys::BrakeLevel.SetInt(name, c.stored);
        PrefKeys::SelectedWheel.SetInt(name, c.stored == 9 ? 99 : c.stored == 3 ? 1 : -7);
        sdk::BikeController& bike = Spawn(0);
        VX_ModApplier& mods = Mods(bike);
        EXPECT_EQ(mods.speedLevel, c.level);
        EXPECT_EQ(mods.handlingLevel, c.level);
        EXPECT_EQ(mods.brakeLevel, c.level);
        EXPECT_EQ(mods.wheelIndex, c.wheel);
        // What is written back is the mended value.
        EXPECT_EQ(PrefKeys::SpeedLevel.GetInt(name), c.level);
        EXPECT_EQ(PrefKeys::SelectedWheel.GetInt(name), c.wheel);
        engine::World::Destroy(bike.gameObject());
        rt().Tick(1.0 / 60.0);
    }

    // A paint block that does not decode shows the default colour, with one warning,
    // and the default is what is stored again.
    const engine::Color fallback = host_->data().settings.defaultBodyColor;
    for (const char* broken : {"not base64!", "AAAAgD8=", "BwAAgD8AAAAAAAAAAAAAgD8="}) {
        SCOPED_TRACE(broken);
        engine::Prefs::SetString(PrefKeys::BodyColor.For(name), broken);
        log_.Clear();
        sdk::BikeController& bike = Spawn(0);
        EXPECT_EQ(Mods(bike).bodyColor, fallback);
        EXPECT_EQ(log_.Count("could not be read"), 1);
        EXPECT_EQ(PrefKeys::BodyColor.GetColour(name, engine::Color::Black()), fallback);
        engine::World::Destroy(bike.gameObject());
        rt().Tick(1.0 / 60.0);
    }
}

TEST_F(ModApplierTest, AChosenWheelReplacesTheWheelsAndSetsTheirRadiusFromItsSize) {
    const VX_Wheels& wheels = host_->data().shop.wheels;
    int knobby = -1;
    for (int i = 0; i < wheels.count(); ++i)
        if (wheels.wheels[static_cast<size_t>(i)].name == "KNOBBY") knobby = i;
    ASSERT_GE(knobby, 0);
    sdk::BikeController& stock = Spawn(0);
    std::vector<sdk::WheelCollider*> colliders;
    stock.gameObject().GetComponentsInChildren<sdk::WheelCollider>(colliders, true);
    ASSERT_EQ(colliders.size(), 4u);  // front and rear, in each of the bike's two models
    // The model's own wheel, stretched to the bike's height.
    const BikeModel& model = host_->data().bikeModel;
    EXPECT_NEAR(colliders[0]->radius, model.wheelRadius * Bike(0).look.size.y / model.size.y,
                1e-4f);
    engine::World::Destroy(stock.gameObject());
    rt().Tick(1.0 / 60.0);

    PrefKeys::SelectedWheel.SetInt(Bike(0).vehicleName, knobby);
    sdk::BikeController& bike = Spawn(0);
    colliders.clear();
    bike.gameObject().GetComponentsInChildren<sdk::WheelCollider>(colliders, true);
    ASSERT_EQ(colliders.size(), 4u);
    std::vector<engine::Transform*> own;
    for (sdk::WheelCollider* c : colliders) {
        EXPECT_NEAR(c->radius, 0.36f, 1e-4f);  // the knobby tyre is 0.72 across
        ASSERT_TRUE(c->model);
        EXPECT_EQ(c->model->parent(), &c->transform());
        EXPECT_TRUE(c->model->gameObject().activeSelf());
        // The bike's own wheel waits hidden beside it.
        ASSERT_EQ(c->transform().childCount(), 2);
        for (engine::Transform* child : c->transform().children())
            if (child != c->model.get()) own.push_back(child);
    }
    ASSERT_EQ(own.size(), colliders.size());
    for (const engine::Transform* t : own)
        EXPECT_FALSE(t->gameObject().activeSelf());
    // The model rolls with the bike: a bigger wheel turns less for the same road.
    const float before = colliders[0]->rolled();
    TopSpeed(bike, 0.5f);
    EXPECT_NE(colliders[0]->rolled(), before);

    // The stock entry brings back the bike's own wheels, and their size.
    VX_ModApplier& mods = Mods(bike);
    mods.wheelIndex = host_->data().shop.stockWheel;
    mods.Apply();
    rt().Tick(1.0 / 60.0);
    for (size_t i = 0; i < colliders.size(); ++i) {
        EXPECT_EQ(colliders[i]->model.get(), own[i]);
        EXPECT_TRUE(own[i]->gameObject().activeSelf());
        EXPECT_NEAR(colliders[i]->radius, model.wheelRadius * Bike(0).look.size.y / model.size.y,
                    1e-4f);
        EXPECT_EQ(colliders[i]->transform().childCount(), 1);
    }
}

TEST_F(ModApplierTest, ABoughtSirenIsMadeOnTheBikeAndItsHornPlaysTheSirenWhileAttached) {
    // Without one, nothing is made and the siren cannot be switched on.
    sdk::BikeController& plain = Spawn(0);
    Mods(plain).SetSirenAttached(true);
    EXPECT_FALSE(Mods(plain).isSirenAttached);
    EXPECT_FALSE(Mods(plain).siren);
    engine::World::Destroy(plain.gameObject());
    rt().Tick(1.0 / 60.0);

    const std::string name = Bike(0).vehicleName;
    PrefKeys::Siren.SetFlag(name, true);
    sdk::BikeController& bike = Spawn(0);
    VX_ModApplier& mods = Mods(bike);
    ASSERT_TRUE(mods.siren);
    EXPECT_EQ(mods.siren->transform().parent(), &bike.transform());
    mods.SetSirenAttached(true);
    EXPECT_TRUE(PrefKeys::SirenAttached.GetFlag(name));
    // Applying again makes no second siren.
    mods.Apply();
    int sirens = 0;
    for (engine::Transform* child : bike.transform().children())
        sirens += child->gameObject().name() == "Siren" ? 1 : 0;
    EXPECT_EQ(sirens, 1);
}

TEST_F(ModApplierTest, NitrousAndTurboAreSwitchedOnOnlyWhenBought) {
    const std::string name = Bike(0).vehicleName;
    sdk::BikeController& plain = Spawn(0);
    EXPECT_FALSE(plain.useNOS);
    EXPECT_FALSE(plain.useTurbo);
    engine::World::Destroy(plain.gameObject());
    rt().Tick(1.0 / 60.0);
    PrefKeys::NOS.SetFlag(name, true);
    PrefKeys::Turbo.SetFlag(name, true);
    sdk::BikeController& bike = Spawn(0);
    EXPECT_TRUE(bike.useNOS);
    EXPECT_TRUE(bike.useTurbo);
}

// The run: the horn plays the siren while it is switched on, the horn otherwise;
// the siren's lamps flash while it sounds.
class SirenRideTest : public HostedSceneTest {};

TEST_F(SirenRideTest, TheSirenReplacesTheHornWhileAttached) {
    for (bool attached : {false, true}) {
        SCOPED_TRACE(attached);
        ASSERT_NO_FATAL_FAILURE(MakeHost({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}}));
        PrefKeys::Siren.SetFlag("Bike_Scooter", true);
        PrefKeys::SirenAttached.SetFlag("Bike_Scooter", attached);
        host_->Start(GameplayScene::kBuildIndex);
        rt().Tick(1.0 / 60.0);
        VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(rt().RunUntil([&] { return controller->gameStarted; }, 60 * 10));
        VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
        ASSERT_NE(player, nullptr);
        player->carController->highBeamHeadLightsOn = true;
        rt().RunFrames(5);
        ASSERT_TRUE(player->hornSource);
        EXPECT_TRUE(player->hornSource->isPlaying());
        const GameData& d = host_->data();
        EXPECT_EQ(player->hornSource->clip,
                  attached ? d.settings.sirenAudioClip : d.settings.hornClip);
        // While the siren sounds its lamps flash: the red ones together, then the blue
        // ones, by turns. The horn leaves them all glowing softly.
        const VX_ModApplier* mods = player->GetComponent<VX_ModApplier>();
        ASSERT_TRUE(mods && mods->siren);
        std::vector<engine::MeshRenderer*> parts;
        mods->siren->GetComponentsInChildren<engine::MeshRenderer>(parts, true);
        auto glowing = [&] {
            std::vector<engine::Color> lit;
            for (const engine::MeshRenderer* r : parts) {
                const engine::Color e = r->sharedMaterial->emission;
                if (e.r + e.g + e.b > 0.0f) lit.push_back(r->sharedMaterial->color);
            }
            return lit;
        };
        const size_t lamps = 4;  // red and blue over the tail and on the fairing
        std::vector<engine::Color> seen;
        int changes = 0;
        const int frames = static_cast<int>(d.shop.sirenFlash.seconds * 60.0f * 5.0f);
        for (int f = 0; f < frames; ++f) {
            rt().Tick(1.0 / 60.0);
            const std::vector<engine::Color> lit = glowing();
            if (!attached) {
                ASSERT_EQ(lit.size(), lamps);
                continue;
            }
            ASSERT_EQ(lit.size(), lamps / 2) << "frame " << f;
            EXPECT_EQ(lit[0], lit[1]) << "frame " << f;  // one colour at a time
            if (!seen.empty() && !(seen.back() == lit[0])) ++changes;
            if (seen.empty() || !(seen.back() == lit[0])) seen.push_back(lit[0]);
        }
        if (attached) {
            ASSERT_GE(seen.size(), 2u);
            EXPECT_FALSE(seen[0] == seen[1]);
            EXPECT_GE(changes, 3);
        }
        player->carController->highBeamHeadLightsOn = false;
        rt().RunFrames(5);
        EXPECT_FALSE(player->hornSource->isPlaying());
        EXPECT_EQ(glowing().size(), lamps);
        host_.reset();
    }
}

}  // namespace
}  // namespace game
