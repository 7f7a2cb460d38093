// MainMenuSceneContext: what the areas of the main menu scene builder hand on
// to one another — the data, the menu's layout and the objects later areas
// wire into (the menu controller, the menu canvas and its panel layer).
#pragma once

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace game {

class GameData;
class MenuSettings;
class SceneLayout;
class ScenePrefabs;
class VX_MainMenuHandler;

struct MainMenuSceneContext {
    const GameData& data;
    const MenuSettings& settings;
    const SceneLayout& layout;
    const ScenePrefabs& prefabs;
    VX_MainMenuHandler* menu = nullptr;
    /// The menu's canvas; its panels are children of it.
    engine::Canvas* canvas = nullptr;
    /// The canvas over every panel (balances, settings, popups, the screen fade).
    engine::Canvas* overlay = nullptr;
};

}  // namespace game
