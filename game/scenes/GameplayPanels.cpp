// The gameplay scene's panel area: a canvas over the HUD with the pause menu,
// the crash picture, the revive offer, the advert-not-available notices, the
// control-choice panel and the tutorial's panel.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_OptionsHandler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

/// A hidden full-screen panel with a title.
engine::GameObject& Panel(const GameplayLayout& l, engine::Transform& parent, const char* name,
                          const char* title) {
    // The image's own object serves as the panel: the title and buttons hang under it, so
    // activating that one object shows or hides them together.
    engine::Image& panel =
        UiBuilder::MakeImage(name, parent, l.Widget("PanelBackground"), /*active=*/false);
    // An empty title makes no text object. The first character is read unchecked, so `title` must
    // never be null.
    if (title[0] != '\0')
        UiBuilder::MakeText("Title", panel.transform(), l.Widget("PanelTitle"), title);
    return panel.gameObject();
}

/// A button of a panel; `slot` picks its place (1 at the top).
void PanelButton(const GameplayLayout& l, engine::GameObject& panel, int slot, const char* name,
                 const char* label, std::function<void()> onClick) {
    // Slot 4 reads the layout widget "PanelButton4". The places belong to the layout rather than
    // to a panel, so the same slot sits alike on each panel.
    const std::string place = "PanelButton" + std::to_string(slot);
    UiBuilder::MakeButton(name, panel.transform(), l.Widget(place), label)
        .onClick.Add(std::move(onClick));
}

// Applies the scheme to the current vehicle, if there is one, and stores it either way, so the
// choice is kept even when no vehicle exists yet. The enum's number is what gets stored, so
// renumbering its values would change the meaning of saved choices.
void ChooseScheme(sdk::VehicleSettings::MobileController scheme) {
    if (sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current())
        vehicle->settings.mobileController = scheme;
    PrefKeys::ControllerType.Set(static_cast<int>(scheme));
}

}  // namespace

