/*
 * Hands destruction requests to the current Runtime, which queues them, and copy requests to the
 * prefab the object was built from.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace engine {

void World::Destroy(GameObject& object) {
    Runtime::Current().QueueDestroy(object);
}

void World::Destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    Runtime& rt = Runtime::Current();
    // Stores an absolute deadline: at clock time 12.0 a delay of 1.5 is due at 13.5. The Ref,
    // unlike a raw pointer, reads empty if the object is destroyed first.
    rt.timedDestroys_.push_back({Ref<GameObject>(object), rt.clock().time + delay});
}

void World::Destroy(Component& component) {
    Runtime::Current().QueueDestroy(component);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // The original supplies only its prefab; none of its current state is passed on to the copy.
    const Prefab* prefab = original.prefab();
    if (!prefab) {
        Log::Error("Instantiate: '" + original.name() +
                   "' was not built from a prefab and cannot be copied");
        return nullptr;
    }
    return &prefab->Instantiate(position, rotation, parent);
}

std::array<Scene*, 2> World::LoadedScenes() {
    Runtime& rt = Runtime::Current();
    return {&rt.activeScene(), &rt.keptScene()};
}

}  // namespace engine
