// Cars: one entry of the bike list — the bike's name, its template, what it
// can do and what it costs. The garage shows and sells it; the run spawns its
// template.
#pragma once

#include <string>

#include "game/content/BikeTemplateData.h"

namespace engine {
class Prefab;
}

namespace game {

struct Cars {
    /// The name of the bike's object, which its stored keys are formed from: never
    /// changed once players have the bike.
    std::string vehicleName;
    /// What the garage calls it ("Roadster 400").
    std::string displayName;
    /// The bike's template (made by the scene builders from `look`); null until then.
    const engine::Prefab* playerCar = nullptr;
    /// Top speed in km/h.
    float maxSpeed = 100.0f;
    /// Steering and braking strength, 0..1, handed to the bike controller.
    float maxHandling = 0.5f;
    float maxBraking = 0.5f;
    bool unlocked = false;
    int gemsprice = 0;
    /// Price in coins.
    int price = 0;
    int priceInGems = 0;
    /// What the upgrade shop's level 5 reaches: top speed in km/h, steering and braking.
    float maxUpgradeSpeed = 100.0f;
    float maxUpgradeHandling = 0.5f;
    float maxUpgradeBrake = 0.5f;
    /// The bike's upgrades cost the shop's prices times this.
    float upgradePriceScale = 1.0f;
    BikeTemplateData look;
};

}  // namespace game
