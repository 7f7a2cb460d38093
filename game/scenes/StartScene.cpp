// The start scene: the game's name over a dark background and, the first time
// (and after every decline), the consent panel with accept, decline and the
// privacy policy.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/ConsentSceneScript.h"
#include "game/menus/VX_ButtonSoundScript.h"
#include "game/scenes/AdsArea.h"
#include "game/scenes/StartupScenes.h"
#include "game/scenes/UiBuilder.h"

namespace game {

void StartupScenes::Register(const GameData& data) {
    engine::SceneManager::Register(kStartScene, "Start",
                                   [&data](engine::Scene&) { BuildStart(data); });
    engine::SceneManager::Register(kLoadingScene, "Loading",
                                   [&data](engine::Scene&) { BuildLoading(data); });
}

engine::Canvas& StartupScenes::Backdrop(const SceneLayout& l, const char* name) {
    engine::GameObject& go =
        engine::GameObject::Create({.name = "Main Camera", .tag = "MainCamera"});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color::Black();
    // An empty mask leaves out every layer, so this camera only clears the screen to black behind
    // the canvas.
    camera.cullingMask = 0;
    engine::Canvas& canvas = UiBuilder::MakeCanvas(name, l.referenceResolution, 0);
    UiBuilder::MakeImage("Background", canvas.transform(), l.Widget("Background"));
    UiBuilder::MakeText("Logo", canvas.transform(), l.Widget("Logo"), "LANESPLIT");
    return canvas;
}

// Builds the backdrop, then the consent script on the canvas, then the panel with its texts and
// buttons, which need the script to exist before their clicks can be wired to it.
void StartupScenes::BuildStart(const GameData& data) {
    const MenuSettings& m = data.menus;
    const SceneLayout& l = m.startup;
    engine::Canvas& canvas = Backdrop(l, "Consent");
    engine::Transform& root = canvas.transform();

    auto& script = canvas.gameObject().AddComponent<ConsentSceneScript>();
    script.privacyPolicy = m.links.privacyPolicy;
    // The panel is made inactive and handed to the script as its consentScreen; nothing in this
    // function shows it.
    engine::Image& card = UiBuilder::MakeImage("ConsentPanel", root, l.Widget("ConsentCard"),
                                               /*active=*/false);
    card.SetSprite("rounded");
    script.consentScreen = card.gameObject();
    engine::Transform& t = card.transform();
    UiBuilder::MakeText("Title", t, l.Widget("ConsentTitle"), m.consentTitle);
    UiBuilder::MakeText("Text", t, l.Widget("ConsentText"), m.consentText);

    // The click handlers outlive this function, so they hold a Ref and test it at each click. Once
    // the script is gone, a click does nothing.
    engine::Ref<ConsentSceneScript> held = script;
    // The name is both the object's name and the key of its widget in the layout, so renaming a
    // button means renaming its layout entry too.
    auto button = [&](const char* name, const char* label, void (ConsentSceneScript::*op)()) {
        engine::Button& b = UiBuilder::MakeButton(name, t, l.Widget(name), label);
        b.gameObject().AddComponent<VX_ButtonSoundScript>();
        // `held` and `op` are copied into the handler because the helper's own parameters are gone
        // by the time of a click.
        b.onClick.Add([held, op] {
            if (ConsentSceneScript* s = held.get()) (s->*op)();
        });
        return &b;
    };
    engine::Button* accept = button("Accept", "ACCEPT", &ConsentSceneScript::GiveConsent);
    // Accept carries two handlers: the helper has attached GiveConsent, and this adds the script's
    // Accept. Dropping either one loses half of what the button does.
    accept->onClick.Add([held] {
        if (ConsentSceneScript* s = held.get()) s->Accept();
    });
    button("Decline", "DECLINE", &ConsentSceneScript::Decline);
    button("Privacy", "PRIVACY POLICY", &ConsentSceneScript::PrivacyPolicy);
    // Accept is the selection the panel starts from when it is worked by focus rather than by
    // pointer.
    card.gameObject().AddComponent<engine::FocusPanel>().SetDefaultSelected({accept});
    AdsArea::Startup(data);
}

}  // namespace game
