/*
 * Reduces the target box to its single point nearest the transform, so even overlapping boxes can
 * give false.
 */
#include "game/gameplay/VX_BoundsExtensionScript.h"

namespace game {

bool VX_BoundsExtensionScript::ContainBounds(const engine::Transform& t,
                                             const engine::Bounds& bounds,
                                             const engine::Bounds& target) {
    return bounds.Contains(target.ClosestPoint(t.position()));
}

}  // namespace game
