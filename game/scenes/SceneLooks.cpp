/*
 * Makes scene objects drawable by giving them library meshes with lit materials, or light
 * components. Show does the basic work on an existing object; Model and Parts create children, put
 * the size in each child's scale and pass the child to Show. Parts also maps each content shape
 * through ShapeOf and settles its colour and glow first. Lamp and Sun stand apart from this path
 * and only add a light.
 */
#include "game/scenes/SceneLooks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/VX_ModApplier.h"

namespace game {

SceneLooks::Shape SceneLooks::ShapeOf(SceneryPart::Shape shape) {
    switch (shape) {
        case SceneryPart::Shape::Cylinder:
            return Shape::Cylinder;
        case SceneryPart::Shape::Sphere:
            return Shape::Sphere;
        case SceneryPart::Shape::Box:
            break;
    }
    // Box ends here, and so would a value outside the three cases, so the result is a valid shape
    // whatever comes in.
    return Shape::Box;
}

void SceneLooks::Show(engine::GameObject& go, Shape shape, engine::Color colour,
                      engine::Color emission) {
    // Stays null unless shape is one of the three cases, so a new Shape value needs its own case
    // here.
    std::shared_ptr<const engine::Mesh> mesh;
    switch (shape) {
        case Shape::Box:
            mesh = engine::MeshLibrary::Box();
            break;
        case Shape::Cylinder:
            mesh = engine::MeshLibrary::Cylinder();
            break;
        case Shape::Sphere:
            mesh = engine::MeshLibrary::Sphere();
            break;
    }
    go.AddComponent<engine::MeshFilter>(std::move(mesh));
    // Each call makes its own material, which lets Parts rename one part's material without
    // touching another's.
    auto material = std::make_shared<engine::Material>(engine::MaterialKind::Lit, colour);
    material->emission = emission;
    go.AddComponent<engine::MeshRenderer>(std::move(material));
}

engine::GameObject& SceneLooks::Model(engine::GameObject& parent, Shape shape, engine::Vector3 size,
                                      engine::Color colour) {
    engine::GameObject& model = engine::GameObject::Create(
        {.name = "Model", .parent = &parent.transform(), .layer = parent.layer(), .scale = size});
    Show(model, shape, colour);
    return model;
}

void SceneLooks::Parts(engine::GameObject& parent, const BikeCockpitParts& parts,
                       engine::Color body, engine::Color trim, engine::Vector3 stretch,
                       std::vector<engine::Ref<engine::MeshRenderer>>* renderers) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const BikeCockpitPart& p = parts[i];
        // Only the place is stretched, not the size: a part at (0, 1, 2) with stretch (1, 1.5, 2)
        // goes to (0, 1.5, 4) and keeps its scale. Names count from 1, so index 0 becomes
        // "Part_1".
        engine::GameObject& go =
            engine::GameObject::Create({.name = "Part_" + std::to_string(i + 1),
                                        .parent = &parent.transform(),
                                        .layer = parent.layer(),
                                        .position = p.at * stretch,
                                        .rotation = engine::Quat::Euler(p.euler),
                                        .scale = p.size});
        const bool painted = p.paint == BikeCockpitPart::Paint::Body;
        const engine::Color colour = painted                                   ? body
                                     : p.paint == BikeCockpitPart::Paint::Trim ? trim
                                                                               : p.color;
        // The glow scales the colour just chosen, so a painted part glows in the bike's colour:
        // (0.8, 0.4, 0.2) with glow 0.5 emits (0.4, 0.2, 0.1), and glow 0 emits black.
        const engine::Color glow{colour.r * p.glow, colour.g * p.glow, colour.b * p.glow, 1.0f};
        Show(go, ShapeOf(p.shape), colour, glow);
        // Show has to run first, as it adds the renderer fetched here.
        auto* renderer = go.GetComponent<engine::MeshRenderer>();
        if (painted) renderer->sharedMaterial->name = VX_ModApplier::kBodyPaint;
        // Appends without clearing, so a caller can gather several part lists in one vector.
        if (renderers) renderers->emplace_back(*renderer);
    }
}

void SceneLooks::Lamp(engine::GameObject& go, float intensity, float range) {
    auto& light = go.AddComponent<engine::Light>();
    light.type = engine::LightType::Spot;
    light.intensity = intensity;
    light.range = range;
    // The cone and the warm tint are the same for every lamp; callers vary only intensity and
    // range.
    light.spotAngle = 50.0f;
    light.color = engine::Color{1.0f, 0.96f, 0.85f, 1.0f};
}

void SceneLooks::Sun(engine::GameObject& go, float intensity) {
    auto& light = go.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.intensity = intensity;
}

}  // namespace game
