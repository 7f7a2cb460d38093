// Animator: plays keyframed clips on its own transform through named states.
// Transitions go from any state to a target state when a trigger is set
// (SetTrigger("Crashed")) or when a bool parameter takes a value; a trigger
// stays set until a transition uses it. The first state added is the entry
// state. The gameplay camera carries one for its crash animation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/AnimationClip.h"

namespace engine {

class Animator final : public Component {
public:
    /// Adds a state playing `clip` (a state without keys holds the transform still).
    void AddState(std::string name, AnimationClip clip);
    void AddTriggerTransition(std::string trigger, std::string toState);
    void AddBoolTransition(std::string parameter, bool value, std::string toState);

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;

    /// Jumps to a state and plays it from the start; logs an error for an unknown name.
    void Play(std::string_view state);
    /// The current state's name (empty before any state exists).
    std::string_view currentState() const;
    /// Seconds into the current state's clip.
    float stateTime() const { return time_; }
    /// The current clip has played to its end (never for a looping clip).
    bool finished() const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    /// Real time instead of scaled time (plays while the game is paused).
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Transition {
        std::string parameter;  // trigger or bool name
        std::string toState;
        bool isTrigger;
        bool value;
    };
    struct Parameter {
        std::string name;
        bool value;
        bool isTrigger;
    };

    int FindState(std::string_view name) const;
    Parameter* FindParameter(std::string_view name, bool isTrigger);
    const Parameter* FindParameter(std::string_view name, bool isTrigger) const;
    void Enter(int state);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool unscaled_ = false;
};

}  // namespace engine
