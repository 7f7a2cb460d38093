/*
 * Pairs the mesh renderers of two object trees by their place in the search order and copies the
 * baked light-map settings across.
 */
#include "game/gameplay/VX_SetLightmapsManually.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {

VX_SetLightmapsManually* VX_SetLightmapsManually::Instance() {
    if (!instance) instance = engine::World::FindObjectOfType<VX_SetLightmapsManually>();
    return instance.get();
}

void VX_SetLightmapsManually::Awake() {
    instance = this;
}

void VX_SetLightmapsManually::OnDestroy() {
    // A second copier being destroyed must not unregister the one in use.
    if (instance.get() == this) instance.reset();
}

void VX_SetLightmapsManually::AlignLightmaps(const engine::GameObject& from,
                                             engine::GameObject& to) const {
    std::vector<engine::MeshRenderer*> source;
    std::vector<engine::MeshRenderer*> target;
    from.GetComponentsInChildren(source, true);
    to.GetComponentsInChildren(target, true);
    // The shorter list sets the limit: with 5 source and 3 target renderers, 3 pairs are copied.
    const size_t n = std::min(source.size(), target.size());
    for (size_t i = 0; i < n; ++i) {
        target[i]->lightmapIndex = source[i]->lightmapIndex;
        target[i]->lightmapScaleOffset = source[i]->lightmapScaleOffset;
    }
}

}  // namespace game
