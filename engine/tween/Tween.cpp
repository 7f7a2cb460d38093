/*
 * Every starter packs its end value into a Vector4, picks the property that tells the system how
 * to read it, and passes both to the current TweenSystem. The system is looked up on each call and
 * nothing is stored here, so a tween's life is managed entirely through the system and the
 * returned handle. Starting without a system logs an error and yields a default handle, while the
 * kill and query calls quietly do nothing.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using P = TweenSystem::Property;

// Shared by all starters except Value, which also has to supply a start value. Unused components
// of `end` are zero.
TweenHandle Start(P property, const Object* target, Vector4 end, float duration) {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys) {
        Log::Error("Tween: no tween system; nothing will move");
        return {};
    }
    return sys->Start(property, target, end, duration);
}

}  // namespace

TweenHandle Tween::Move(Transform& t, Vector3 end, float duration) {
    return Start(P::Position, &t, Vector4(end, 0.0f), duration);
}
TweenHandle Tween::MoveLocal(Transform& t, Vector3 end, float duration) {
    return Start(P::LocalPosition, &t, Vector4(end, 0.0f), duration);
}
TweenHandle Tween::Scale(Transform& t, Vector3 end, float duration) {
    return Start(P::Scale, &t, Vector4(end, 0.0f), duration);
}
TweenHandle Tween::Rotate(Transform& t, Vector3 endEuler, float duration) {
    return Start(P::LocalEuler, &t, Vector4(endEuler, 0.0f), duration);
}
TweenHandle Tween::RotateBy(Transform& t, Vector3 deltaEuler, float duration) {
    // Passes the turn itself as the end value; the separate property marks it as relative. That
    // keeps a full turn of 360 distinct from Rotate to 360, which takes the short way round.
    return Start(P::LocalEulerBy, &t, Vector4(deltaEuler, 0.0f), duration);
}
TweenHandle Tween::AnchoredPosition(RectTransform& r, Vector2 end, float duration) {
    return Start(P::AnchoredPosition, &r, Vector4(end, 0.0f, 0.0f), duration);
}
TweenHandle Tween::Alpha(Graphic& g, float end, float duration) {
    return Start(P::GraphicAlpha, &g, Vector4(end, 0.0f, 0.0f, 0.0f), duration);
}
TweenHandle Tween::Alpha(CanvasGroup& g, float end, float duration) {
    return Start(P::GroupAlpha, &g, Vector4(end, 0.0f, 0.0f, 0.0f), duration);
}
// The parameter needs engine::Color because plain Color names this function inside the class.
TweenHandle Tween::Color(Graphic& g, const engine::Color& end, float duration) {
    return Start(P::GraphicColor, &g, Vector4(end.r, end.g, end.b, end.a), duration);
}

TweenHandle Tween::Value(float from, float to, float duration, SmallFunction<void(float)> setter) {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys) {
        Log::Error("Tween: no tween system; nothing will move");
        return {};
    }
    // With no target there is no property to read a start from, so `from` is passed along
    // explicitly.
    const TweenHandle h = sys->Start(P::Value, nullptr, Vector4(to, 0.0f, 0.0f, 0.0f), duration,
                                     Vector4(from, 0.0f, 0.0f, 0.0f), true);
    // The setter is attached by handle, so the tween has to be started first.
    sys->SetSetter(h, std::move(setter));
    return h;
}

TweenHandle Tween::DelayedCall(float delay, SmallFunction<void()> action) {
    // A tween with nothing to move: its duration is the delay, and completing it runs the action.
    return Start(P::Call, nullptr, Vector4(0.0f), delay).OnComplete(std::move(action));
}

int Tween::Kill(const Object& target, bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    // Zero without a system, the same answer as for a target that has no tweens.
    return sys ? sys->Kill(target, complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
    const TweenSystem* sys = TweenSystem::Current();
    return sys && sys->IsTweening(target);
}

void Tween::KillAll() {
    if (TweenSystem* sys = TweenSystem::Current()) sys->KillAll();
}

}  // namespace engine
