// MainMenuScene: builds the main menu scene (build index 2) from the game's
// data, area by area. Each area is one function in its own file; the list in
// MainMenuScene.cpp is the one place that says which areas make the scene and
// in which order, so new areas (the daily reward, the spin wheel, the advert
// banners, the upgrade shop) join by adding a line.
#pragma once

#include "game/scenes/MainMenuSceneContext.h"

namespace game {

using MainMenuArea = void (*)(MainMenuSceneContext& context);

class MainMenuScene {
public:
    static constexpr int kBuildIndex = 2;

    /// Registers the scene's builder; `data` and `prefabs` must outlive the runtime.
    static void Register(const GameData& data, const ScenePrefabs& prefabs);
    static void Build(const GameData& data, const ScenePrefabs& prefabs);

    // The areas, in the order they are built.
    /// The menu controller, the sound manager, the showroom's stand, camera and lights.
    static void Showroom(MainMenuSceneContext& c);
    /// The menu canvas, the overlay with the balances and the screen fade.
    static void Canvases(MainMenuSceneContext& c);
    /// The main panel and the wipe that uncovers it.
    static void MainPanel(MainMenuSceneContext& c);
    /// The garage: bike name, arrows, bike buttons, prices, buy and select, the popups.
    static void Garage(MainMenuSceneContext& c);
    /// The upgrade shop in the garage's modification panel and the bike's stat bars.
    static void UpgradeShop(MainMenuSceneContext& c);
    static void ModeSelection(MainMenuSceneContext& c);
    /// The level buttons on their pages, the pager and RIDE.
    static void LevelSelection(MainMenuSceneContext& c);
    /// "PERSONAL BEST n" on the level buttons and the mode cards.
    static void Bests(MainMenuSceneContext& c);
    /// The loading panel, the exit panel and the panels of the daily reward and the wheel.
    static void Panels(MainMenuSceneContext& c);
    /// The seven-day reward, the wheel and its prize in their panels; the wheel's cooldown.
    static void Rewards(MainMenuSceneContext& c);
    /// The settings panel: music volume and control mode.
    static void Settings(MainMenuSceneContext& c);
    /// Focus panels, their default buttons and the back key; last.
    static void Keyboard(MainMenuSceneContext& c);
};

}  // namespace game
