// GameObject: a named node of a scene with a transform, a tag, a layer, an
// active flag and a list of components it owns. Scenes own game objects;
// everything else refers to them through Ref<GameObject> or Ref<T> of a
// component. Create objects with GameObject::Create and destroy them with
// World::Destroy (at the end of the frame).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Scene;
class Prefab;

/// How to make a game object. `position`, `rotation` and `scale` are local to `parent`
/// (world values for a root object).
struct GameObjectDef {
    std::string name = "GameObject";
    Transform* parent = nullptr;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Creates an object in its parent's scene, or in the active scene for a root.
    static GameObject& Create(GameObjectDef def = {});
    static GameObject& Create(const char* name, Transform* parent = nullptr);
    static GameObject& Create(const std::string& name, Transform* parent);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation follows the hierarchy: components of this object and of its
    /// descendants get OnEnable / OnDisable (and Awake on first activation).
    void SetActive(bool active);
    /// True between World::Destroy and the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }
    /// The prefab this object was instantiated from, if any.
    const Prefab* prefab() const { return prefab_; }

    /// Adds a component. On an active object outside a builder, Awake and OnEnable run
    /// before this returns; inside a scene or prefab builder they run once the builder is done.
    template <class T, class... A>
    T& AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// Searches this object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// Searches this object and its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls OnMessage(name, arg) on every enabled component of this object.
    /// With RequireReceiver, a message nobody handled is logged as an error.
    bool SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    /// The first active object with this name (or path "A/B/C") in the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The object's path of names from its root, "Canvas/Pause/Resume".
    std::string path() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Runtime;
    friend class Component;
    friend class Prefab;

    GameObject(std::string name, Scene& scene);

    Component& Attach(std::unique_ptr<Component> component, uint8_t callbacks);
    void WillChangeParent(Transform* newParent);
    void DidChangeParent();
    void RefreshActiveInHierarchy();

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool inBuild_ = false;
    const Prefab* prefab_ = nullptr;
};

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    Attach(std::move(component), Component::CallbacksOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children()) {
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
