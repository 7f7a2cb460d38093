// Component: the base of everything attached to a GameObject. It defines the
// lifecycle the engine drives, in this order for each component:
//
//   Awake       once, when its object is first active in the hierarchy
//               (objects built by a scene or prefab builder: after the whole
//               builder has run, in creation order)
//   OnEnable    each time it becomes enabled on an active object (right after Awake)
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every fixed step (0.02 s of scaled time), then the physics callbacks
//   Update      every frame
//   LateUpdate  every frame, after all Updates and resumed timed sequences
//   OnDisable   each time it stops being enabled on an active object
//   OnDestroy   once, at the end of the frame it was destroyed in (if it was awoken)
//
// Only components that override Update, LateUpdate or FixedUpdate are called
// for them: AddComponent<T> records which of the three T overrides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// The name of the component's object.
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy (and awoken).
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle, driven by the engine; see the header comment for the order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A named message (GameObject::SendMessage). Return true when it was handled.
    virtual bool OnMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    template <class T>
    static constexpr uint8_t CallbacksOf();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool destroyQueued_ = false;
    bool destroyedCalled_ = false;
    uint8_t callbacks_ = 0;
    int32_t listSlot_[3] = {-1, -1, -1};
};

template <class T>
constexpr uint8_t Component::CallbacksOf() {
    using Plain = void (Component::*)();
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) mask |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) mask |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) mask |= kFixedUpdate;
    return mask;
}

}  // namespace engine

// GameObject defines Component::GetComponent once both classes are complete.
#include "engine/core/GameObject.h"
