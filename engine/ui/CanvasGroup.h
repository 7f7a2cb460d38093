// CanvasGroup: fades and locks a whole UI subtree at once. Its alpha
// multiplies the colour alpha of every graphic below it; a group that is not
// interactable makes every button and slider below it ignore the pointer; a
// group that does not block raycasts lets the pointer pass through its
// widgets. Groups nest (their effects multiply) unless a group ignores the
// groups above it. Panel fades and the UI renderer use it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    /// The product of the enabled groups' alphas on `object` and above it.
    static float AlphaAt(const GameObject& object);
    /// False when an enabled group on `object` or above it is not interactable.
    static bool InteractableAt(const GameObject& object);
    /// False when an enabled group on `object` or above it does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The state tints of the selectables below follow the group's interactable flag.
    void RefreshSelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
