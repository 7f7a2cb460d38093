// The road segment pool on hand-made segment templates: an asphalt box on the
// asphalt layer, optionally with a longer verge box beside it on another layer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/VX_RoadPooling_Manager.h"
#include "game/gameplay/VX_SetLightmapsManually.h"

namespace game {
namespace {

// Builds throwaway road templates, hands them to a road manager and checks where the copies lie,
// first as laid and then as the camera rides along. Segment describes a template, Pool places
// instances of it and lets the manager lay its road, and Zs reads the positions back. Recycling is
// driven by the camera alone: a test moves it and then ticks the runtime, and the order matters
// because the manager reacts during the tick.
constexpr int kAsphalt = 10;

// The mesh is a unit box, so the object's scale alone decides the size its renderer covers: a z
// scale of 60 gives 60 units of road.
void Shape(engine::GameObject& go) {
    go.AddComponent<engine::MeshFilter>(engine::MeshLibrary::Box());
    go.AddComponent<engine::MeshRenderer>();
}

// A segment from z = 0 to `length` (a unit box scaled), its verge `verge` long.
engine::Prefab Segment(float length, float verge, bool asphaltLayer = true) {
    // The lambda runs at each Instantiate, after Segment has returned, so it captures its
    // parameters by value; references would dangle.
    return engine::Prefab("Segment", [=](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::GameObject::Create("Segment", parent);
        // The asphalt is created before the verge, which makes it the first renderer under the
        // root; the off-asphalt case below depends on that order. The box is centred at half its
        // length so that it starts at the root: 60 long means centre 30 and a span of 0 to 60.
        engine::GameObject& asphalt =
            engine::GameObject::Create({.name = "Asphalt",
                                        .parent = &root.transform(),
                                        .layer = asphaltLayer ? kAsphalt : 0,
                                        .position = {0.0f, 0.0f, length * 0.5f},
                                        .scale = {14.0f, 0.1f, length}});
        Shape(asphalt);
        // A recognisable value, so that a test can tell that a laid copy kept the template's
        // index.
        asphalt.GetComponent<engine::MeshRenderer>()->lightmapIndex = 3;
        if (verge > 0.0f) {
            // The verge shares the asphalt's centre, so a longer one sticks out at both ends: 80
            // beside 50 spans -15 to 65. A measurement that took in the verge would therefore come
            // out visibly too long.
            engine::GameObject& side =
                engine::GameObject::Create({.name = "Verge",
                                            .parent = &root.transform(),
                                            .position = {9.0f, 0.0f, length * 0.5f},
                                            .scale = {4.0f, 0.1f, verge}});
            Shape(side);
        }
        return root;
    });
}

class RoadPool : public ::testing::Test {
protected:
    engine::Runtime rt;
    engine::MeshLibrary meshes;
    engine::Transform* camera = nullptr;

    void SetUp() override {
        engine::GameObject& cam =
            engine::GameObject::Create({.name = "Main Camera", .tag = "MainCamera"});
        cam.AddComponent<engine::Camera>();
        camera = &cam.transform();
        engine::GameObject::Create("Lightmaps").AddComponent<VX_SetLightmapsManually>();
    }

    /// A pool over copies of the templates placed at z = `z0`, built at once.
    VX_RoadPooling_Manager& Pool(std::vector<const engine::Prefab*> templates, float z0,
                                 bool automatic = true) {
        // The template instances all sit at the same z0; spreading the copies along the road is
        // left to the manager.
        std::vector<VX_RoadPooling_Manager::RoadObjects> objects;
        for (const engine::Prefab* t : templates)
            objects.push_back({t->Instantiate({0.0f, 0.0f, z0}, engine::IdentityRotation())});
        // The mask, the length mode and the templates are assigned between BeginBuild and EndBuild
        // so that they are in place when the manager lays its road. Tests read the result straight
        // after this call, without a tick.
        rt.BeginBuild();
        auto& pool = engine::GameObject::Create("RoadPool").AddComponent<VX_RoadPooling_Manager>();
        pool.asphaltLayer = engine::Layers::MaskOf(kAsphalt);
        pool.automaticRoadLength = automatic;
        pool.roadObjects = std::move(objects);
        rt.EndBuild();
        return pool;
    }

