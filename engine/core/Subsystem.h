// Subsystem: an engine module that takes part in the frame (input, physics,
// tweens, audio, drawing). Modules above the core register one with the
// Runtime so the core never names them. Hooks run in registration order.
#pragma once

namespace engine {

class Scene;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Start of the frame, before any component runs (input is sampled here).
    virtual void BeginFrame() {}
    /// Each fixed step, after FixedUpdate (physics steps and reports contacts here).
    virtual void FixedStep(float /*dt*/) {}
    /// After Update and the resumed timed sequences (tweens advance here).
    virtual void AfterUpdate() {}
    /// After LateUpdate (audio advances here).
    virtual void LateFrame() {}
    /// Drawing.
    virtual void Render() {}
    /// After the end-of-frame waits, before deferred destruction.
    virtual void EndFrame() {}
    /// A scene was loaded and its objects are awake.
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
