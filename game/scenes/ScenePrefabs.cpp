#include "game/scenes/ScenePrefabs.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/BikeModelMotion.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/scenes/HighwayPrefabs.h"
#include "game/scenes/RewardPanels.h"
#include "game/scenes/RideAreas.h"
#include "game/scenes/SceneLooks.h"
#include "game/scenes/ShopPrefabs.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/BikeEngineSound.h"
#include "sdk/vehicle/FirstPersonViewpoint.h"
#include "sdk/vehicle/WheelCollider.h"

namespace game {
namespace {

engine::GameObject& Part(const char* name, engine::Transform& parent, engine::Vector3 position,
                         int layer, bool active = true) {
    return engine::GameObject::Create(
        {.name = name, .parent = &parent, .layer = layer, .active = active, .position = position});
}

// The shapes of a cockpit or model group as children of `parent`, in the bike's own
// colours where they are painted, their places stretched by `stretch` (a model
// given for another bike's size); each one's renderer goes to `renderers` if given.
void CockpitParts(engine::GameObject& parent, const BikeCockpitParts& parts, const Cars& car,
                  engine::Vector3 stretch = engine::Vector3(1.0f),
                  std::vector<engine::Ref<engine::MeshRenderer>>* renderers = nullptr) {
    SceneLooks::Parts(parent, parts, car.look.bodyColor, car.look.trimColor, stretch, renderers);
}

// The bike as others see it, under `model` (whose origin is the middle of the bike's
// box): body, wheels and rider, stretched to this bike's size, and what brings it to
// life. The wheels and the tumble are the model's own; the crash effects are shared.
void BuildModel(const GameData& data, const Cars& car, engine::GameObject& model,
                const std::vector<engine::Ref<engine::ParticleSystem>>& crashEffects) {
    const BikeModel& m = data.bikeModel;
    const engine::Vector3 size = car.look.size;
    const engine::Vector3 stretch = size / m.size;
    engine::GameObject& shape =
        Part("Model", model.transform(), {0.0f, -0.5f * size.y, 0.0f}, model.layer());
    CockpitParts(shape, m.body, car, stretch);
    // What sets this bike's shape apart, placed from the middle of its box.
    if (!car.look.parts.empty())
        CockpitParts(Part("Shape", model.transform(), engine::Vector3(0.0f), model.layer()),
                     car.look.parts, car);
    auto& motion = model.AddComponent<BikeModelMotion>();
    // Each wheel rolls on its wheel collider, whose model the garage's wheels replace.
    for (const auto& [name, at] :
         {std::pair{"FrontWheel", m.frontWheelAt}, std::pair{"RearWheel", m.rearWheelAt}}) {
        engine::GameObject& wheel = Part(name, shape.transform(), at * stretch, model.layer());
        engine::GameObject& rolls =
            Part("WheelModel", wheel.transform(), engine::Vector3(0.0f), model.layer());
        CockpitParts(rolls, m.wheel, car);
        auto& collider = wheel.AddComponent<sdk::WheelCollider>();
        collider.model = rolls.transform();
        collider.radius = m.wheelRadius * stretch.y;
    }
    CockpitParts(Part("RiderLegs", shape.transform(), engine::Vector3(0.0f), model.layer()),
                 m.riderLegs, car, stretch);
    CockpitParts(Part("RiderUpper", shape.transform(), engine::Vector3(0.0f), model.layer()),
                 m.riderUpper, car, stretch, &motion.upperBody);
    motion.crashEffects = crashEffects;
    motion.throwUp = m.throwUp;
    motion.spin = m.spin;
    motion.throwOn = m.throwOn;
}

// A ball of particles thrown out at once, fading out as they go.
void OneBurst(engine::ParticleSystem& p, int count, float lifetime, float speed, float size,
              engine::Color color) {
    p.looping = false;
    p.duration = lifetime;
    p.emissionRate = 0.0f;
    p.burstCount = count;
    p.maxParticles = count;
    p.startLifetime = lifetime;
    p.startSpeed = speed;
    p.startSize = size;
    p.startColor = color;
    p.endColor = color.WithAlpha(0.0f);
    p.shape = engine::ParticleShape::Sphere;
    p.simulationSpace = engine::ParticleSpace::World;
}

// A burst of particles a crash throws from the bike, waiting to be played.
engine::ParticleSystem& CrashBurst(const char* name, const BikeModel::Burst& b,
                                   engine::Transform& bike, float groundY) {
    engine::GameObject& go =
        Part(name, bike, {0.0f, groundY + 0.3f, 0.4f}, bike.gameObject().layer());
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    OneBurst(p, b.count, b.lifetime, b.speed, b.size, b.color);
    p.endSizeScale = 0.5f;
    p.shapeRadius = 0.3f;
    p.gravity = {0.0f, -9.81f, 0.0f};
    p.additive = b.additive;
    if (b.additive) {
        p.renderMode = engine::ParticleRenderMode::Stretched;
        p.lengthScale = 0.03f;
    }
    return p;
}

// The bike's front as its rider sees it, ahead of the rider's eyes (`eye`, in the
// bike's space): the fairing, the handlebar with the hands on its
// grips and the speedometer. The riding model's handlebar is the one the rider
// pose turns, and its hands and needle are the ones the run state shows and turns.
struct Front {
    engine::GameObject* handlebar = nullptr;
    engine::GameObject* hands = nullptr;
    engine::GameObject* needle = nullptr;
};
Front BuildFront(const BikeCockpit& cockpit, const Cars& car, engine::GameObject& model,
                 engine::Vector3 eye, bool riding) {
    engine::Transform& m = model.transform();
    CockpitParts(Part("Fairing", m, eye, model.layer()), cockpit.fairing, car);

    Front front;
    engine::GameObject& bar =
        Part(riding ? "Handlebar" : "StillHandlebar", m, eye + cockpit.handlebarAt, model.layer());
    CockpitParts(bar, cockpit.handlebar, car);
    front.handlebar = &bar;
    engine::GameObject& hands = Part(riding ? "PlayerHands" : "StillHands", bar.transform(),
                                     engine::Vector3(0.0f), model.layer(), !riding);
    CockpitParts(Part("Hands", hands.transform(), engine::Vector3(0.0f), model.layer()),
                 cockpit.hands, car);
    front.hands = &hands;

    engine::GameObject& dial = engine::GameObject::Create(
        {.name = "Speedometer",
         .parent = &m,
         .layer = model.layer(),
         .position = eye + cockpit.speedometerAt,
         .rotation = engine::Quat::Euler(cockpit.speedometerTilt, 0.0f, 0.0f)});
    CockpitParts(dial, cockpit.speedometer, car);
    if (riding) {
        engine::GameObject& needle = engine::GameObject::Create(
            {.name = "SpeedMeterNeedle", .parent = &dial.transform(), .layer = model.layer()});
        CockpitParts(needle, cockpit.needle, car);
        front.needle = &needle;
    }
    return front;
}

// The bike: its root carries the body, the bike controller and the run state; the
// children are the centre of mass, the rider's viewpoint, the two models (each with
// the bike's front as its rider sees it) and the lamps.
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
    auto& sound = root.AddComponent<sdk::BikeEngineSound>();
    sound.engineClip = data.ride.sound.bikeEngine;
    sound.windClip = data.ride.sound.wind;
    sound.tyreClip = data.ride.sound.tyres;

