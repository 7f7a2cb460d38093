// ShopData: the editor values of the garage's upgrade shop (assets/shop.json):
// the price of each speed, handling and brake level, the paints, the wheel list,
// the siren (its price and its model on the bike), nitrous and turbo. What an
// upgrade does to each bike is in the bike list (its upgrade limits). GameData
// loads it; the scene builders make the wheel and siren templates and the shop
// components sell from it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/content/BikeCockpit.h"
#include "game/content/ShopPrice.h"
#include "game/content/VX_Wheels.h"

namespace game {

class ShopData {
public:
    enum class Upgrade { Speed = 0, Handling = 1, Brake = 2 };
    static constexpr int kLevels = 5;

    struct Paint {
        std::string name;
        engine::Color color = engine::Color::White();
        ShopPrice price;
        /// The bike's own paint: stored as the game-wide default body colour.
        bool stock = false;
    };

    /// The price of levels 1 to 5 of each upgrade, before the bike's own price scale.
    std::array<std::array<ShopPrice, kLevels>, 3> upgradePrices{};
    std::vector<Paint> paints;
    VX_Wheels wheels;
    ShopPrice siren;
    /// The siren's model, placed on the bike at `sirenAt` (metres from the middle of
    /// the bike's box, scaled with the bike's size as the box is).
    BikeCockpitParts sirenParts;
    engine::Vector3 sirenAt{0.0f};
    /// The siren's lamps on the fairing, which the rider sees from the saddle: placed
    /// at `sirenFrontAt` from the rider's eye (metres, as the cockpit's parts are).
    BikeCockpitParts sirenFrontParts;
    engine::Vector3 sirenFrontAt{0.0f};
    /// How the siren's lamps (its parts that glow) flash: while the siren sounds the
    /// first, third... and the second, fourth... are lit in turn, each for `seconds`;
    /// while it is silent all glow at `restGlow` of their full glow.
    struct SirenFlash {
        float seconds = 0.25f;
        float restGlow = 0.35f;
    };
    SirenFlash sirenFlash;
    /// The wheel list's entry that stands for the bike's own wheels (the one given
    /// "stock"), which the bike has until another is chosen.
    int stockWheel = 0;
    ShopPrice nitrous;
    ShopPrice turbo;
    /// The flame from the exhaust while a boost runs.
    struct Flame {
        engine::Color color = engine::Color::White();
        float size = 0.12f;     // metres at birth
        float rate = 80.0f;     // particles per second
        float speed = 6.0f;     // m/s backwards
        float lifetime = 0.2f;  // s
    };
    Flame nitrousFlame;
    Flame turboFlame;

    /// The price of `level` (1..5) of an upgrade, for a bike whose prices scale by
    /// `scale`; rounded to whole coins or gems.
    ShopPrice UpgradePrice(Upgrade upgrade, int level, float scale) const;

    /// Reads shop.json from `assetsDir`; false with "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
