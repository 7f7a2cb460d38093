// AnalyticsArea: what a scene carries for analytics and diagnostics — the
// VantryListener, the relays on the screens and panels that report to it, and
// LogSettings. One function per scene, each a line in that scene's list of areas.
#pragma once

namespace game {

struct GameplaySceneContext;
struct MainMenuSceneContext;

class AnalyticsArea {
public:
    /// The gameplay scene: the level's start, the pause menu, the completed and the
    /// failed results. Stores the level reported ("PD_CurrentLevel") before any
    /// listener is enabled. After the panels and the results.
    static void Gameplay(GameplaySceneContext& c);
    /// The main menu: the menu, the garage (bike selection), the modes, the levels
    /// and the exit panel, each reported as it opens and closes. After the panels.
    static void MainMenu(MainMenuSceneContext& c);
};

}  // namespace game
