// GameplaySceneContext: what the areas of the gameplay scene builder hand on
// to one another while the scene is built — the data, the level being built
// and the objects later areas wire into (the run controller, the two canvases).
#pragma once

namespace engine {
class Canvas;
}

namespace game {

class GameData;
class GameplayLayout;
class RunRecorder;
class ScenePrefabs;
class VX_GamePlay_Handler;

struct GameplaySceneContext {
    const GameData& data;
    const GameplayLayout& layout;
    const ScenePrefabs& prefabs;
    /// The level the scene is built for, 1 to 10.
    int level = 1;
    VX_GamePlay_Handler* controller = nullptr;
    /// The in-run HUD canvas and the canvas of the panels drawn over it.
    engine::Canvas* hud = nullptr;
    engine::Canvas* panels = nullptr;
    /// The run's recorder (made first).
    RunRecorder* recorder = nullptr;
};

}  // namespace game
