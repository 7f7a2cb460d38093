/*
 * Holds a scene's objects in creation order and hands them over between scenes. Release gives up
 * ownership and Adopt takes it, so an object moves without being destroyed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
    // The Runtime unloads scenes with callbacks first; whatever is left goes silently,
    // without callbacks.
    for (auto& go : objects_) {
        // Links are cut on every object before the first one dies, so none points to a freed
        // object.
        go->transform_.children_.clear();
        go->transform_.parent_ = nullptr;
    }
    while (!objects_.empty())
        objects_.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (!go->transform().parent()) roots.push_back(go.get());
    }
    return roots;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    // An object of another scene yields null and changes nothing.
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // Later objects shift down, which keeps creation order.
    objects_.erase(it);
    return owned;
}

}  // namespace engine
