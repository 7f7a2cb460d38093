// SceneLooks: gives the scene builders' objects something to draw — boxes,
// cylinders and spheres in a colour, lamps, the sun — from the shared
// meshes of the mesh library. The builders call it instead of naming meshes
// and materials themselves.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/content/BikeCockpit.h"
#include "game/content/HighwayData.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class SceneLooks {
public:
    enum class Shape { Box, Cylinder, Sphere };

    /// The shape a content file's part names.
    static Shape ShapeOf(SceneryPart::Shape shape);
    /// Draws `go` as a lit shape of its own scale in `colour`, giving off `emission`.
    static void Show(engine::GameObject& go, Shape shape, engine::Color colour,
                     engine::Color emission = engine::Color::Black());
    /// A child "Model" of `parent` showing the shape at `size`.
    static engine::GameObject& Model(engine::GameObject& parent, Shape shape, engine::Vector3 size,
                                     engine::Color colour);
    /// The shapes of a part list (a cockpit group, a bike's model or its own parts, a
    /// wheel, a siren) as children of `parent`, their places stretched by `stretch`;
    /// parts painted "body" or "trim" take those colours, and the body's surfaces are
    /// named for the bike's paint. Each part's renderer goes to `renderers` if given.
    static void Parts(engine::GameObject& parent, const BikeCockpitParts& parts, engine::Color body,
                      engine::Color trim, engine::Vector3 stretch = engine::Vector3(1.0f),
                      std::vector<engine::Ref<engine::MeshRenderer>>* renderers = nullptr);
    /// A spot lamp on `go` (the bike's day and night lamps).
    static void Lamp(engine::GameObject& go, float intensity, float range);
    /// The scene's sun.
    static void Sun(engine::GameObject& go, float intensity);
};

}  // namespace game
