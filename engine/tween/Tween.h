// Tween: the static facade for starting tweens on the current TweenSystem.
// A tween moves one property of a target to an end value over a duration
// along an ease (Linear unless set), in scaled time unless SetUpdate(true).
// Time counts from the frame after the tween is started, and its start value
// is taken when it begins to move (after its delay). A tween whose target is
// destroyed ends silently. Without a TweenSystem nothing moves and an error
// is logged.
#pragma once

#include "engine/core/SmallFunction.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Transform;

class Tween {
public:
    /// World position.
    static TweenHandle Move(Transform& target, Vector3 end, float duration);
    static TweenHandle MoveLocal(Transform& target, Vector3 end, float duration);
    static TweenHandle Scale(Transform& target, Vector3 end, float duration);
    /// Local rotation to Euler angles in degrees, each axis the short way round.
    static TweenHandle Rotate(Transform& target, Vector3 endEuler, float duration);
    /// Local rotation by Euler angles in degrees (a full turn is 360).
    static TweenHandle RotateBy(Transform& target, Vector3 deltaEuler, float duration);
    static TweenHandle AnchoredPosition(RectTransform& target, Vector2 end, float duration);
    static TweenHandle Alpha(Graphic& target, float end, float duration);
    static TweenHandle Alpha(CanvasGroup& target, float end, float duration);
    /// From `from` to `to`, handing each value to `setter`.
    static TweenHandle Value(float from, float to, float duration,
                             SmallFunction<void(float)> setter);
    /// Calls `action` after `delay` seconds.
    static TweenHandle DelayedCall(float delay, SmallFunction<void()> action);
    /// The graphic's colour (all four channels).
    static TweenHandle Color(Graphic& target, const engine::Color& end, float duration);

    /// Kills every tween of `target`; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static void KillAll();
};

}  // namespace engine
