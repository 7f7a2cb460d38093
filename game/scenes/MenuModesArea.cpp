// The main menu's mode panel: a card per mode with its name, what it asks of
// the rider and the best score, highlighted when chosen. The modes with levels
// go on to the level panel; the others start the ride at once.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/PrefKeys.h"

namespace game {

// Fills the mode panel and hands its parts to the menu handler: the root goes to
// modsSelectionMenu, the score texts to their own fields, the cards to modeBtns. A card's position
// in the table is the mode's number throughout, so it picks the layout entry, is compared with the
// stored choice and is passed to SelectMode. The handler in c.menu must exist before this runs.
void MainMenuScene::ModeSelection(MainMenuSceneContext& c) {
    using Menu = VX_MainMenuHandler;
    const SceneLayout& l = c.layout;
    Menu* menu = c.menu;
    engine::Ref<Menu> held = menu;
    MenuWidgets::Panel p =
        MenuWidgets::MakePanel(l, c.canvas->transform(), "Modes", "CHOOSE A MODE");
    menu->modsSelectionMenu = *p.root;
    MenuWidgets::MakeButton(l, *p.header, "Back", "BackButton", "BACK",
                            MenuWidgets::Call(menu, &Menu::BackFromModeSelectionClicked), false);

    struct Mode {
        const char* name;
        const char* title;
        const char* info;
        // A pointer to a member lets one loop fill four differently named score fields of the
        // handler.
        engine::Ref<engine::Text> Menu::*best;
        bool hasLevels;
    };
    // The order matters: TimeAttack at index 2 uses the layout entry ModeCard3, is highlighted
    // when the stored index is 2 and calls SelectMode(2). Moving a row would change what an
    // already stored index means.
    const Mode modes[] = {
        {"OneWay", "ONE WAY", "All traffic\nrides your way", &Menu::bestScoreOneWay, true},
        {"TwoWay", "TWO WAY", "The left lanes\ncome at you", &Menu::bestScoreTwoWay, false},
        {"TimeAttack", "TIME ATTACK", "Beat the clock,\ncheckpoints add time",
         &Menu::bestScoreTimeLeft, true},
        {"Bomb", "BOMB", "Stay above 80 km/h\nor it blows", &Menu::bestScoreBomb, false},
    };
    const int chosen = PrefKeys::SelectedModeIndex.Get();
    for (int i = 0; i < 4; ++i) {
        const Mode& m = modes[i];
        const std::string n = std::to_string(i + 1);
        // The card's first child is the highlight of the chosen mode.
        engine::Image& card = UiBuilder::MakeImage(m.name, *p.content, l.Widget("ModeCard" + n));
        card.SetSprite("rounded");
        auto& button = card.gameObject().AddComponent<engine::Button>();
        engine::Image& mark = UiBuilder::MakeImage("Highlight", card.transform(),
                                                   l.Widget("ModeHighlight"), i == chosen);
        mark.SetSprite("rounded");
        // The highlight is only a picture; with raycasts off it does not take the pointer from the
        // card's button.
        mark.SetRaycastTarget(false);
        UiBuilder::MakeText("Label", card.transform(), l.Widget("ModeTitle"), m.title);
        UiBuilder::MakeText("Info", card.transform(), l.Widget("ModeInfo"), m.info);
        menu->*m.best = UiBuilder::MakeText("BestScore", card.transform(), l.Widget("ModeBest"),
                                            "BEST SCORE\n0");
        // The flag is copied into the handler because m refers to the local table, which is gone
        // by the time of a click.
        button.onClick.Add([held, i, hasLevels = m.hasLevels] {
            Menu* h = held.get();
            if (!h) return;
            // The mode is selected first, so the choice is made before the level panel or the
            // gameplay scene comes up.
            h->SelectMode(i);
            if (hasLevels) {
                h->PanalSwichSound();
                h->EnableMenu(h->sceneSelectionMenu.get());
            } else {
                h->SelectScene(Menu::kGameplayScene);
            }
        });
        menu->modeBtns.emplace_back(card.gameObject());
    }
}

}  // namespace game
