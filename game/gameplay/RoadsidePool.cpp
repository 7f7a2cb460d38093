/*
 * Moves each piece that has fallen too far behind the reference forward after the frame's updates,
 * changing z alone.
 */
#include "game/gameplay/RoadsidePool.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void RoadsidePool::LateUpdate() {
    if (span <= 0.0f) return;
    if (!reference) {
        if (engine::Camera* camera = engine::Camera::main()) reference = camera->transform();
        if (!reference) return;
    }
    const float z = reference->position().z;
    for (const auto& ref : pieces) {
        engine::Transform* piece = ref.get();
        if (!piece) continue;
        engine::Vector3 at = piece->position();
        if (at.z >= z - behind) continue;
        // Whole spans keep the spacing: with span 200, behind 30 and the camera at 500, a piece at
        // 50 lands on 650.
        while (at.z < z - behind)
            at.z += span;
        piece->SetPosition(at);
    }
}

}  // namespace game
