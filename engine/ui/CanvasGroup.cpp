/*
 * Works out the alpha, interactability and raycast blocking in force at an object by walking up
 * through its enabled groups. Results are not stored: each query walks again, so a changed alpha
 * needs no notice. Interactability also affects how selectables are tinted, so changes to it call
 * RefreshTint on those below.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

/// Walks the enabled groups from `object` upwards until one ignores its parents;
/// `visit` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        const auto* rt = RectTransform::Of(go);
        const CanvasGroup* g = rt ? rt->canvasGroupHere() : go.GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The group is visited before its ignoreParentGroups is tested, so a group that cuts off
        // its parents still counts itself.
        if (!visit(*g)) return;
        if (g->ignoreParentGroups()) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    RefreshSelectables();
}

// An interactable group changes no selectable's state when it comes or goes.
void CanvasGroup::OnEnable() {
    if (!interactable_) RefreshSelectables();
}
void CanvasGroup::OnDisable() {
    if (!interactable_) RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() {
    std::vector<Selectable*> below;
    gameObject().GetComponentsInChildren(below, true);
    for (Selectable* s : below)
        s->RefreshTint();
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25; with no group the result is 1.
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool ok = true;
    // The assignment is also the return value, so the first group that is not interactable ends
    // the walk with false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable_; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts_; });
    return ok;
}

}  // namespace engine
