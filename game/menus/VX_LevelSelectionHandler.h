// VX_LevelSelectionHandler: one level button of the level panel. Each time the
// panel opens it shows its level as completed, the one to play (and presets the
// stored current level to it) or locked, from the unlock counter of the mode
// chosen; a locked level cannot be pressed. The main menu's CurrentLevelNo
// moves the play marker to the level the player picks.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VX_LevelSelectionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> completed;
    engine::Ref<engine::GameObject> unlock;
    engine::Ref<engine::GameObject> Locked;
    /// This button's level, from 1.
    int levelNo = 1;
    /// The unlock counter that applies to this button.
    int unlockedLevels = 1;

    /// Hides all three markers.
    void Switcher();
    /// Shows the play marker when the level is unlocked.
    void SelectLevel();

    void OnEnable() override;

private:
    void SetInteractable(bool interactable);
};

}  // namespace game
