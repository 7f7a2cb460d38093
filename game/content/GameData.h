// GameData: everything the game reads from assets/ at start-up — the bike
// list, the game-wide settings, the level table, the layers and the gameplay
// scene's layout. GameHost loads one before the preference store is opened
// (a malformed file stops the program before anything is written); while it
// lives it is GameData::Current(), through which the gameplay components
// reach the settings. Tests make one by hand with the values they need.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "game/content/AdsSettings.h"
#include "game/content/BikeCockpit.h"
#include "game/content/BikeModel.h"
#include "game/content/GameplayLayout.h"
#include "game/content/GhostSettings.h"
#include "game/content/HighwayData.h"
#include "game/content/KeyBindings.h"
#include "game/content/LayerTable.h"
#include "game/content/LevelTable.h"
#include "game/content/LightingTable.h"
#include "game/content/MenuSettings.h"
#include "game/content/RewardsData.h"
#include "game/content/RideSettings.h"
#include "game/content/ShopData.h"
#include "game/content/VX_KorvaneProperties.h"
#include "game/content/VX_PlayerCars.h"

namespace game {

class GameData {
public:
    /// Becomes Current() while none is.
    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    static GameData* Current();

    VX_PlayerCars playerCars;
    VX_KorvaneProperties settings;
    LevelTable levels;
    LayerTable layers;
    GameplayLayout gameplay;
    RideSettings ride;
    HighwayData highway;
    KeyBindings keys;
    LightingTable lighting;
    BikeCockpit cockpit;
    BikeModel bikeModel;
    RewardsData rewards;
    /// The start, loading and main-menu scenes and the links they open.
    MenuSettings menus;
    /// The garage's upgrade shop: prices, paints, wheels, siren, boosts.
    ShopData shop;
    AdsSettings ads;
    /// Run recording, the ghost's look and the balance chart.
    GhostSettings ghost;

    /// Reads bikes.json, settings.json, levels.json, scenes/gameplay.json, traffic.json,
    /// road.json, scenes/ride.json, keys.json, lighting.json, vehicle/bike_cockpit.json,
    /// vehicle/bike_model.json, rewards.json, the front of house's scenes/startup.json,
    /// scenes/menu.json and links.json, shop.json, ads.json and ghost.json from `assetsDir`.
    /// Returns the data, or the first problem as "<file>: <place>: <problem>".
    static std::variant<std::unique_ptr<GameData>, std::string> Load(
        const std::filesystem::path& assetsDir);

    /// The assets folder: $LANESPLIT_ASSETS_DIR when set, else the first share/lanesplit in
    /// the executable's folder or one above it (an installed game, or a build tree). The
    /// error names where it looked.
    static std::variant<std::filesystem::path, std::string> DefaultAssetsDir();

private:
    static GameData* current_;
};

}  // namespace game
