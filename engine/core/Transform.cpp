/*
 * Treats the local position, rotation and scale as the source and derives the world values from
 * them on demand. Local setters store a value and call MarkDirty, which flags the subtree; the
 * next world read goes through UpdateWorld, which refreshes the parents before this transform.
 * World setters convert into the parent's space and then use the local setters. Parent and child
 * links are plain pointers that have to agree on both sides.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void Transform::MarkDirty() {
    // Counted before the early return, so two local changes with no world read between them still
    // raise the stamp by two.
    ++changeStamp_;
    // If this transform is dirty, all its descendants are dirty already.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent must be clean first. A clean child under a dirty parent would be missed by
        // MarkDirty, which stops at the dirty parent, and would keep stale world values.
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        // Scale, then rotate, then move: local x 3 under an unrotated parent at x 10 with scale 2
        // lands at 10 + 2 * 3 = 16.
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    if (parent_) {
        SetLocalPosition(parent_->InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    if (parent_) {
        // Removes the parent's rotation from the left, the reverse of the product in UpdateWorld;
        // normalizing keeps rounding errors from building up.
        SetLocalRotation(glm::normalize(glm::inverse(parent_->rotation()) * q));
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::eulerAngles() const {
    return Quat::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quat::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    return Quat::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quat::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    const Vector3 unrotated = glm::inverse(worldRotation_) * (world - worldPosition_);
    // Undoes TransformPoint in reverse order: world x 16 with position 10 and scale 2 gives (16 -
    // 10) / 2 = 3. An axis with scale 0 has no inverse and yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, worldScale_.x), safeDiv(unrotated.y, worldScale_.y),
            safeDiv(unrotated.z, worldScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

Matrix4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    Matrix4 m = glm::mat4_cast(worldRotation_);
    // Scaling the rotation's columns applies scale before rotation, so the matrix maps points just
    // as TransformPoint does.
    m[0] *= worldScale_.x;
    m[1] *= worldScale_.y;
    m[2] *= worldScale_.z;
    m[3] = Vector4(worldPosition_, 1.0f);
    return m;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is turned by the rotation but not scaled, so its length is in world units.
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left to turn about the world's axes.
        SetLocalRotation(glm::normalize(localRotation_ * q));
    } else {
        SetRotation(glm::normalize(q * rotation()));
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on this transform being in its parent's list, since erase needs a found element. The
    // other siblings keep their order.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // The world values are read while the old parent is still linked; after the switch they would
    // be computed from the new one.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScl = lossyScale();
    owner_->WillChangeParent(newParent);
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    dirty_ = false;  // force the subtree walk in MarkDirty
    MarkDirty();
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const Vector3 ps = parent_->lossyScale();
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            // Reverses the scale product: world scale 6 under a parent scale of 2 becomes local 3.
            localScale_ = {safeDiv(worldScl.x, ps.x), safeDiv(worldScl.y, ps.y),
                           safeDiv(worldScl.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScl;
        }
        dirty_ = false;
        MarkDirty();
    }
    owner_->DidChangeParent();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Each name is matched against direct children only, and the first match is taken without
// backtracking: if the first "Arm" has no "Hand", "Arm/Hand" gives null even if a later "Arm" has
// one. An empty path gives null, and a trailing '/' is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// Starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

// A root gives 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Only the order changes, so no world value needs marking dirty.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    s.push_back(this);
}

}  // namespace engine
