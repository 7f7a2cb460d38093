/*
 * Advances a progress bar each frame and fires two one-time steps as it passes fixed marks; the
 * flags are needed because the value can stay past a mark for many frames. The bar follows elapsed
 * time, not the load's progress.
 */
#include "game/menus/LoadingSceneScript.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace game {
namespace {

constexpr float kLoadAt = 99.0f;
constexpr float kHalfWay = 50.0f;

}  // namespace

void LoadingSceneScript::Update() {
    engine::Slider* bar = loadingBar.get();
    if (!bar) return;
    bar->SetValue(bar->value() + engine::Time::unscaledDeltaTime() * timeSmoother);
    if (bar->value() >= kLoadAt && !timerCompleted) {
        timerCompleted = true;
        load_ = engine::SceneManager::LoadSceneAsync(kMainMenuScene);
    }
    if (bar->value() >= kHalfWay && !adDisplayed) {
        adDisplayed = true;
        engine::Time::SetTimeScale(1.0f);
    }
}

}  // namespace game