    engine::Transform& t = root.transform();
    const engine::Vector3 eye{0.0f, 0.55f * size.y, -0.05f * size.z};
    Part("COM", t, {0.0f, -0.1f * size.y, 0.0f}, root.layer());
    engine::GameObject& eyesMarker = Part("Viewpoint", t, eye, root.layer());
    eyesMarker.AddComponent<sdk::FirstPersonViewpoint>();
    const std::vector<engine::Ref<engine::ParticleSystem>> crashEffects = {
        CrashBurst("CrashSparks", data.bikeModel.sparks, t, -0.5f * size.y),
        CrashBurst("CrashDebris", data.bikeModel.debris, t, -0.5f * size.y)};
    engine::GameObject& normal = Part("BikeNormal", t, {0.0f, 0.0f, 0.0f}, root.layer());
    const Front front = BuildFront(data.cockpit, car, normal, eye, /*riding=*/true);
    BuildModel(data, car, normal, crashEffects);
    normal.GetComponent<BikeModelMotion>()->eyes = eyesMarker.transform();
    engine::GameObject& animated = Part("BikeAnimated", t, {0.0f, 0.0f, 0.0f}, root.layer(), false);
    BuildFront(data.cockpit, car, animated, eye, /*riding=*/false);
    BuildModel(data, car, animated, crashEffects);
    animated.GetComponent<BikeModelMotion>()->eyes = eyesMarker.transform();
    engine::GameObject& day = Part("DaySpotLight", t, {0.0f, 0.1f, 0.5f * size.z}, root.layer());
    SceneLooks::Lamp(day, data.cockpit.dayLamp.intensity, data.cockpit.dayLamp.range);
    engine::GameObject& night =
        Part("NightSpotLight", t, {0.0f, 0.1f, 0.5f * size.z}, root.layer(), false);
    SceneLooks::Lamp(night, data.cockpit.nightLamp.intensity, data.cockpit.nightLamp.range);

