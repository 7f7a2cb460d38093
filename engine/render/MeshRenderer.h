// MeshRenderer: draws the mesh of the MeshFilter on the same object with a
// material, when enabled, on an active object whose layer the camera draws.
// Renderers sharing a mesh and a material kind are drawn instanced.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Light;

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material)
        : sharedMaterial(std::move(material)) {}

    /// The material as shared with other renderers; null draws a plain white lit surface.
    std::shared_ptr<Material> sharedMaterial;
    /// Multiplies the material's colour for this renderer alone (a traffic car's
    /// paint). It rides in the instance data, so renderers that share a material
    /// still draw in one call and a new paint allocates nothing.
    Color tint = Color::White();
    /// A lamp this surface shows (a car's brake lens, its headlights' beam on the
    /// road): a lit or unlit surface gives off the lamp's colour times its intensity
    /// times `glowGain`; a glow or transparent one is as bright as the lamp (its colour
    /// scaled by the intensity times `glowGain`) and is not drawn while the lamp is off.
    Ref<Light> glowOf;
    float glowGain = 1.0f;
    bool castShadows = true;
    /// Casts its shadow but is not drawn (the rider's own body seen from inside the
    /// helmet: its shadow still falls on the road).
    bool shadowsOnly = false;
    bool receiveShadows = true;
    /// The baked light map this renderer samples (-1: none) and where its part of
    /// that map lies (x, y scale, z, w offset). Copies of a baked object take
    /// these from their original so they keep its lighting.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    /// This renderer's own material: the first call replaces the shared material by
    /// a copy of it, so changes touch only this renderer.
    Material& material();

private:
    bool ownsMaterial_ = false;
};

}  // namespace engine
