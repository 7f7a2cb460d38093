#include "game/scenes/ScenePrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/scenes/HighwayPrefabs.h"
#include "game/scenes/RideAreas.h"
#include "game/scenes/SceneLooks.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/FirstPersonViewpoint.h"

namespace game {
namespace {

engine::GameObject& Part(const char* name, engine::Transform& parent, engine::Vector3 position,
                         int layer, bool active = true) {
    return engine::GameObject::Create(
        {.name = name, .parent = &parent, .layer = layer, .active = active, .position = position});
}

void AddBox(engine::GameObject& go, engine::Vector3 size, engine::Color color) {
    go.transform().SetLocalScale(size);
    SceneLooks::Show(go, SceneLooks::Shape::Box, color);
}

// The bike: its root carries the body, the bike controller and the run state; the
// children are the centre of mass, the rider's viewpoint, the two models, the lamps,
// the hands and the speedometer needle.
engine::GameObject& BuildBike(const GameData& data, const Cars& car, engine::Transform* parent) {
    const int layer = data.layers.Find("Player");
    const engine::Vector3 size = car.look.size;
    engine::GameObject& root = engine::GameObject::Create({.name = car.vehicleName,
                                                           .parent = parent,
                                                           .tag = "Player",
                                                           .layer = layer < 0 ? 0 : layer});
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<engine::BoxCollider>(size);
    auto& controller = root.AddComponent<sdk::BikeController>();
    controller.SetPerformance(car.maxSpeed, car.maxHandling, car.maxBraking);

    engine::Transform& t = root.transform();
    Part("COM", t, {0.0f, -0.1f * size.y, 0.0f}, root.layer());
    Part("Viewpoint", t, {0.0f, 0.55f * size.y, -0.05f * size.z}, root.layer())
        .AddComponent<sdk::FirstPersonViewpoint>();
    engine::GameObject& normal = Part("BikeNormal", t, {0.0f, 0.0f, 0.0f}, root.layer());
    AddBox(Part("Body", normal.transform(), {0.0f, 0.0f, 0.0f}, root.layer()),
           {size.x * 0.6f, size.y * 0.5f, size.z}, car.look.bodyColor);
    AddBox(
        Part("Handlebar", normal.transform(), {0.0f, 0.35f * size.y, 0.3f * size.z}, root.layer()),
        {size.x, 0.05f, 0.05f}, car.look.trimColor);
    engine::GameObject& animated = Part("BikeAnimated", t, {0.0f, 0.0f, 0.0f}, root.layer(), false);
    AddBox(Part("Body", animated.transform(), {0.0f, 0.0f, 0.0f}, root.layer()),
           {size.x * 0.6f, size.y * 0.5f, size.z}, car.look.bodyColor);
    engine::GameObject& day = Part("DaySpotLight", t, {0.0f, 0.1f, 0.5f * size.z}, root.layer());
    SceneLooks::Lamp(day, 0.6f, 30.0f);
    engine::GameObject& night =
        Part("NightSpotLight", t, {0.0f, 0.1f, 0.5f * size.z}, root.layer(), false);
    SceneLooks::Lamp(night, 2.0f, 60.0f);
    engine::GameObject& hands =
        Part("PlayerHands", t, {0.0f, 0.4f * size.y, 0.25f * size.z}, root.layer(), false);
    AddBox(Part("Hands", hands.transform(), {0.0f, 0.0f, 0.0f}, root.layer()),
           {size.x * 0.9f, 0.08f, 0.12f}, car.look.trimColor);
    engine::GameObject& needle =
        Part("SpeedMeterNeedle", t, {0.0f, 0.45f * size.y, 0.2f * size.z}, root.layer());
    AddBox(needle, {0.01f, 0.08f, 0.005f}, engine::Color::Red());

    auto& player = root.AddComponent<VX_PlayerHandler>();
    player.coinValue = car.look.coinValue;
    for (size_t i = 0; i < player.time.size(); ++i)
        player.time[i] = data.levels.levels[i].timeAttack;
    player.bikeNormal = normal;
    player.bikeAnimated = animated;
    player.daySpotLight = day;
    player.nightSpotLight = night;
    player.playerHands = hands;
    player.speedMeterNeedle = needle;
    HighwayPrefabs::AddBikeExtras(data, root);
    RideAreas::AddRiderPose(data, root);
    return root;
}

engine::GameObject& BuildExplosion(const ExplosionLook& look, engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create({.name = "Explosion", .parent = parent});
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.duration = look.lifetime;
    particles.emissionRate = 0.0f;
    particles.burstCount = look.particles;
    particles.maxParticles = look.particles;
    particles.startLifetime = look.lifetime;
    particles.startSpeed = look.speed;
    particles.startSize = 0.6f;
    particles.endSizeScale = 2.0f;
    particles.startColor = look.color;
    particles.endColor = look.color.WithAlpha(0.0f);
    particles.shape = engine::ParticleShape::Sphere;
    particles.shapeRadius = 0.5f;
    particles.simulationSpace = engine::ParticleSpace::World;
    particles.additive = true;
    if (look.removeAfter > 0.0f) engine::World::Destroy(root, look.removeAfter);
    return root;
}

}  // namespace

ScenePrefabs::ScenePrefabs(GameData& data) {
    const GameData* d = &data;
    for (size_t i = 0; i < data.playerCars.cars.size(); ++i) {
        Cars& car = data.playerCars.cars[i];
        bikes_.push_back(std::make_unique<engine::Prefab>(
            car.vehicleName, [d, i](engine::Transform* parent) -> engine::GameObject& {
                return BuildBike(*d, d->playerCars.cars[i], parent);
            }));
        car.playerCar = bikes_.back().get();
        if (car.vehicleName == data.playerCars.bombedVehicleName) {
            data.playerCars.bombedVehicleForBombMode = car.playerCar;
        }
    }
    const ExplosionLook look = data.gameplay.explosion;
    explosion_ = std::make_unique<engine::Prefab>(
        "Explosion", [look](engine::Transform* parent) -> engine::GameObject& {
            return BuildExplosion(look, parent);
        });
    data.settings.explosionEffect = explosion_.get();
    highway_ = std::make_unique<HighwayPrefabs>(data);
}

ScenePrefabs::~ScenePrefabs() = default;

}  // namespace game
