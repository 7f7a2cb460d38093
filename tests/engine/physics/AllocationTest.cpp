// Physics steps allocate nothing once warm, also when a pooled vehicle that has
// waited switched off since the scene was made is put on the road for the first
// time: a dense traffic pool does that late in a ride.
#include <gtest/gtest.h>

#include "bench/common/AllocationCounter.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using namespace engine;
using physics_test::PhysicsScene;

TEST_F(PhysicsScene, PuttingAWaitingVehicleOnTheRoadAllocatesNothing) {
    Ground();
    std::vector<GameObject*> cars;
    for (int i = 0; i < 4; ++i) {
        auto& car = GameObject::Create({.name = "Car", .position = Vector3(4.0f * i, 1, 0)});
        car.AddComponent<Rigidbody>();
        auto& bodywork = GameObject::Create({.name = "Bodywork", .parent = &car.transform()});
        bodywork.AddComponent<BoxCollider>(Vector3(2, 1.5f, 4.5f));
        if (i > 0) car.SetActive(false);
        cars.push_back(&car);
    }
    rt.RunFrames(60);
    // The same switching once over, so that whatever only a first switch needs is made.
    cars[1]->SetActive(true);
    rt.RunFrames(10);
    cars[1]->SetActive(false);
    rt.RunFrames(10);

    const bench::AllocationCounter counter;
    for (size_t i = 2; i < cars.size(); ++i) {
        cars[i]->SetActive(true);
        rt.RunFrames(10);
    }
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
