/*
 * Plays the enter and exit animations of a panel's direct children around delayed calls that show
 * or hide the panel. Each delay that is scheduled takes a new number from the shared transition_
 * counter, and its callback acts only if that number is still the latest. Enable's callback ends
 * in EnableThisObj, Disable's in DisableThisObj.
 */
#include "game/menus/AnimationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/menus/UIAnimation.h"

namespace game {
namespace {

// Visits direct children only and skips inactive ones, so those neither play nor have a say in the
// delay of a close.
template <class Op>
void ForEachAnimatedChild(engine::GameObject& panel, Op op) {
    for (engine::Transform* child : panel.transform().children()) {
        engine::GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (auto* animation = go.GetComponent<UIAnimation>()) op(*animation);
    }
}

}  // namespace

// Zero without any animation, so the opening is then not held back.
float AnimationManager::FirstDuration() const {
    const auto* first = gameObject().GetComponentInChildren<UIAnimation>(true);
    return first ? first->AnimDuration : 0.0f;
}

void AnimationManager::OnEnable() {
    Enable();
}

void AnimationManager::OnDisable() {
    ++transition_;  // whatever was pending belongs to the panel as it was
    Disable();
}

void AnimationManager::Enable() {
    engine::Ref<AnimationManager> self = this;
    const unsigned transition = ++transition_;
    engine::Tween::DelayedCall(FirstDuration(),
                               [self, transition] {
                                   AnimationManager* m = self.get();
                                   if (m && m->transition_ == transition) m->EnableThisObj();
                               })
        .SetUpdate(true)
        .SetLink(*this);
}

void AnimationManager::EnableThisObj() {
    gameObject().SetActive(true);
    ForEachAnimatedChild(gameObject(), [](UIAnimation& a) { a.EnableAnim(); });
}

void AnimationManager::Disable() {
    // A panel already being hidden has nothing left to play, nor has a scene being
    // torn down with the engine.
    if (!gameObject().activeInHierarchy() || !engine::TweenSystem::Current()) return;
    float duration = -1.0f;
    // The first animated child sets the delay: with children of 0.3 and 0.5 seconds the panel is
    // hidden after 0.3.
    ForEachAnimatedChild(gameObject(), [&duration](UIAnimation& a) {
        if (duration < 0.0f) duration = a.AnimDuration;
        a.DisableAnim();
    });
    if (duration < 0.0f) return;
    engine::Ref<AnimationManager> self = this;
    // Taking a new number also cancels an opening still waiting, for example number 4 pending when
    // this one becomes 5.
    const unsigned transition = ++transition_;
    engine::Tween::DelayedCall(duration,
                               [self, transition] {
                                   AnimationManager* m = self.get();
                                   if (m && m->transition_ == transition) m->DisableThisObj();
                               })
        .SetUpdate(true)
        .SetLink(*this);
}

void AnimationManager::DisableThisObj() {
    gameObject().SetActive(false);
}

}  // namespace game
