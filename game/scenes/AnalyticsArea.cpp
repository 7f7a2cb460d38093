/*
 * Ties what opens and closes on screen to analytics reports. A scene function makes one listener,
 * then ReportShown looks up objects by their UI path and gives each a relay that calls one
 * listener method when the object is enabled and another when it is disabled. The screens and
 * panels must therefore be built before a scene function runs.
 */
#include "game/scenes/AnalyticsArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISystem.h"
#include "game/analytics/OnEvent_Vantry.h"
#include "game/analytics/VantryListener.h"
#include "game/scenes/GameplaySceneContext.h"
#include "game/state/PrefKeys.h"
#include "game/util/LogSettings.h"

namespace game {
namespace {

using Report = void (VantryListener::*)();

// A relay on the object at `path` whose enabling and disabling call `opened` and `closed`.
void ReportShown(const char* path, VantryListener& listener, Report opened, Report closed) {
    engine::GameObject* object = engine::UISystem::FindByPath(path);
    // A path that finds nothing is skipped without a message, so a renamed screen simply goes
    // unreported.
    if (!object) return;
    auto& relay = object->AddComponent<DRAV::OnEvent_Vantry>();
    const engine::Ref<VantryListener> to = listener;
    // The relay and the listener live on different objects, so the listener may be gone when this
    // fires. The Ref is asked on every call instead of keeping a plain pointer.
    relay.onEnable.Add([to, opened] {
        if (VantryListener* l = to.get()) (l->*opened)();
    });
    relay.onDisable.Add([to, closed] {
        if (VantryListener* l = to.get()) (l->*closed)();
    });
}

// The scene's listener, on an object with the scene's LogSettings.
VantryListener& MakeListener() {
    engine::GameObject& go = engine::GameObject::Create("Analytics");
    go.AddComponent<LogSettings>();
    return go.AddComponent<VantryListener>();
}

}  // namespace

void AnalyticsArea::MainMenu(MainMenuSceneContext&) {
    VantryListener& listener = MakeListener();
    struct Screen {
        const char* path;
        Report opened;
        Report closed;
    };
    using L = VantryListener;
    for (const Screen& s : {
             Screen{"Menu/Main", &L::MenuScreenOpen, &L::MenuScreenClose},
             Screen{"Menu/Garage", &L::BusSelectionScreenOpen, &L::BusSelectionScreenClose},
             Screen{"Menu/Modes", &L::ModeScreenOpen, &L::ModeScreenClose},
             Screen{"Menu/Levels", &L::LevelSelectionScreenOpen, &L::LevelSelectionScreenClose},
             Screen{"Menu/Exit", &L::Exit_Panel_Opened, &L::Exit_Panel_Closed},
         })
        ReportShown(s.path, listener, s.opened, s.closed);
}

// The level goes into the preference before MakeListener runs: level 5 is stored as 4 and read
// back as 5.
void AnalyticsArea::Gameplay(GameplaySceneContext& c) {
    // The listener reads it back, plus one, when it is enabled after the build.
    PrefKeys::PD_CurrentLevel.Set(c.level - 1);

    VantryListener& listener = MakeListener();
    auto& start = listener.gameObject().AddComponent<DRAV::OnEvent_Vantry>();
    start.start.Add([to = engine::Ref<VantryListener>(listener)] {
        if (VantryListener* l = to.get()) l->GamePlay_Scene_Opened();
    });

    ReportShown("Panels/PauseMenu", listener, &VantryListener::Pause_Panel_Opened,
                &VantryListener::Pause_Panel_Closed);
    // The completed and failed titles sit on the same card, so the relays go on the titles and not
    // on the panel: which title is enabled tells the two results apart.
    ReportShown("Results/ResultsPanel/Card/CompletedTitle", listener,
                &VantryListener::LevelComplete_Panel_Opened,
                &VantryListener::LevelComplete_Panel_Closed);
    ReportShown("Results/ResultsPanel/Card/FailedTitle", listener,
                &VantryListener::LevelFail_Panel_Opened, &VantryListener::LevelFail_Panel_Closed);
}

}  // namespace game
