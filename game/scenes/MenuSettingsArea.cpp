// The main menu's settings panel, opened over whichever panel is up: the music
// volume (heard while the slider moves), the control mode (on-screen buttons
// or tilt), SAVE and CANCEL. Its controller sits on an object that is always
// up, so its first-launch work (the stored music volume) runs as the menu opens.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/SettingHandler.h"
#include "game/menus/VX_ControllerType_Handler.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/OptionsSections.h"
#include "game/scenes/UiBuilder.h"

namespace game {

void MainMenuScene::Settings(MainMenuSceneContext& c) {
    const SceneLayout& l = c.layout;
    engine::Transform& root = c.overlay->transform();
    engine::GameObject& holder = UiBuilder::MakeGroup("Settings", root, l.Widget("FullScreen"));
    auto& settings = holder.AddComponent<SettingHandler>();
    engine::Ref<SettingHandler> held = settings;

    engine::GameObject& panel =
        MenuWidgets::MakePopup(l, holder.transform(), "SettingsPanel", "SETTINGS", "");
    settings.settingPanel = panel;
    engine::Transform& card = *panel.transform().Find("Card");
    // Taller than the other popups: the desktop's section openers sit inside it,
    // above SAVE and CANCEL.
    UiBuilder::Place(card.gameObject(), l.Widget("SettingsCard"));
    UiBuilder::MakeText("MusicLabel", card, l.Widget("MusicLabel"), "MUSIC");
    engine::Slider& music =
        UiBuilder::MakeSlider("MusicSlider", card, l.Widget("MusicSlider"), l.Widget("VolumeFill"));
    music.onValueChanged.Add([held](float) {
        if (held) held->ChangeVolumeMenu();
    });
    settings.musicSlider = music;

    UiBuilder::MakeText("ControlsLabel", card, l.Widget("ControlsLabel"), "CONTROLS");
    using Type = VX_ControllerType_Handler::controllerType;
    struct Choice {
        const char* name;
        const char* label;
        const char* info;
        Type type;
    };
    for (const Choice& choice :
         {Choice{"Buttons", "BUTTONS", "steer with the arrows", Type::keypad},
          Choice{"Tilt", "TILT", "lean the phone", Type::accelerometer}}) {
        engine::Button& button =
            MenuWidgets::MakeButton(l, card, choice.name, nullptr, choice.label, {}, true);
        // Children: the label, a line of help and (third) the in-use mark.
        UiBuilder::MakeText("Info", button.transform(), l.Widget("ControlInfo"), choice.info);
        engine::Image& mark =
            UiBuilder::MakeImage("Mark", button.transform(), l.Widget("ControlMark"), false);
        mark.SetSprite("disc");
        mark.SetRaycastTarget(false);
        auto& handler = button.gameObject().AddComponent<VX_ControllerType_Handler>();
        handler._controllerType = choice.type;
        engine::Ref<VX_ControllerType_Handler> h = handler;
        button.onClick.Add([h] {
            if (h) h->OnClick();
        });
    }
    MenuWidgets::MakeButton(
        l, card, "Save", "SettingsSave", "SAVE",
        [held] {
            if (held) held->SaveSetting();
        },
        false);
    MenuWidgets::MakeButton(
        l, card, "Cancel", "SettingsCancel", "CANCEL",
        [held] {
            if (held) held->CloseSetting();
        },
        false);
    // The desktop's own settings, on pages of their own opened from the card's lower row.
    OptionsSections::AddTo(panel, card, l);
}

}  // namespace game
