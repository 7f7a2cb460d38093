// VX_OptionsHandler: the in-run pause menu. It listens to the run controller's
// paused and resumed events: pausing silences the music and the listener,
// stops time and shows the menu; resuming restores them. Its buttons resume,
// restart, go to the main menu, open the options and switch the camera view.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VX_OptionsHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> pausedMenu;
    engine::Ref<engine::GameObject> pausedButtons;

    void ResumeGame();
    void RestartGame();
    void MainMenu();
    void OptionsMenu(bool state);
    void ChangeCamera();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandlePaused();
    void HandleResumed();
};

}  // namespace game
