/*
 * Moves one property of the object from a start value to settings_.to with the tween that handle_
 * names. Play records the property in origin_ the first time, writes the start value and starts
 * the tween; Stop kills the tween and writes origin_ back. Read, Write and StartTween must pick
 * the same component for a property, or Stop would restore something other than what the tween
 * moved.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector3 TweenAnimation::Read() const {
    const Transform& t = transform();
    switch (settings_.property) {
        case Property::LocalPosition:
            return t.localPosition();
        case Property::Scale:
            return t.localScale();
        case Property::LocalEuler:
            return t.localEulerAngles();
        case Property::AnchoredPosition:
            if (const auto* r = GetComponent<RectTransform>())
                return Vector3(r->anchoredPosition(), 0.0f);
            return Vector3(0.0f);
        case Property::Alpha:
            if (const auto* g = GetComponent<CanvasGroup>()) return Vector3(g->alpha(), 0.0f, 0.0f);
            if (const auto* g = GetComponent<Graphic>()) return Vector3(g->color().a, 0.0f, 0.0f);
            return Vector3(0.0f);
    }
    return Vector3(0.0f);
}

void TweenAnimation::Write(Vector3 v) {
    Transform& t = transform();
    switch (settings_.property) {
        case Property::LocalPosition:
            return t.SetLocalPosition(v);
        case Property::Scale:
            return t.SetLocalScale(v);
        case Property::LocalEuler:
            return t.SetLocalEulerAngles(v);
        case Property::AnchoredPosition:
            if (auto* r = GetComponent<RectTransform>()) r->SetAnchoredPosition(Vector2(v));
            return;
        case Property::Alpha:
            // A CanvasGroup wins over a Graphic when the object has both, in the same order as
            // Read and StartTween.
            if (auto* g = GetComponent<CanvasGroup>()) return g->SetAlpha(v.x);
            if (auto* g = GetComponent<Graphic>()) g->SetAlpha(v.x);
            return;
    }
}

TweenHandle TweenAnimation::StartTween(Vector3 start) {
    const Settings& s = settings_;
    Transform& t = transform();
    switch (s.property) {
        case Property::LocalPosition:
            return Tween::MoveLocal(t, s.to, s.duration);
        case Property::Scale:
            return Tween::Scale(t, s.to, s.duration);
        case Property::LocalEuler:
            // From 30 to 390 degrees this asks for 360, a full turn.
            return Tween::RotateBy(t, s.to - start,
                                   s.duration);  // as far as asked, not the short way
        case Property::AnchoredPosition:
            if (auto* r = GetComponent<RectTransform>())
                return Tween::AnchoredPosition(*r, Vector2(s.to), s.duration);
            // An empty handle resolves to no tween, so the set-up calls Play chains onto it do
            // nothing.
            return {};
        case Property::Alpha:
            if (auto* g = GetComponent<CanvasGroup>()) return Tween::Alpha(*g, s.to.x, s.duration);
            if (auto* g = GetComponent<Graphic>()) return Tween::Alpha(*g, s.to.x, s.duration);
            return {};
    }
    return {};
}

void TweenAnimation::Play() {
    // A tween that is paused or still waiting is resumed as it stands; changed settings reach only
    // the next tween started.
    if (handle_.IsActive()) {
        handle_.Play();
        return;
    }
    // Taken once and kept through Stop, so a replay after a finished run does not adopt the end
    // value as its start.
    if (!hasOrigin_) {
        origin_ = Read();
        hasOrigin_ = true;
    }
    const Vector3 start = settings_.useFrom ? settings_.from : origin_;
    // Written at once, so the object shows the start value during the delay and the tween finds it
    // there when it begins.
    Write(start);
    handle_ = StartTween(start)
                  .SetEase(settings_.ease)
                  .SetDelay(settings_.delay)
                  .SetLoops(settings_.loops, settings_.loopType)
                  .SetUpdate(settings_.unscaledTime)
                  .SetLink(*this);
}

void TweenAnimation::Pause() {
    handle_.Pause();
}

void TweenAnimation::Stop() {
    handle_.Kill();
    handle_ = {};
    // Without a first Play there is no origin, and disabling leaves the property alone.
    if (hasOrigin_) Write(origin_);
}

void TweenAnimation::OnEnable() {
    if (settings_.playOnEnable) Play();
}

void TweenAnimation::OnDisable() {
    Stop();
}

}  // namespace engine