    // Positions come in pool order, not in road order: once a copy is recycled, entry 0 can lie
    // ahead of entry 1.
    static std::vector<float> Zs(const VX_RoadPooling_Manager& pool) {
        std::vector<float> out;
        for (const auto& road : pool.roads)
            out.push_back(road->transform().position().z);
        return out;
    }
};

// Ten copies of 60 make a chain of 600, from 5 to 545. A recycled copy goes to the end of it, 545
// + 60 = 605, while its neighbours stay put.
TEST_F(RoadPool, OneTemplateLaysTenCopiesEndToEndAndRecyclesTheLastPassed) {
    const engine::Prefab sixty = Segment(60.0f, 0.0f);
    VX_RoadPooling_Manager& pool = Pool({&sixty}, 5.0f);
    ASSERT_EQ(pool.roadLength, std::vector<float>{60.0f});
    std::vector<float> expected;
    for (int k = 0; k < 10; ++k)
        expected.push_back(5.0f + 60.0f * static_cast<float>(k));
    EXPECT_EQ(Zs(pool), expected);
    EXPECT_EQ(pool.roads[0]->transform().parent()->gameObject().name(), "All Roads");
    EXPECT_FALSE(pool.roadObjects[0].roadObject->activeSelf());  // the template hides
    EXPECT_EQ(pool.roads[3]->GetComponentInChildren<engine::MeshRenderer>()->lightmapIndex, 3);

    camera->SetPosition({0.0f, 1.0f, 125.0f});  // exactly z0 + 120: not yet
    rt.Tick(1.0 / 60.0);
    EXPECT_EQ(Zs(pool)[0], 5.0f);
    // The limit is two segment lengths past the copy's origin and is strict: 125 - 5 = 120 leaves
    // the copy alone, 125.5 - 5 = 120.5 moves it.
    camera->SetPosition({0.0f, 1.0f, 125.5f});
    rt.Tick(1.0 / 60.0);
    EXPECT_EQ(Zs(pool)[0], 605.0f);
    EXPECT_EQ(Zs(pool)[1], 65.0f);
}

// Each template gives ten copies, laid in turn, so even entries are 40 long and odd ones 60: they
// start at 0, 40, 100, 140 and so on.
TEST_F(RoadPool, TwoTemplatesAlternateAndStayEndToEndAsTheyRecycle) {
    const engine::Prefab forty = Segment(40.0f, 0.0f);
    const engine::Prefab sixty = Segment(60.0f, 0.0f);
    VX_RoadPooling_Manager& pool = Pool({&forty, &sixty}, 0.0f);
    ASSERT_EQ(pool.roads.size(), 20u);
    // Sorting by z comes first because recycling breaks the pool order. Each copy must then start
    // where the one behind it ends, so the expected gap is the length of the copy behind, not its
    // own.
    auto gapsAreTheLengthBehind = [&] {
        std::vector<std::pair<float, float>> byZ;  // z and own length
        for (size_t k = 0; k < pool.roads.size(); ++k)
            byZ.emplace_back(pool.roads[k]->transform().position().z, k % 2 == 0 ? 40.0f : 60.0f);
        std::sort(byZ.begin(), byZ.end());
        for (size_t k = 1; k < byZ.size(); ++k)
            EXPECT_FLOAT_EQ(byZ[k].first - byZ[k - 1].first, byZ[k - 1].second) << k;
    };
    EXPECT_EQ(Zs(pool)[1], 40.0f);
    EXPECT_EQ(Zs(pool)[2], 100.0f);
    gapsAreTheLengthBehind();
    // Ride three chain lengths on: the copies keep meeting end to end.
    for (float z = 0.0f; z < 3000.0f; z += 7.0f) {
        // A step of 7 is shorter than either segment, so the camera never skips a whole copy
        // between ticks.
        camera->SetPosition({0.0f, 1.0f, z});
        rt.Tick(1.0 / 60.0);
    }
    gapsAreTheLengthBehind();
    // No copy may be left more than 180 behind the end of the ride, that is, below 2820.
    for (float z : Zs(pool))
        EXPECT_GT(z, 3000.0f - 2.0f * 60.0f - 60.0f);
}

TEST_F(RoadPool, LengthsComeFromTheAsphaltOrTheManualSetting) {
    const engine::Prefab withLongVerge = Segment(50.0f, 80.0f);  // the verge is not asphalt
    const engine::Prefab offAsphalt = Segment(30.0f, 80.0f, false);
    VX_RoadPooling_Manager& measured = Pool({&withLongVerge, &offAsphalt}, 0.0f);
    // The first renderer always counts, asphalt or not.
    EXPECT_EQ(measured.roadLength, (std::vector<float>{50.0f, 30.0f}));

    // With measuring off, the 50 of the asphalt is ignored and the manager's own 60, which the
    // test leaves untouched, sets the spacing: the tenth copy lies at 9 x 60 = 540.
    VX_RoadPooling_Manager& manual = Pool({&withLongVerge}, 0.0f, /*automatic=*/false);
    EXPECT_EQ(manual.roadLength, std::vector<float>{60.0f});
    EXPECT_EQ(Zs(manual)[9], 540.0f);
}

}  // namespace
}  // namespace game
