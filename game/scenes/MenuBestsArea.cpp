// The main menu's personal bests: "PERSONAL BEST n" under every level button
// (for the mode chosen) and on every mode's card, beside its last score.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/SceneLayout.h"
#include "game/menus/PersonalBestCaption.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

// Makes an empty text and a PersonalBestCaption on the same object that holds a reference to it;
// the wording is left to that component.
void Caption(const SceneLayout& l, engine::Transform& parent, const char* place, int mode,
             int level, bool showNone, bool twoLines) {
    engine::Text& text = UiBuilder::MakeText("PersonalBest", parent, l.Widget(place), "");
    text.SetRaycastTarget(false);
    auto& caption = text.gameObject().AddComponent<PersonalBestCaption>();
    caption.mode = mode;
    caption.level = level;
    caption.showNone = showNone;
    caption.twoLines = twoLines;
    caption.text = text;
}

}  // namespace

// Reads the menu's lists as they stand now, so a button or card added afterwards gets no caption.
void MainMenuScene::Bests(MainMenuSceneContext& c) {
    VX_MainMenuHandler* menu = c.menu;
    for (size_t i = 0; i < menu->levels.size(); ++i) {
        // An empty slot is skipped but still counted, so later captions keep their numbers. Levels
        // count from 1: index 4 is level 5.
        if (engine::Button* button = menu->levels[i].get())
            Caption(c.layout, button->transform(), "LevelBest", -1, static_cast<int>(i) + 1, false,
                    true);
    }
    // Modes count from 0, unlike levels, and a card passes level 0 because it stands for no single
    // level.
    for (size_t i = 0; i < menu->modeBtns.size(); ++i) {
        if (engine::GameObject* card = menu->modeBtns[i].get())
            Caption(c.layout, card->transform(), "ModePersonalBest", static_cast<int>(i), 0, true,
                    false);
    }
}

}  // namespace game
