/*
 * OnEnable picks the unlock counter for the stored mode and compares this button's level with it
 * to choose one of three markers and whether the button can be pressed. SelectLevel later relies
 * on that same counter, so the button must have been enabled first.
 */
#include "game/menus/VX_LevelSelectionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void VX_LevelSelectionHandler::OnEnable() {
    const int mode = PrefKeys::SelectedModeIndex.Get();
    // Any other mode leaves the counter as it was, 1 by default.
    if (mode == 0) unlockedLevels = PrefKeys::unlockedMod1Levels.Get();
    if (mode == 2) unlockedLevels = PrefKeys::unlockedMod2Levels.Get();

    // With a counter of 5, levels 1 to 4 show as completed, 5 is the one to play and 6 onwards are
    // locked.
    if (levelNo == unlockedLevels) {
        engine::Log::Info("Play_This");
        PrefKeys::CurrentLevelNo.Set(levelNo);
        Switcher();
        SetActive(unlock, true);
        SetInteractable(true);
    } else if (levelNo < unlockedLevels) {
        engine::Log::Info("Completed");
        Switcher();
        SetActive(completed, true);
        SetInteractable(true);
    } else {
        engine::Log::Info("Locked");
        Switcher();
        SetActive(Locked, true);
        SetInteractable(false);
    }
}

void VX_LevelSelectionHandler::Switcher() {
    SetActive(completed, false);
    SetActive(unlock, false);
    SetActive(Locked, false);
}

void VX_LevelSelectionHandler::SelectLevel() {
    if (unlockedLevels < levelNo) return;
    SetActive(unlock, true);
    SetInteractable(true);
}

void VX_LevelSelectionHandler::SetInteractable(bool interactable) {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->SetInteractable(interactable);
}

}  // namespace game
