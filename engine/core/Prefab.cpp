/*
 * Runs the stored builder between BeginBuild and EndBuild and marks the root with its prefab.
 * Position and prefab are set before EndBuild, because that call may run Awake and OnEnable, which
 * should see the finished root.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)) {}

GameObject& Prefab::Instantiate(const Vector3& position, const Quaternion& rotation,
                                Transform* parent) const {
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    GameObject& root = builder_(parent);
    root.prefab_ = this;
    root.transform().SetPositionAndRotation(position, rotation);
    rt.EndBuild();
    return root;
}

GameObject& Prefab::Instantiate(Transform* parent) const {
    Runtime& rt = Runtime::Current();
    rt.BeginBuild();
    GameObject& root = builder_(parent);
    root.prefab_ = this;
    rt.EndBuild();
    return root;
}

}  // namespace engine
