// Light: a directional, point or spot light. The renderer lights lit materials
// with the sun and the few brightest point and spot lights near the camera;
// vehicles carry lights that light nothing (culling mask 0) and only glow
// (`drawHalo`). Headlight projectors and lens flares read colour, intensity
// and range from the light among their parents.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
/// Per-pixel or per-vertex lighting; the renderer lights per vertex at most
/// quality levels and keeps the hint for the higher ones.
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

class Light final : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    /// Reach of a point or spot light in units; its light fades to nothing there.
    float range = 10.0f;
    /// Full cone angle of a spot light in degrees.
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    LightRenderMode renderMode = LightRenderMode::Auto;
    /// Layers this light lights; 0 lights nothing.
    uint32_t cullingMask = Layers::kAll;
    /// Draws an additive glow sprite at the light (traffic head, brake and indicator lamps).
    bool drawHalo = false;
    /// Diameter of the glow sprite in units.
    float haloSize = 0.5f;

    /// Lights objects on `layer`.
    bool Lights(int layer) const { return (cullingMask & Layers::MaskOf(layer)) != 0; }
};

}  // namespace engine
