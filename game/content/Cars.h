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
    std::string vehicleName;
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
    BikeTemplateData look;
};

}  // namespace game
