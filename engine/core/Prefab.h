// Prefab: a named builder of a game object and its children. Instantiating runs
// the builder again, so every copy is exactly what the builder makes; the
// copies' components wake up once the whole builder has run. Prefabs are made
// by the game's scene code from asset data and referenced by pointer.
#pragma once

#include <functional>
#include <string>

#include "engine/math/MathTypes.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    /// Builds the prefab's root object (with `parent` as its parent) and returns it.
    using Builder = std::function<GameObject&(Transform* parent)>;

    Prefab(std::string name, Builder builder);

    const std::string& name() const { return name_; }

    /// A fresh copy at a world position and rotation, under `parent` when given.
    GameObject& Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
    /// A fresh copy placed as the builder places it.
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
