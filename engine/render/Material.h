// Material: how a surface looks — a colour, an emission, how it is shaded and
// an optional procedural texture. Renderers and projectors share one through
// std::shared_ptr; MeshRenderer::material() gives a renderer its own copy when
// a script changes it, as the headlight projector does.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

enum class MaterialKind {
    /// Flat colour, no lighting (HUD-like parts, the sky dome).
    Unlit,
    /// Lit by the sun, the ambient light and nearby lights; fogged.
    Lit,
    /// Added onto what is behind it, lights nothing, writes no depth (lamps, flares).
    Glow,
    /// Blended by the colour's alpha, drawn after opaque surfaces.
    Transparent,
};

class Material {
public:
    Material() = default;
    explicit Material(MaterialKind k, Color c = Color::White()) : kind(k), color(c) {}

    std::string name;
    MaterialKind kind = MaterialKind::Lit;
    Color color = Color::White();
    /// Light the surface gives off on its own (added after lighting).
    Color emission = Color::Black();
    /// A texture the renderer makes in code: "" (none), "checker", "asphalt",
    /// "radial" (a soft round spot: projectors, glows), "stripes" (lane markings).
    std::string texture;
    /// Repeats of the texture across the surface's uv range.
    Vector2 textureScale{1.0f, 1.0f};
    Vector2 textureOffset{0.0f, 0.0f};
    /// Lit surfaces only: 0 matte, 1 shiny; above 0.5 they show a highlight of the
    /// sun and the lamps (a wet road).
    float smoothness = 0.2f;
};

}  // namespace engine
