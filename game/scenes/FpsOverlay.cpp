/*
 * Builds a panel of frame-time texts on its own canvas and polls the toggle keys in Update. The
 * component sits on the canvas object and only the panel below it is switched, so hiding the panel
 * leaves the key polling running.
 */
#include "game/scenes/FpsOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/scenes/UiBuilder.h"
#include "game/util/FPSDebug.h"

namespace game {

FpsOverlay& FpsOverlay::Create(const GameData& data, bool visible) {
    const GameplayLayout& l = data.gameplay;
    engine::Canvas& canvas =
        UiBuilder::MakeCanvas("FpsOverlay", l.referenceResolution, kSortingOrder);
    engine::SceneManager::DontDestroyOnLoad(canvas.gameObject());
    auto& overlay = canvas.gameObject().AddComponent<FpsOverlay>();
    overlay.toggleKeys = data.keys.fpsOverlay;

    engine::Image& back = UiBuilder::MakeImage("Panel", canvas.transform(), l.Widget("FpsPanel"));
    back.SetSprite("rounded");
    // FPSDebug sits on the panel itself, so it is switched on and off together with its texts.
    auto& fps = back.gameObject().AddComponent<FPSDebug>();
    fps.MsText_ = UiBuilder::MakeText("FrameTime", back.transform(), l.Widget("FpsFrameTime"), "");
    fps.fpsText = UiBuilder::MakeText("Rate", back.transform(), l.Widget("FpsRate"), "");
    UiBuilder::MakeText("RateLabel", back.transform(), l.Widget("FpsRateLabel"), "AVG FPS");
    back.gameObject().SetActive(visible);
    overlay.panel = back.gameObject();
    return overlay;
}

void FpsOverlay::Update() {
    engine::GameObject* p = panel.get();
    if (!p) return;
    for (engine::KeyCode key : toggleKeys) {
        if (engine::Input::GetKeyDown(key)) {
            p->SetActive(!p->activeSelf());
            // One flip a frame at most: with two keys bound and both pressed in the same frame, a
            // second flip would undo the first.
            return;
        }
    }
}

}  // namespace game
