// Projector: throws its material onto the surfaces in front of it, like a
// slide projector: the bike's headlight pool on the road. The renderer adds
// the material's colour, shaped by its texture ("radial" by default), to every
// surface inside the projector's frustum whose layer it does not ignore.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Projector final : public Component {
public:
    std::shared_ptr<Material> material;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    /// Layers it does not project onto.
    uint32_t ignoreLayers = 0;
};

}  // namespace engine
