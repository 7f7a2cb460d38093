// UIAnimation: the enter and exit animation of one part of a menu panel (its
// top bar, its bottom row, its pages), in one of six kinds: the top bar
// flashes in, a bar slides in from below, above, the left or the right while it
// fades in, or a scrolled view fades in while its scroll bar runs to its start.
// The exit plays the enter backwards. It runs on real time, so it ends while
// the game's time scale is 0. AnimationManager plays the animations of a
// panel's children; until its enter animation plays, the part waits unseen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class UIAnimation : public engine::Component {
public:
    enum class Kind {
        FlashAndFadeTopBar,
        UpSlidAndFadeBottomBar,
        DownSlidAndFadeBottomBar,
        LeftSlidAndFadeBottomBar,
        RightSlidAndFadeBottomBar,
        ScrollBarWithFade,
    };

    Kind kind = Kind::UpSlidAndFadeBottomBar;
    /// Seconds each animation takes.
    float AnimDuration = 0.25f;
    /// How far a sliding part travels, in canvas units.
    float distance = 160.0f;

    void EnableAnim();
    void DisableAnim();
    /// Where the animation stands: 0 unseen (before the enter), 1 in place.
    float shown() const { return shown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(float to);
    void Apply(float t);
    engine::Vector2 Offset() const;

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Vector2 home_{0.0f, 0.0f};
    engine::TweenHandle tween_;
    float shown_ = 1.0f;
};

}  // namespace game
