/*
 * Each time the object is enabled, both layers get fresh settings and start shrinking from full
 * scale. Bg2 starts at once and ends by running currentFunToPerform, if one is set; Bg1 starts a
 * little later and ends by switching the object off, so enabling it again replays the wipe.
 */
#include "game/menus/UIFadeInOutScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/menus/VX_MainMenuHandler.h"

namespace game {
namespace {

constexpr float kDuration = 0.4f;
constexpr float kSecondLayerDelay = 0.1f;

void SetUp(engine::TweenAnimation& layer, engine::Vector3 to, float delay) {
    engine::TweenAnimation::Settings s;
    s.property = engine::TweenAnimation::Property::Scale;
    s.from = engine::Vector3(1.0f);
    // A replay needs the explicit start, since the last run left the layer collapsed.
    s.useFrom = true;
    s.to = to;
    s.duration = kDuration;
    s.delay = delay;
    s.ease = engine::Ease::OutQuad;
    s.unscaledTime = true;
    s.playOnEnable = false;
    layer.SetSettings(s);
}

}  // namespace

void UIFadeInOutScreen::OnEnable() {
    StartFadeAnimations();
}

void UIFadeInOutScreen::StartFadeAnimations() {
    engine::Ref<UIFadeInOutScreen> self = this;
    if (engine::TweenAnimation* second = Bg2.get()) {
        SetUp(*second, engine::Vector3(0.0f), 0.0f);
        second->Play();
        second->handle().OnComplete([self] {
            UIFadeInOutScreen* fader = self.get();
            if (fader && fader->currentFunToPerform) fader->currentFunToPerform();
        });
    }
    if (engine::TweenAnimation* first = Bg1.get()) {
        SetUp(*first, {1.0f, 0.0f, 0.0f}, kSecondLayerDelay);
        first->Play();
        // This layer ends at 0.1 + 0.4 = 0.5 s, after the other's 0.4 s, so the action runs before
        // the object is switched off.
        first->handle().OnComplete([self] {
            if (UIFadeInOutScreen* fader = self.get()) fader->CloseFader();
        });
    }
}

void UIFadeInOutScreen::CloseFader() {
    gameObject().SetActive(false);
}

void UIFadeInOutScreen::PerformFuncition() {
    if (VX_MainMenuHandler* menu = VX_MainMenuHandler::Instance()) menu->PlayBtnClicked();
}

}  // namespace game
