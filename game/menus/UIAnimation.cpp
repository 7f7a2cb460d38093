/*
 * Drives one panel part from a single progress value, from which Apply derives the alpha, the
 * position and the scroll bar's value. Awake records the resting place and makes sure of a canvas
 * group, and OnEnable resets the progress to 0. EnableAnim and DisableAnim then tween it from
 * wherever it stands, so turning back midway does not jump.
 */
#include "game/menus/UIAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace game {
namespace {

// The top bar's flash: it blinks twice as it comes in.
float FlashAlpha(float t) {
    if (t >= 1.0f) return 1.0f;
    // The cosine runs through two full turns: t = 0.25 gives blink 0 and alpha 0.1, t = 0.5 gives
    // blink 1 and alpha 0.5.
    const float blink = 0.5f + 0.5f * std::cos(t * 4.0f * 3.14159265f);
    return t * (0.4f + 0.6f * blink);
}

}  // namespace

void UIAnimation::Awake() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    group_ = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = &gameObject().AddComponent<engine::CanvasGroup>();
    // Read before any Apply shifts the rect; read later, the shifted place would be taken for
    // home.
    if (rect_) home_ = rect_->anchoredPosition();
}

void UIAnimation::OnEnable() {
    // Unseen until the panel plays the enter animation.
    Apply(0.0f);
}

void UIAnimation::OnDisable() {
    tween_.Kill();
}

engine::Vector2 UIAnimation::Offset() const {
    switch (kind) {
        case Kind::UpSlidAndFadeBottomBar:
            return {0.0f, -distance};
        case Kind::DownSlidAndFadeBottomBar:
            return {0.0f, distance};
        case Kind::LeftSlidAndFadeBottomBar:
            return {-distance, 0.0f};
        case Kind::RightSlidAndFadeBottomBar:
            return {distance, 0.0f};
        case Kind::FlashAndFadeTopBar:
        case Kind::ScrollBarWithFade:
            break;
    }
    return {0.0f, 0.0f};
}

void UIAnimation::Apply(float t) {
    shown_ = t;
    if (engine::CanvasGroup* group = group_.get())
        group->SetAlpha(kind == Kind::FlashAndFadeTopBar ? FlashAlpha(t) : t);
    if (engine::RectTransform* rect = rect_.get())
        rect->SetAnchoredPosition(home_ + Offset() * (1.0f - t));
    if (kind == Kind::ScrollBarWithFade) {
        if (auto* bar = gameObject().GetComponentInChildren<engine::Scrollbar>())
            bar->SetValue(1.0f - t);
    }
}

void UIAnimation::Play(float to) {
    // Two tweens writing the same progress would fight, so the old one goes first.
    tween_.Kill();
    if (AnimDuration <= 0.0f) {
        Apply(to);
        return;
    }
    engine::Ref<UIAnimation> self = this;
    tween_ = engine::Tween::Value(shown_, to, AnimDuration,
                                  [self](float t) {
                                      if (UIAnimation* a = self.get()) a->Apply(t);
                                  })
                 .SetEase(engine::Ease::OutQuad)
                 .SetUpdate(true)
                 .SetLink(*this);
}

void UIAnimation::EnableAnim() {
    Play(1.0f);
}

// Only fades the part out; its object stays active.
void UIAnimation::DisableAnim() {
    Play(0.0f);
}

}  // namespace game
