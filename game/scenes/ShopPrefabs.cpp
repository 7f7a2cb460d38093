/*
 * Makes the shop's templates and fits each bike under construction with its upgrade parts. The
 * constructor fills the wheel and siren lists; AddBikeMods later looks the siren up by bike index,
 * so the constructed object and the bike list must keep the same order. Templates hold builder
 * functions that read the shop data through captured pointers, so the GameData must stay alive and
 * unmoved for as long as a template can be instantiated.
 */
#include "game/scenes/ShopPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/BikeBoostEffects.h"
#include "game/gameplay/SirenLights.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/scenes/SceneLooks.h"

namespace game {
namespace {

// A wheel's model: its parts under one object, which is what rolls.
engine::GameObject& BuildWheel(const BikeCockpitParts& parts, engine::Transform* parent) {
    // A model built under a parent takes the parent's layer, so cameras and lights that filter by
    // layer treat both alike; without a parent it goes on layer 0.
    engine::GameObject& model =
        engine::GameObject::Create({.name = "WheelModel",
                                    .parent = parent,
                                    .layer = parent ? parent->gameObject().layer() : 0});
    SceneLooks::Parts(model, parts, engine::Color::White(), engine::Color::White());
    return model;
}

// A flame from the exhaust, waiting for its boost.
engine::ParticleSystem& Flame(const char* name, engine::Transform& bike, engine::Vector3 at,
                              const ShopData::Flame& f) {
    // The half turn about the vertical axis aims the emitter at the tail, which lies at negative
    // z.
    engine::GameObject& go =
        engine::GameObject::Create({.name = name,
                                    .parent = &bike,
                                    .layer = bike.gameObject().layer(),
                                    .position = at,
                                    .rotation = engine::Quat::Euler(0.0f, 180.0f, 0.0f)});
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = true;
    p.emissionRate = f.rate;
    // Room for all particles alive at once, rate times lifetime, plus 8 to spare: 60 a second
    // living 0.25 s gives 15 + 8 = 23.
    p.maxParticles = static_cast<int>(f.rate * f.lifetime) + 8;
    p.startLifetime = f.lifetime;
    p.startSpeed = f.speed;
    p.startSize = f.size;
    p.endSizeScale = 0.3f;
    p.startColor = f.color;
    p.endColor = f.color.WithAlpha(0.0f);
    p.shape = engine::ParticleShape::Cone;
    p.shapeRadius = 0.04f;
    p.shapeAngle = 8.0f;
    // In local space the particles travel with the bike, so the flame stays at the exhaust at
    // speed instead of trailing behind on the road.
    p.simulationSpace = engine::ParticleSpace::Local;
    p.additive = true;
    return p;
}

}  // namespace

ShopPrefabs::ShopPrefabs(GameData& data) {
    for (VX_Wheels::Wheel& wheel : data.shop.wheels.wheels) {
        if (wheel.stock) continue;  // the bike model's own
        // The address of the list's own element, since the loop variable is a reference. The wheel
        // list must not be resized after this.
        const BikeCockpitParts* parts = &wheel.parts;
        wheels_.push_back(std::make_unique<engine::Prefab>(
            "Wheel_" + wheel.name, [parts](engine::Transform* parent) -> engine::GameObject& {
                return BuildWheel(*parts, parent);
            }));
        // A non-owning pointer. The prefab sits behind a unique_ptr, so its address holds while
        // wheels_ grows, but it dies with this object.
        wheel.wheel = wheels_.back().get();
    }
    const ShopData* shop = &data.shop;
    // One siren for every bike, with none skipped, so a position in sirens_ is also the bike's
    // index.
    for (const Cars& car : data.playerCars.cars) {
        const engine::Vector3 at = shop->sirenAt * car.look.size;
        sirens_.push_back(std::make_unique<engine::Prefab>(
            "Siren", [shop, at](engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& siren =
                    engine::GameObject::Create({.name = "Siren",
                                                .parent = parent,
                                                .layer = parent ? parent->gameObject().layer() : 0,
                                                .position = at});
                SceneLooks::Parts(siren, shop->sirenParts, engine::Color::White(),
                                  engine::Color::White());
                // The front lamps go where the rider sees them, from the bike's viewpoint.
                const engine::Transform* eye = parent ? parent->Find("Viewpoint") : nullptr;
                // Worked out in the parent's space; without a viewpoint the offset counts from the
                // parent's origin. The viewpoint has to exist before the siren is instantiated.
                const engine::Vector3 front =
                    (eye ? eye->localPosition() : engine::Vector3(0.0f)) + shop->sirenFrontAt;
                // The lamps are children of the siren, which already sits at `at`, so that offset
                // is taken off again: a front height of 0.9 under a siren at 1.0 becomes -0.1.
                engine::GameObject& lamps =
                    engine::GameObject::Create({.name = "FrontLamps",
                                                .parent = &siren.transform(),
                                                .layer = siren.layer(),
                                                .position = front - at});
                SceneLooks::Parts(lamps, shop->sirenFrontParts, engine::Color::White(),
                                  engine::Color::White());
                auto& lights = siren.AddComponent<SirenLights>();
                lights.flashSeconds = shop->sirenFlash.seconds;
                lights.restGlow = shop->sirenFlash.restGlow;
                return siren;
            }));
    }
}

ShopPrefabs::~ShopPrefabs() = default;

const engine::Prefab* ShopPrefabs::siren(int index) const {
    return index >= 0 && index < static_cast<int>(sirens_.size())
               ? sirens_[static_cast<size_t>(index)].get()
               : nullptr;
}

void ShopPrefabs::AddBikeMods(const GameData& data, const Cars& car, int index,
                              engine::GameObject& bike) const {
    const ShopData& shop = data.shop;
    const engine::Vector3 size = car.look.size;
    engine::Transform& t = bike.transform();

    auto& mods = bike.AddComponent<VX_ModApplier>();
    mods.highwaySteeringHelper = car.maxHandling;
    mods.highwayBrakingHelper = car.maxBraking;
    mods.maxUpgradeSpeed = car.maxUpgradeSpeed;
    mods.maxUpgradeHandling = car.maxUpgradeHandling;
    mods.maxUpgradeBrake = car.maxUpgradeBrake;
    mods.stockBodyColor = car.look.bodyColor;
    mods.bodyColor = data.settings.defaultBodyColor;
    mods.sirenTemplate = siren(index);

    // The flames leave the exhaust under the tail.
    auto& effects = bike.AddComponent<BikeBoostEffects>();
    // Fractions of the bike's size measured from its origin: a size of (0.8, 1.2, 2.0) puts the
    // exhaust at (0.144, -0.24, -1.0).
    const engine::Vector3 exhaust{0.18f * size.x, -0.2f * size.y, -0.5f * size.z};
    effects.nitroFlames.emplace_back(Flame("NitroFlame", t, exhaust, shop.nitrousFlame));
    effects.turboFlames.emplace_back(Flame("TurboFlame", t, exhaust, shop.turboFlame));
}

}  // namespace game
