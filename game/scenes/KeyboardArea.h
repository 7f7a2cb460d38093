// KeyboardArea: the gameplay scene's keyboard and game-pad side, built after
// every panel exists: it marks the panels the keys work in with their default
// buttons, sets how the focus is drawn, and makes the handler of the pause key
// and of the keys bound to the HUD's controls (assets/keys.json). The area
// list in GameplayScene.cpp calls it last.
#pragma once

namespace game {

struct GameplaySceneContext;

class KeyboardArea {
public:
    static void Build(GameplaySceneContext& c);
};

}  // namespace game
