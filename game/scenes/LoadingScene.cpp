// The loading scene: the game's name and a bar that fills before the main menu
// loads.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/menus/LoadingSceneScript.h"
#include "game/scenes/StartupScenes.h"
#include "game/scenes/UiBuilder.h"

namespace game {

// Lays the widgets on the shared backdrop, then hands the bar to a LoadingSceneScript on the same
// canvas; nothing here moves the bar or loads a scene.
void StartupScenes::BuildLoading(const GameData& data) {
    const MenuSettings& m = data.menus;
    const SceneLayout& l = m.startup;
    engine::Canvas& canvas = Backdrop(l, "Loading");
    engine::Transform& root = canvas.transform();
    UiBuilder::MakeText("Tagline", root, l.Widget("Tagline"), "SPLIT THE LANES. BEAT THE TRAFFIC.");
    engine::Slider& bar =
        UiBuilder::MakeSlider("LoadingBar", root, l.Widget("LoadingBar"), l.Widget("LoadingFill"));
    // The range is set before the value, and the starting zero is written without telling
    // listeners.
    bar.SetMaxValue(m.loadingBarMax);
    bar.SetValueWithoutNotify(0.0f);
    // The bar only shows progress, so the player must not be able to drag it.
    bar.SetInteractable(false);
    UiBuilder::MakeText("Caption", root, l.Widget("LoadingText"), "LOADING...");

    auto& script = canvas.gameObject().AddComponent<LoadingSceneScript>();
    script.loadingBar = bar;
    script.timeSmoother = m.loadingTimeSmoother;
}

}  // namespace game
