/*
 * Keeps tweens in a pool of slots and moves them once a frame. Start takes an index from free_ and
 * stamps the slot with a new generation; AfterUpdate passes used slots to Advance, which waits out
 * the delay, calls Begin to fix the start and end, then Apply to write the eased value. Finish or
 * Release hands the slot back. Setters and completion callbacks are game code that can grow slots_
 * or free the slot, so no Slot reference may be used after one has run.
 */
#include "engine/tween/TweenSystem.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Frame times are floats: fifty steps of 0.02 s add up to a hair under 1 s, and a
// one-second tween must still end on the fiftieth frame.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

TweenSystem::TweenSystem(int capacity) : ModuleSystem(this) {
    if (capacity < 1) capacity = 1;
    slots_.resize(static_cast<size_t>(capacity));
    free_.reserve(static_cast<size_t>(capacity));
    // Pushed in reverse so that slot 0 is handed out first.
    for (int i = capacity - 1; i >= 0; --i)
        free_.push_back(static_cast<uint32_t>(i));
}

TweenHandle TweenSystem::Start(Property property, const Object* target, Vector4 end, float duration,
                               Vector4 from, bool fromGiven) {
    if (free_.empty()) {
        // Grow by half again: rare, and only until the game's peak is reached.
        const size_t old = slots_.size();
        // The extra one makes a pool of 1 grow too: 1 becomes 2, and 64 becomes 97.
        const size_t grown = old + old / 2 + 1;
        slots_.resize(grown);
        free_.reserve(grown);
        for (size_t i = grown; i-- > old;)
            free_.push_back(static_cast<uint32_t>(i));
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    // Taken only after any growth, since resizing slots_ invalidates references into it.
    Slot& s = slots_[index];
    s = Slot{};
    s.used = true;
    s.generation = nextGeneration_++;
    // On wrap-around 0 is skipped, because a default handle carries generation 0 and must not
    // match a tween.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    s.property = property;
    s.to = end;
    s.from = from;
    s.fromGiven = fromGiven;
    s.duration = duration < 0.0f ? 0.0f : duration;
    s.startFrame = Time::frameCount();
    if (target) {
        s.target = target->id();
        s.hasTarget = true;
    }
    ++active_;
    return TweenHandle(index, s.generation);
}

TweenSystem::Slot* TweenSystem::Resolve(TweenHandle h) {
    if (h.slot_ >= slots_.size()) return nullptr;
    Slot& s = slots_[h.slot_];
    // The generation tells a reused slot from the tween the handle was made for. The pointer holds
    // only until the pool next grows.
    return s.used && s.generation == h.generation_ ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Resolve(TweenHandle h) const {
    return const_cast<TweenSystem*>(this)->Resolve(h);
}

void TweenSystem::SetSetter(TweenHandle h, SmallFunction<void(float)> setter) {
    if (Slot* s = Resolve(h)) s->setter = std::move(setter);
}

bool TweenSystem::Begin(Slot& s) {
    // These two drive no object, so there is nothing to read and the start stays as Start received
    // it.
    if (s.property == Property::Call || s.property == Property::Value) return true;
    Object* o = Object::Lookup(s.target);
    Vector4 now(0.0f);
    switch (s.property) {
        case Property::Position:
        case Property::LocalPosition:
        case Property::Scale:
        case Property::LocalEuler:
        case Property::LocalEulerBy: {
            // The cast gives null for a missing object as well as for one of another type, and
            // both end the tween.
            auto* t = dynamic_cast<Transform*>(o);
            if (!t) return false;
            const Vector3 v = s.property == Property::Position        ? t->position()
                              : s.property == Property::LocalPosition ? t->localPosition()
                              : s.property == Property::Scale         ? t->localScale()
                                                                      : t->localEulerAngles();
            now = Vector4(v, 0.0f);
            break;
        }
        case Property::AnchoredPosition: {
            auto* r = dynamic_cast<RectTransform*>(o);
            if (!r) return false;
            now = Vector4(r->anchoredPosition(), 0.0f, 0.0f);
            break;
        }
        case Property::GraphicColor:
        case Property::GraphicAlpha: {
            auto* g = dynamic_cast<Graphic*>(o);
            if (!g) return false;
            const Color& c = g->color();
            now = Vector4(c.r, c.g, c.b, c.a);
            // A lone alpha travels in x, where Apply reads it.
            if (s.property == Property::GraphicAlpha) now = Vector4(c.a, 0.0f, 0.0f, 0.0f);
            break;
        }
        case Property::GroupAlpha: {
            auto* g = dynamic_cast<CanvasGroup*>(o);
            if (!g) return false;
            now = Vector4(g->alpha(), 0.0f, 0.0f, 0.0f);
            break;
        }
        case Property::Value:
        case Property::Call:
            break;
    }
    if (!s.fromGiven) s.from = now;
    // The end is rewritten as the start plus the shortest turn: from 350 to 10 the difference is
    // 20, so the end becomes 370 and the angle does not run back through 180.
    if (s.property == Property::LocalEuler) {
        for (int i = 0; i < 3; ++i)
            s.to[i] = s.from[i] + Mathf::DeltaAngle(s.from[i], s.to[i]);
    } else if (s.property == Property::LocalEulerBy) {
        // Here the end arrives as an amount to add. Begin must therefore run once per tween, which
        // the begun flag ensures; a second run would add the start again.
        s.to = s.from + s.to;
    }
    return true;
}

void TweenSystem::Apply(uint32_t index, float e) {
    Slot& s = slots_[index];
    const Vector4 v = s.from + (s.to - s.from) * e;  // unclamped: Back and Elastic overshoot
    if (s.property == Property::Value) {
        // The setter is game code: it may kill this tween or start others (growing the
        // pool), so it runs from outside the slot and goes back only if the tween lives.
        if (!s.setter) return;
        SmallFunction<void(float)> setter = std::move(s.setter);
        const uint32_t generation = s.generation;
        setter(v.x);
        // Looked up again because the setter may have grown the pool and moved the slots.
        Slot& after = slots_[index];
        if (after.used && after.generation == generation) after.setter = std::move(setter);
        return;
    }
    // The unchecked casts below rely on Begin having proved the type and on Advance or KillSlot
    // having just found the target alive.
    Object* o = Object::Lookup(s.target);
    switch (s.property) {
        case Property::Position:
            static_cast<Transform*>(o)->SetPosition(Vector3(v));
            break;
        case Property::LocalPosition:
            static_cast<Transform*>(o)->SetLocalPosition(Vector3(v));
            break;
        case Property::Scale:
            static_cast<Transform*>(o)->SetLocalScale(Vector3(v));
            break;
        case Property::LocalEuler:
        case Property::LocalEulerBy:
            static_cast<Transform*>(o)->SetLocalEulerAngles(Vector3(v));
            break;
        case Property::AnchoredPosition:
            static_cast<RectTransform*>(o)->SetAnchoredPosition(Vector2(v));
            break;
        case Property::GraphicColor:
            static_cast<Graphic*>(o)->SetColor({v.x, v.y, v.z, v.w});
            break;
        case Property::GraphicAlpha:
            static_cast<Graphic*>(o)->SetAlpha(v.x);
            break;
        case Property::GroupAlpha:
            static_cast<CanvasGroup*>(o)->SetAlpha(v.x);
            break;
        case Property::Value:
        case Property::Call:
            break;
    }
}

bool TweenSystem::Alive(uint32_t index, uint32_t generation) const {
    return slots_[index].used && slots_[index].generation == generation;
}

float TweenSystem::EndFraction(const Slot& s) {
    if (s.loopType != LoopType::Yoyo || s.loops < 1) return 1.0f;
    // With yoyo, 2 loops end back at the start (0) and 3 end at the far end (1).
    return (s.loops - 1) % 2 == 0 ? 1.0f : 0.0f;
}

void TweenSystem::AfterUpdate() {
    // Callbacks may start tweens (and grow the pool): walk by index, hold no reference.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        // A tween started by a callback into a later slot is reached in this same walk, but its
        // startFrame makes Advance skip it.
        if (slots_[i].used) Advance(i);
    }
}

void TweenSystem::Advance(uint32_t index) {
    Slot& s = slots_[index];
    if (s.paused || s.startFrame == Time::frameCount()) return;  // time counts from the next frame
    if ((s.hasLink && !Object::Lookup(s.link)) || (s.hasTarget && !Object::Lookup(s.target))) {
        Release(index);  // the owner or the target is gone: end silently
        return;
    }
    float dt = s.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s.waited < s.delay) {
        s.waited += dt;
        if (s.waited + kTimeEpsilon < s.delay) return;
        // Time beyond the delay goes into the motion: a delay of 0.5 with 0.49 waited and a 0.02
        // step leaves 0.01.
        dt = s.waited > s.delay ? s.waited - s.delay : 0.0f;
        s.waited = s.delay;
    }
    // Begin waits until the delay is over, so the start value is what the target has at that
    // moment.
    if (!s.begun) {
        if (!Begin(s)) {
            Release(index);
            return;
        }
        s.begun = true;
    }
    s.elapsed += dt;
    // One long frame can finish several loops: with a duration of 0.1 and 0.25 elapsed, two loops
    // are counted and 0.05 is left for the third.
    while (s.elapsed + kTimeEpsilon >= s.duration) {
        ++s.loopsDone;
        // A zero duration ends even an endless tween, as subtracting zero below would never leave
        // the loop.
        if ((s.loops >= 0 && s.loopsDone >= s.loops) || s.duration <= 0.0f) {
            // Copied before Apply, because a setter may end this tween or let another take its
            // slot.
            const uint32_t generation = s.generation;
            Apply(index, Easing::Evaluate(s.ease, EndFraction(s)));
            if (Alive(index, generation)) Finish(index, true);
            return;
        }
        s.elapsed -= s.duration;
    }
    // The epsilon can close a loop slightly early and leave elapsed just below zero, which counts
    // as the start of the next loop.
    const float t = s.elapsed > 0.0f ? s.elapsed / s.duration : 0.0f;
    const bool forward = s.loopType != LoopType::Yoyo || s.loopsDone % 2 == 0;
    // Backward loops mirror the time before easing, so they retrace the forward curve: a quarter
    // of the way back evaluates at 0.75.
    Apply(index, Easing::Evaluate(s.ease, forward ? t : 1.0f - t));
}

