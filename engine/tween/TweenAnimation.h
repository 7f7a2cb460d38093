// TweenAnimation: a tween set up on an object as a component (a pulsing
// highlight, a layer that collapses), played when the object is enabled or
// when code calls Play, and paused or stopped by code. The tutorial's
// highlighted buttons and the menu wipes carry one.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenAnimation final : public Component {
public:
    enum class Property { LocalPosition, Scale, LocalEuler, AnchoredPosition, Alpha };

    struct Settings {
        Property property = Property::Scale;
        /// The end value (x only for Alpha, x and y for AnchoredPosition).
        Vector3 to{1.0f};
        /// The start value, used when `useFrom` is set; otherwise the value the property
        /// had when the animation first played.
        Vector3 from{0.0f};
        bool useFrom = false;
        float duration = 1.0f;
        float delay = 0.0f;
        Ease ease = Ease::Linear;
        int loops = 1;  // -1 forever
        LoopType loopType = LoopType::Restart;
        bool unscaledTime = false;
        bool playOnEnable = true;
    };

    TweenAnimation() = default;
    explicit TweenAnimation(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& s) { settings_ = s; }

    /// Starts the tween from its start value (`from`, or the value the property had
    /// when the animation first played), or resumes it when paused.
    void Play();
    void Pause();
    /// Kills the tween and puts the property back to the value it had when the
    /// animation first played, so the next Play starts clean. Disabling stops it too.
    void Stop();
    bool isPlaying() const { return handle_.IsPlaying(); }
    TweenHandle handle() const { return handle_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 Read() const;
    void Write(Vector3 v);
    TweenHandle StartTween(Vector3 start);

    Settings settings_;
    TweenHandle handle_;
    Vector3 origin_{0.0f};
    bool hasOrigin_ = false;
};

}  // namespace engine
