/*
 * Builds an endless road from a fixed set of pieces. Awake measures one length per template, then
 * BuildChain makes several rounds of copies and lays them end to end along z. From then on Update
 * moves each copy that has fallen far enough behind the camera on by the length of the whole
 * chain, so nothing is created or destroyed while riding. The copies follow the order of the
 * templates, and index steps through roadLength alongside them to find the length that belongs to
 * each copy.
 */
#include "game/gameplay/VX_RoadPooling_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/VX_SetLightmapsManually.h"

namespace game {
namespace {

// The world box around what a renderer draws: its mesh's box carried through the
// object's placement (a point at the object when it has no mesh).
engine::Bounds RendererBounds(const engine::MeshRenderer& renderer) {
    const engine::Transform& t = renderer.transform();
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return engine::Bounds(t.position(), engine::Vector3(0.0f));
    const engine::MeshBounds& local = filter->mesh->bounds();
    const engine::Matrix4 m = t.localToWorldMatrix();
    engine::Bounds out(engine::Vector3(m * engine::Vector4(local.min, 1.0f)),
                       engine::Vector3(0.0f));
    // The three bits of corner choose min or max for x, y and z, so 5 (binary 101) is max x, min
    // y, max z. Corner 0 is the starting point above. A rotated mesh can have its extremes at
    // different corners, so all eight are needed.
    for (int corner = 1; corner < 8; ++corner) {
        const engine::Vector3 p{(corner & 1) ? local.max.x : local.min.x,
                                (corner & 2) ? local.max.y : local.min.y,
                                (corner & 4) ? local.max.z : local.min.z};
        out.Encapsulate(engine::Vector3(m * engine::Vector4(p, 1.0f)));
    }
    return out;
}

}  // namespace

void VX_RoadPooling_Manager::Awake() {
    if (engine::Camera* camera = engine::Camera::main()) reference = camera->transform();
    roadLength.clear();
    for (const RoadObjects& road : roadObjects) {
        const engine::GameObject* t = road.roadObject.get();
        // A missing template still gets an entry, which keeps roadLength in step with roadObjects.
        roadLength.push_back(automaticRoadLength && t ? MeasureLength(*t) : manualRoadLength);
    }
    BuildChain();
}

// Measures a temporary copy placed at the origin without rotation, so the z size of its box is the
// length along the road. The copy is destroyed again, and a piece without a renderer measures 0.
float VX_RoadPooling_Manager::MeasureLength(const engine::GameObject& roadTemplate) const {
    engine::GameObject* copy =
        engine::World::Instantiate(roadTemplate, engine::Vector3(0.0f), engine::IdentityRotation());
    if (!copy) return manualRoadLength;
    float length = 0.0f;
    if (const auto* first = copy->GetComponentInChildren<engine::MeshRenderer>(true)) {
        // The box starts from the first renderer found, whatever its layer; the loop then widens
        // it only by child objects on the asphalt layer, so scenery reaching past the road does
        // not lengthen the piece.
        engine::Bounds bounds = RendererBounds(*first);
        std::vector<engine::MeshRenderer*> renderers;
        copy->GetComponentsInChildren(renderers, true);
        for (const engine::MeshRenderer* r : renderers) {
            if (&r->gameObject() == copy) continue;
            if (asphaltLayer != engine::Layers::MaskOf(r->gameObject().layer())) continue;
            bounds.Encapsulate(RendererBounds(*r));
        }
        length = bounds.size().z;
    }
    engine::World::Destroy(*copy);
    return length;
}

void VX_RoadPooling_Manager::BuildChain() {
    engine::GameObject& container = engine::GameObject::Create("All Roads", nullptr);
    container.transform().SetPositionAndRotation(engine::Vector3(0.0f), engine::IdentityRotation());
    const VX_SetLightmapsManually* lightmaps = VX_SetLightmapsManually::Instance();
    const int templates = TemplateCount();
    if (templates == 0) return;

    for (int round = 0; round < roadAmountInPool; ++round) {
        for (const RoadObjects& road : roadObjects) {
            const engine::GameObject* t = road.roadObject.get();
            if (!t) continue;
            // The copies are moved at run time; nothing here is baked as static.
            engine::GameObject* copy = engine::World::Instantiate(*t, t->transform().position(),
                                                                  t->transform().rotation());
            if (!copy) continue;
            roads.emplace_back(copy);
            if (lightmaps) lightmaps->AlignLightmaps(*t, *copy);
            copy->transform().SetParent(&container.transform(), true);
        }
    }

    index = 0;
    chainLength_ = 0.0f;
    // Each copy is placed one length of the piece before it further on. With two templates of 100
    // and 50 and two rounds starting at z 0, the copies stand at 0, 100, 150 and 250, and
    // chainLength_ is 300.
    for (size_t k = 0; k < roads.size(); ++k) {
        chainLength_ += roadLength[static_cast<size_t>(index)];
        if (k > 0) {
            engine::Transform& copy = roads[k]->transform();
            const float previousZ = roads[k - 1]->transform().position().z;
            const int previous = index == 0 ? templates - 1 : index - 1;
            copy.SetPosition(
                {0.0f, copy.position().y, previousZ + roadLength[static_cast<size_t>(previous)]});
        }
        index = (index + 1) % templates;
    }
    for (const RoadObjects& road : roadObjects) {
        // Templates are hidden only after all rounds have been copied from them, so that they do
        // not show alongside the copies.
        if (engine::GameObject* t = road.roadObject.get(); t && t->activeSelf())
            t->SetActive(false);
    }
    index = 0;
}

void VX_RoadPooling_Manager::Update() {
    if (!animateNow || roads.empty()) return;
    // Awake may have found no main camera, so the search is repeated until there is one.
    if (!reference) {
        if (engine::Camera* camera = engine::Camera::main()) reference = camera->transform();
        if (!reference) return;
    }
    const int templates = TemplateCount();
    const float c = reference->position().z;
    for (const auto& ref : roads) {
        // The pairing of copy and length relies on index being 0 when the loop starts. It returns
        // there by itself as long as the number of copies is a multiple of the number of
        // templates.
        const float length = roadLength[static_cast<size_t>(index)];
        if (engine::GameObject* copy = ref.get()) {
            engine::Transform& t = copy->transform();
            const engine::Vector3 p = t.position();
            // A copy goes to the far end of the chain: the whole chain's length on,
            // which keeps the copies end to end whatever the templates' lengths.
            if (c > p.z + 2.0f * length) t.SetPosition({0.0f, p.y, p.z + chainLength_});
        }
        // Advances even when the copy is gone, so the copies after it still get their own lengths.
        index = (index + 1) % templates;
    }
}

}  // namespace game