void TweenSystem::KillSlot(uint32_t index, bool complete) {
    Slot& s = slots_[index];
    const bool targetAlive = !s.hasTarget || Object::Lookup(s.target);
    if (!complete || !targetAlive) return Release(index);
    // A tween killed during its delay has no start or final end yet, so Begin must work them out
    // before the jump.
    if (!s.begun && !Begin(s)) return Release(index);
    s.begun = true;
    const uint32_t generation = s.generation;
    Apply(index, Easing::Evaluate(s.ease, EndFraction(s)));
    if (Alive(index, generation)) Finish(index, true);
}

void TweenSystem::Finish(uint32_t index, bool callComplete) {
    // Moved out first because Release clears it. The slot is free before the callback runs, so the
    // tween's own handle already reads as inactive there.
    SmallFunction<void()> done = std::move(slots_[index].onComplete);
    Release(index);
    if (callComplete && done) done();  // may start tweens, even in the slot just freed
}

void TweenSystem::Release(uint32_t index) {
    Slot& s = slots_[index];
    // Keeps an index from entering free_ twice, and lets KillAll call this on unused slots.
    if (!s.used) return;
    s.used = false;
    s.onComplete.Reset();
    s.setter.Reset();
    free_.push_back(index);
    --active_;
}

int TweenSystem::Kill(const Object& target, bool complete) {
    int n = 0;
    // The id is copied so that the loop does not touch target after a completion callback has run.
    const ObjectId id = target.id();
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.used && ((s.hasTarget && s.target == id) || (s.hasLink && s.link == id))) {
            KillSlot(i, complete);
            ++n;
        }
    }
    return n;
}

bool TweenSystem::IsTweening(const Object& target) const {
    const ObjectId id = target.id();
    for (const Slot& s : slots_)
        if (s.used && s.hasTarget && s.target == id) return true;
    return false;
}

void TweenSystem::KillAll() {
    // Tweens are dropped where they stand, without a jump to the end or a completion callback.
    for (uint32_t i = 0; i < slots_.size(); ++i)
        Release(i);
}

}  // namespace engine
