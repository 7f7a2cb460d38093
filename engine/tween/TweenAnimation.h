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
        /// The start value, used when `useFrom` is set; otherwise the current value.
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

    /// Starts the tween, or resumes it when paused.
    void Play();
    void Pause();
    /// Stops the tween where it is.
    void Stop();
    bool isPlaying() const { return handle_.IsPlaying(); }
    TweenHandle handle() const { return handle_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Settings settings_;
    TweenHandle handle_;
};

}  // namespace engine
