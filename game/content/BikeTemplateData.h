// BikeTemplateData: how one bike of the bike list looks and is set up on its
// template (paint, size, the coins a pickup credits). The scene builders make
// each bike's template from it; the garage and the run spawn copies of it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/content/BikeCockpit.h"

namespace game {

struct BikeTemplateData {
    engine::Color bodyColor{0.8f, 0.1f, 0.1f, 1.0f};
    engine::Color trimColor{0.1f, 0.1f, 0.1f, 1.0f};
    /// Width, height and length of the bike's collision box.
    engine::Vector3 size{0.8f, 1.2f, 2.0f};
    /// Coins credited for each coin picked up on this bike.
    int coinValue = 1;
    /// What sets this bike's shape apart (a screen, panniers, a tail), in metres from
    /// the middle of its box; painted parts take its colours.
    BikeCockpitParts parts;
};

}  // namespace game