    auto& player = root.AddComponent<VX_PlayerHandler>();
    player.coinValue = car.look.coinValue;
    for (size_t i = 0; i < player.time.size(); ++i)
        player.time[i] = data.levels.levels[i].timeAttack;
    player.bikeNormal = normal;
    player.bikeAnimated = animated;
    player.daySpotLight = day;
    player.nightSpotLight = night;
    player.playerHands = *front.hands;
    player.speedMeterNeedle = *front.needle;
    // At rest the needle leans back to its stop, where the run state holds it below 30 km/h.
    front.needle->transform().SetLocalRotation(
        engine::Quat::Euler(0.0f, 0.0f, player.needleDefaultRot));
    HighwayPrefabs::AddBikeExtras(data, root);
    RideAreas::AddRiderPose(data, root);
    return root;
}

engine::GameObject& BuildExplosion(const ExplosionLook& look, engine::Transform* parent) {
    engine::GameObject& root = engine::GameObject::Create({.name = "Explosion", .parent = parent});
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    OneBurst(particles, look.particles, look.lifetime, look.speed, 0.6f, look.color);
    particles.endSizeScale = 2.0f;
    particles.shapeRadius = 0.5f;
    particles.additive = true;
    if (look.removeAfter > 0.0f) engine::World::Destroy(root, look.removeAfter);
    return root;
}

}  // namespace

ScenePrefabs::ScenePrefabs(GameData& data) : shop_(std::make_unique<ShopPrefabs>(data)) {
    const GameData* d = &data;
    const ShopPrefabs* shop = shop_.get();
    for (size_t i = 0; i < data.playerCars.cars.size(); ++i) {
        Cars& car = data.playerCars.cars[i];
        bikes_.push_back(std::make_unique<engine::Prefab>(
            car.vehicleName, [d, i, shop](engine::Transform* parent) -> engine::GameObject& {
                const Cars& bike = d->playerCars.cars[i];
                engine::GameObject& root = BuildBike(*d, bike, parent);
                shop->AddBikeMods(*d, bike, static_cast<int>(i), root);
                return root;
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
    wheelElements_ = RewardPanels::WheelElementPrefabs(data.rewards);
}

ScenePrefabs::~ScenePrefabs() = default;

}  // namespace game
