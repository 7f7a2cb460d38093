/*
 * Builds game objects through the current Runtime, attaches components to them and keeps each
 * object's effective active state in step with its ancestors. SetActive and a change of parent
 * both end in RefreshActiveInHierarchy, which tells the Runtime of a change and then descends to
 * the children. The lookups walk the loaded scenes in order and pass over objects that are
 * inactive or queued for destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : transform_(*this), scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the transform is still here.
    while (!components_.empty())
        components_.pop_back();
}

GameObject& GameObject::Create(GameObjectDef def) {
    return Runtime::Current().CreateObject(std::move(def));
}

GameObject& GameObject::Create(const char* name, Transform* parent) {
    return Create(std::string(name), parent);
}

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    GameObjectDef def;
    def.name = name;
    def.parent = parent;
    return Create(std::move(def));
}

// Owner and callback flags are set before the Runtime sees the component, as registration and
// activation may use them. The reference is taken before the move, which leaves `component` empty.
Component& GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks) {
    component->owner_ = this;
    component->callbacks_ = callbacks;
    Component& c = *component;
    components_.push_back(std::move(component));
    Runtime& rt = Runtime::Current();
    rt.RegisterComponent(c);
    // An inactive object's component waits until the object is activated.
    if (activeInHierarchy_ && !inBuild_ && !destroyQueued_) rt.ActivateComponent(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // A root has no parent to hold it back, so only its own flag counts.
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    const bool now = activeSelf_ && parentActive;
    // Children depend on this value alone, so when it is unchanged the subtree needs no visit.
    if (now == activeInHierarchy_) return;
    // Stored before the Runtime is told, so that callbacks read the new state and a nested refresh
    // with the same result stops at the test above.
    activeInHierarchy_ = now;
    Runtime::Current().ObjectActivationChanged(*this, now);
    // Callbacks may add children; walk by index.
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::WillChangeParent(Transform* newParent) {
    // Detaching (null) keeps the object in its present scene.
    if (newParent && &newParent->gameObject().scene() != scene_) {
        Runtime::Current().MoveToScene(*this, newParent->gameObject().scene());
    }
}

void GameObject::DidChangeParent() {
    RefreshActiveInHierarchy();
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg,
                             SendMessageOptions options) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // A disabled component is passed over and cannot count as a receiver.
        if (!c.enabled()) continue;
        if (c.OnMessage(name, arg)) handled = true;
    }
    if (!handled && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(name) + " has no receiver!");
    }
    return handled;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Walks up and prepends: "Resume" becomes "Pause/Resume", then "Canvas/Pause/Resume".
    for (const Transform* t = transform_.parent(); t; t = t->parent()) {
        p = t->gameObject().name() + "/" + p;
    }
    return p;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const size_t slash = nameOrPath.find('/');
    for (Scene* scene : World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (!go->activeInHierarchy_ || go->destroyQueued_) continue;
            if (slash == std::string_view::npos) {
                if (go->name_ == nameOrPath) return go.get();
                continue;
            }
            // A path: its first part names a root object.
            if (go->transform_.parent()) continue;
            if (go->name_ != nameOrPath.substr(0, slash)) continue;
            // For "Canvas/Pause/Resume" the root must be named "Canvas" and the transform searches
            // for "Pause/Resume". If that is absent or inactive, the loop goes on to later roots
            // of the same name.
            Transform* t = go->transform_.Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* scene : World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->activeInHierarchy_ && !go->destroyQueued_ && go->tag_ == tag) return go.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->activeInHierarchy_ && !go->destroyQueued_ && go->tag_ == tag)
                out.push_back(go.get());
        }
    }
    return out;
}

}  // namespace engine
