// ReceiverList: the ContactReceivers among one object's components, cached so
// a contact report does not search the components every step. It re-reads
// them when the object gained or lost a component.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactReceiver.h"

namespace engine::physics_detail {

class ReceiverList {
public:
    static constexpr int kMax = 8;

    /// Calls `call(receiver)` for each enabled receiver of `go`. An object being
    /// deactivated or destroyed hears nothing more.
    template <class F>
    void ForEach(GameObject& go, F&& call) {
        if (!go.activeInHierarchy() || go.destroyQueued()) return;
        if (!Valid(go)) Refresh(go);
        for (int i = 0; i < count_; ++i) {
            Component* c = components_[static_cast<size_t>(i)].get();
            if (c && c->isActiveAndEnabled()) call(*receivers_[static_cast<size_t>(i)]);
        }
    }

private:
    bool Valid(const GameObject& go) const {
        if (!read_ || go.components().size() != componentCount_) return false;
        for (int i = 0; i < count_; ++i) {
            if (!components_[static_cast<size_t>(i)]) return false;
        }
        return true;
    }
    void Refresh(const GameObject& go) {
        read_ = true;
        componentCount_ = go.components().size();
        count_ = 0;
        for (const auto& c : go.components()) {
            auto* r = dynamic_cast<ContactReceiver*>(c.get());
            if (!r || count_ == kMax) continue;
            components_[static_cast<size_t>(count_)] = c.get();
            receivers_[static_cast<size_t>(count_)] = r;
            ++count_;
        }
    }

    bool read_ = false;
    size_t componentCount_ = 0;
    int count_ = 0;
    std::array<Ref<Component>, kMax> components_{};
    std::array<ContactReceiver*, kMax> receivers_{};
};

}  // namespace engine::physics_detail
