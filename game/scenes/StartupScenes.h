// StartupScenes: builds the start scene (build index 0: the consent panel) and
// the loading scene (build index 1: the loading bar) from the front of house's
// settings. Each scene is one function in its own file.
#pragma once

namespace engine {
class Canvas;
}

namespace game {

class GameData;
class SceneLayout;

class StartupScenes {
public:
    static constexpr int kStartScene = 0;
    static constexpr int kLoadingScene = 1;

    /// Registers both builders; `data` must outlive the runtime.
    static void Register(const GameData& data);
    static void BuildStart(const GameData& data);
    static void BuildLoading(const GameData& data);
    /// The scene's main camera (it draws nothing but the UI, and the buttons' click
    /// sounds play on it) and its canvas `name` with the background and the game's name.
    static engine::Canvas& Backdrop(const SceneLayout& l, const char* name);
};

}  // namespace game