// Needs `c.controller` from Systems, which is used without a check. Each panel is handed to the
// run controller through one of its fields, and `c.panels` is left for later areas.
void GameplayScene::Panels(GameplaySceneContext& c) {
    const GameplayLayout& l = c.layout;
    engine::Canvas& canvas = UiBuilder::MakeCanvas("Panels", l.referenceResolution, 10);
    engine::Transform& root = canvas.transform();
    c.panels = &canvas;
    engine::Ref<VX_GamePlay_Handler> ctl = c.controller;
    // Turns a method of the run controller into a click handler. The handlers outlive this
    // function, so they copy the `Ref` and test it on each click instead of keeping a reference to
    // the context.
    auto call = [ctl](void (VX_GamePlay_Handler::*op)()) {
        return [ctl, op] {
            if (VX_GamePlay_Handler* h = ctl.get()) (h->*op)();
        };
    };

    // The pause menu: its buttons, and the options that replace them.
    auto& options = canvas.gameObject().AddComponent<VX_OptionsHandler>();
    engine::Ref<VX_OptionsHandler> menu = options;
    engine::GameObject& pausePanel = Panel(l, root, "PauseMenu", "PAUSED");
    // The buttons and the options are siblings under the pause panel, so one can replace the other
    // while the background and the PAUSED title stay in place.
    engine::GameObject& buttons =
        UiBuilder::MakeGroup("Buttons", pausePanel.transform(), l.Widget("PanelBackground"), false);
    engine::GameObject& optionsPanel =
        UiBuilder::MakeGroup("Options", pausePanel.transform(), l.Widget("PanelBackground"), false);
    options.pausedMenu = pausePanel;
    options.pausedButtons = buttons;
    // The same wrapping as `call`, for the methods of the options handler.
    auto onMenu = [menu](void (VX_OptionsHandler::*op)()) {
        return [menu, op] {
            if (VX_OptionsHandler* m = menu.get()) (m->*op)();
        };
    };
    PanelButton(l, buttons, 1, "Resume", "RESUME", onMenu(&VX_OptionsHandler::ResumeGame));
    PanelButton(l, buttons, 2, "Restart", "RESTART", onMenu(&VX_OptionsHandler::RestartGame));
    // Two steps in one click: the handler is told that the options open, then their group is
    // shown. Back undoes both in the opposite order.
    PanelButton(l, buttons, 3, "Options", "OPTIONS",
                [menu, optionsPanel = engine::Ref<engine::GameObject>(optionsPanel)] {
                    if (menu) menu->OptionsMenu(true);
                    if (optionsPanel) optionsPanel->SetActive(true);
                });
    PanelButton(l, buttons, 4, "ChangeCamera", "CAMERA", onMenu(&VX_OptionsHandler::ChangeCamera));
    // Last, so that hiding it leaves no gap in the column.
    PanelButton(l, buttons, 5, "MainMenu", "MAIN MENU", onMenu(&VX_OptionsHandler::MainMenu));
    // The button is looked up by name, so this text must match the name given to the button above.
    UiBuilder::HideWithoutMainMenu(buttons, "MainMenu");
    engine::Slider& music = UiBuilder::MakeSlider("MusicSlider", optionsPanel.transform(),
                                                  l.Widget("MusicSlider"), l.Widget("VolumeFill"));
    // The slider's new value is dropped here: SetMusic takes no argument, and the controller is
    // given the slider itself just below.
    music.onValueChanged.Add([ctl](float) {
        if (ctl) ctl->SetMusic();
    });
    c.controller->gamePlayMusic = music;
    PanelButton(l, optionsPanel, 4, "Back", "BACK",
                [menu, optionsPanel = engine::Ref<engine::GameObject>(optionsPanel)] {
                    if (optionsPanel) optionsPanel->SetActive(false);
                    if (menu) menu->OptionsMenu(false);
                });

    engine::Image& crash = UiBuilder::MakeImage("Crash", root, l.Widget("Crash"), /*active=*/false);
    c.controller->crashPng = crash.gameObject();

    engine::GameObject& revive = Panel(l, root, "Revive", "CONTINUE?");
    PanelButton(l, revive, 2, "Yes", "WATCH AD TO REVIVE",
                call(&VX_GamePlay_Handler::AgainLevelStart_Yes));
    PanelButton(l, revive, 3, "No", "NO THANKS", call(&VX_GamePlay_Handler::AgainLevelStart_NO));
    c.controller->rewardedPanal = revive;

    // Both notices look alike but are separate objects, because the controller keeps a field for
    // each. OK just hides its own notice and calls nothing on the controller.
    engine::GameObject& noAd = Panel(l, root, "AdNotAvailable", "Ads Not Available");
    PanelButton(l, noAd, 3, "Close", "OK", [ad = engine::Ref<engine::GameObject>(noAd)] {
        if (ad) ad->SetActive(false);
    });
    c.controller->adnotavaiPanal = noAd;
    engine::GameObject& noSkipAd = Panel(l, root, "SkipAdNotAvailable", "Ads Not Available");
    PanelButton(l, noSkipAd, 3, "Close", "OK", [ad = engine::Ref<engine::GameObject>(noSkipAd)] {
        if (ad) ad->SetActive(false);
    });
    c.controller->skipPanalAdsNotAvailable = noSkipAd;

    engine::GameObject& choose = Panel(l, root, "ChooseControls", "CHOOSE YOUR CONTROLS");
    // The scheme is applied and stored before the controller starts the run, so the start already
    // finds the rider's choice. Tilt keeps the same order.
    PanelButton(l, choose, 2, "Buttons", "BUTTONS", [ctl] {
        ChooseScheme(sdk::VehicleSettings::MobileController::TouchScreen);
        if (ctl) ctl->SelectControlsAndStart();
    });
    PanelButton(l, choose, 3, "Tilt", "TILT", [ctl] {
        ChooseScheme(sdk::VehicleSettings::MobileController::Gyro);
        if (ctl) ctl->SelectControlsAndStart();
    });
    c.controller->ChooseControlPanel = choose;

    // Just an empty group, handed to the controller; no text or button is put in it here.
    c.controller->tutorialPanel =
        UiBuilder::MakeGroup("Tutorial", root, l.Widget("PanelBackground"), false);
}

}  // namespace game
