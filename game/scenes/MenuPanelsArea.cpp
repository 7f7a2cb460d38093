// The main menu's other panels: the loading panel with its bar, the exit
// panel, and the panels of the daily reward, the spin wheel and the wheel's
// claim, which hold only their title and way back until their own parts fill
// them in.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"

namespace game {

// Builds the panels under the canvas root and stores them in the handler's fields. The object
// names count as well as the fields: Rewards later finds the content and the BACK button of the
// reward and wheel panels by path, so this has to run before it.
void MainMenuScene::Panels(MainMenuSceneContext& c) {
    using Menu = VX_MainMenuHandler;
    const SceneLayout& l = c.layout;
    Menu* menu = c.menu;
    engine::Transform& root = c.canvas->transform();

    engine::Image& loading =
        UiBuilder::MakeImage("Loading", root, l.Widget("LoadingBackground"), /*active=*/false);
    UiBuilder::MakeText("Logo", loading.transform(), l.Widget("Logo"), "LANESPLIT");
    UiBuilder::MakeText("Caption", loading.transform(), l.Widget("LoadingText"), "LOADING...");
    engine::Slider& bar = UiBuilder::MakeSlider("LoadingBar", loading.transform(),
                                                l.Widget("LoadingBar"), l.Widget("LoadingFill"));
    // Puts the bar at its empty start without raising a value change.
    bar.SetValueWithoutNotify(0.0f);
    // The slider serves as a progress display, so the player must not be able to drag it.
    bar.SetInteractable(false);
    menu->loadingScreen = loading.gameObject();
    menu->loadingBar = bar;

    engine::Ref<Menu> held = menu;
    engine::GameObject& exit =
        MenuWidgets::MakePopup(l, root, "Exit", "LEAVE LANESPLIT?", "The road will be waiting.");
    // The buttons go inside the popup's card, not on its root; the popup must have a child named
    // Card, as the result is used at once.
    engine::Transform& card = *exit.transform().Find("Card");
    MenuWidgets::MakeButton(l, card, "Yes", "PopupButton2", "QUIT",
                            MenuWidgets::Call(menu, &Menu::QuitGame), false);
    // HandleExitPanel takes an argument, so this button needs a lambda where QUIT passes a plain
    // member function to Call.
    MenuWidgets::MakeButton(
        l, card, "No", "PopupButton3", "KEEP RIDING",
        [held] {
            if (held) held->HandleExitPanel(false);
        },
        false);
    menu->exitMenu = exit;

    // Pairs a panel's texts with the handler field that will hold it and the method its BACK runs,
    // so that one loop can build the three.
    struct Placeholder {
        const char* name;
        const char* title;
        engine::Ref<engine::GameObject> Menu::*field;
        void (Menu::*back)();
    };
    // The claim panel's BACK runs SpinWheelRewardClaimed, the same method Rewards passes as the
    // collect action, so both ways out of the prize end in the same call.
    for (const Placeholder& p :
         {Placeholder{"DailyReward", "DAILY REWARD", &Menu::dailyRewardMenu,
                      &Menu::BackFromDailyReward},
          Placeholder{"SpinWheel", "SPIN THE WHEEL", &Menu::spinWheelMenu, &Menu::BackSpinWheel},
          Placeholder{"SpinWheelClaim", "YOUR PRIZE", &Menu::spinWheelClaimPanel,
                      &Menu::SpinWheelRewardClaimed}}) {
        MenuWidgets::Panel panel = MenuWidgets::MakePanel(l, root, p.name, p.title);
        MenuWidgets::MakeButton(l, *panel.header, "Back", "BackButton", "BACK",
                                MenuWidgets::Call(menu, p.back), false);
        menu->*p.field = *panel.root;
    }
}

}  // namespace game
