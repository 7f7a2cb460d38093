// ModuleSystem: the base of a module's one system object (InputSystem,
// UISystem, TweenSystem, AudioSystem, PhysicsWorld). Made by whoever builds the
// engine, it registers as a Subsystem with the Runtime that is current when it
// is made and is T::Current() until it is destroyed, which is how the module's
// components and static facade reach it.
#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

class Runtime;

namespace detail {
/// Adds `s` to the current Runtime, if there is one, and returns that Runtime.
Runtime* JoinCurrentRuntime(Subsystem& s);
/// Removes `s` from `runtime` unless it is gone or no longer current.
void LeaveRuntime(Runtime* runtime, Subsystem& s);
}  // namespace detail

template <class T>
class ModuleSystem : public Subsystem {
public:
    ModuleSystem(const ModuleSystem&) = delete;
    ModuleSystem& operator=(const ModuleSystem&) = delete;

    /// The newest one alive; null when there is none.
    static T* Current() { return current_; }

protected:
    /// `self` is the T being made (its `this`), kept so that no base-to-T cast is
    /// needed while either part is still being made or taken down.
    explicit ModuleSystem(T* self) : self_(self), replacedAnother_(current_ != nullptr) {
        current_ = self;
        runtime_ = detail::JoinCurrentRuntime(*this);
    }
    ~ModuleSystem() override {
        detail::LeaveRuntime(runtime_, *this);
        if (current_ == self_) current_ = nullptr;
    }

    /// The Runtime it registered with; null when none was current.
    Runtime* runtime() const { return runtime_; }
    /// Another one was current when this one was made (and is current no more).
    bool replacedAnother() const { return replacedAnother_; }

private:
    static inline T* current_ = nullptr;
    T* self_;
    Runtime* runtime_ = nullptr;
    bool replacedAnother_;
};

}  // namespace engine
