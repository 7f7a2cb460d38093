// VX_RoadPooling_Manager: makes the straight highway endless. At creation it
// measures each road segment template (the z size of its asphalt renderers),
// lays roadAmountInPool copies of the templates end to end along z under one
// container and hides the templates; every frame it moves each copy the camera
// has left more than two segment lengths behind to the far end of the chain.
// Nothing is created or destroyed after creation. The player's stuck check
// asks whether the scene has one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class VX_RoadPooling_Manager : public engine::Behaviour {
public:
    /// A road segment template placed in the scene.
    struct RoadObjects {
        engine::Ref<engine::GameObject> roadObject;
    };

    /// The main camera, taken at creation.
    engine::Ref<engine::Transform> reference;
    bool animateNow = true;
    /// Copies of each template.
    int roadAmountInPool = 10;
    /// Length of each template, by template index.
    std::vector<float> roadLength;
    bool automaticRoadLength = true;
    float manualRoadLength = 60.0f;
    /// The layer of the drivable surface meshes, as a mask.
    uint32_t asphaltLayer = 0;
    std::vector<RoadObjects> roadObjects;
    /// The copies, in chain order.
    std::vector<engine::Ref<engine::GameObject>> roads;
    /// Template index of the copy being handled.
    int index = 0;

    void Awake() override;
    void Update() override;

    /// The z size of a template's first renderer together with its asphalt renderers.
    float MeasureLength(const engine::GameObject& roadTemplate) const;

private:
    void BuildChain();
    int TemplateCount() const { return static_cast<int>(roadObjects.size()); }
    /// How far a copy moves when it is recycled: the whole chain's length.
    float chainLength_ = 0.0f;
};

}  // namespace game
