/*
 * Each Update enters the first state if none is current, takes at most one transition, advances
 * the clock and samples the current clip onto the transform. Setting a trigger or bool just stores
 * a value in parameters_; the transitions read it at the next Update. States are referred to by
 * index, and transitions by name, so a transition may be added before its target state.
 */
#include "engine/tween/Animator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Animator::AddState(std::string name, AnimationClip clip) {
    states_.push_back({std::move(name), std::move(clip)});
}

void Animator::AddTriggerTransition(std::string trigger, std::string toState) {
    transitions_.push_back({std::move(trigger), std::move(toState), true, true});
}

void Animator::AddBoolTransition(std::string parameter, bool value, std::string toState) {
    transitions_.push_back({std::move(parameter), std::move(toState), false, value});
}

// A trigger and a bool may share a name, since both name and kind must match. The pointer goes
// stale once parameters_ grows.
Animator::Parameter* Animator::FindParameter(std::string_view name, bool isTrigger) {
    for (Parameter& p : parameters_)
        if (p.isTrigger == isTrigger && p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, bool isTrigger) const {
    // The const_cast is sound because the search changes nothing and the result is const again.
    return const_cast<Animator*>(this)->FindParameter(name, isTrigger);
}

void Animator::SetTrigger(std::string_view trigger) {
    if (Parameter* p = FindParameter(trigger, true)) {
        p->value = true;
    } else {
        parameters_.push_back({std::string(trigger), true, true});
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (Parameter* p = FindParameter(trigger, true)) p->value = false;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (Parameter* p = FindParameter(parameter, false)) {
        p->value = value;
    } else {
        parameters_.push_back({std::string(parameter), value, false});
    }
}

// A bool that was never set reads as false here, yet a transition waiting for false does not fire
// until SetBool has created it.
bool Animator::GetBool(std::string_view parameter) const {
    const Parameter* p = FindParameter(parameter, false);
    return p && p->value;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Does not touch the transform; the pose changes when Update next samples.
void Animator::Enter(int state) {
    current_ = state;
    time_ = 0.0f;
}

void Animator::Play(std::string_view state) {
    const int i = FindState(state);
    if (i < 0) {
        Log::Error(std::string("Animator on \"")
                       .append(name())
                       .append("\": no state \"")
                       .append(state)
                       .append("\""));
        return;
    }
    Enter(i);
}

// The view points into states_, so don't hold it across AddState.
std::string_view Animator::currentState() const {
    return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].name)
                         : std::string_view();
}

bool Animator::finished() const {
    if (current_ < 0) return false;
    const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
    // time_ is not clamped to the clip, so it can run past the length and this stays true.
    return !clip.loop() && time_ >= clip.length();
}

void Animator::Update() {
    if (states_.empty()) return;
    // Entering first means a trigger set before the first Update can already leave the entry state
    // in that same call.
    if (current_ < 0) Enter(0);
    for (const Transition& t : transitions_) {
        Parameter* p = FindParameter(t.parameter, t.isTrigger);
        if (!p || p->value != t.value) continue;
        const int to = FindState(t.toState);
        // A trigger may target the current state, and then restarts it from time zero.
        if (t.isTrigger) {
            p->value = false;  // a trigger is used up by the transition it fires
        } else if (to == current_) {
            continue;  // a bool holds its state; it does not restart it every frame
        }
        if (to < 0) {
            Log::Error(std::string("Animator on \"")
                           .append(name())
                           .append("\": no state \"")
                           .append(t.toState)
                           .append("\""));
            continue;
        }
        Enter(to);
        // Transitions are tried in the order they were added and the first to fire wins; triggers
        // of later ones stay set for a following frame.
        break;
    }
    time_ += (unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed_;
    states_[static_cast<size_t>(current_)].clip.Sample(time_, transform());
}

}  // namespace engine
