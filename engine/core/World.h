// World: operations over every loaded object — destroying at the end of the
// frame, copying objects built from prefabs, and finding components by type.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"

namespace engine {

class World {
public:
    /// Destroys the object and its descendants at the end of this frame (OnDisable,
    /// then OnDestroy); Refs to them read empty afterwards.
    static void Destroy(GameObject& object);
    /// Destroys after `delay` seconds of scaled time.
    static void Destroy(GameObject& object, float delay);
    static void Destroy(Component& component);

    /// A fresh copy of an object built from a prefab; logs an error and returns null
    /// for an object that was not.
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    /// Every loaded scene, the active one first, then the kept-objects scene.
    static std::array<Scene*, 2> LoadedScenes();

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->destroyQueued()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->destroyQueued()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            go->GetComponents(out);
        }
    }
    return out;
}

}  // namespace engine
