/*
 * Answers name, tag and transform queries from the owning object, and passes changes of the
 * enabled flag on to the Runtime.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Component::~Component() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->UnregisterComponent(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& go = *owner_;
    // The flag is already stored; on an inactive, unfinished or dying object nothing more than
    // that happens.
    if (!go.activeInHierarchy_ || go.inBuild_ || !awoken_ || destroyQueued_) return;
    Runtime& rt = Runtime::Current();
    if (enabled) {
        rt.ActivateComponent(*this);
    } else {
        rt.DeactivateComponent(*this);
    }
}

}  // namespace engine
