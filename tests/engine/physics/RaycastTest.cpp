#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::Layers;
using engine::Vector3;
using namespace physics_test;

TEST_F(PhysicsScene, RaycastHitsTheNearestSolidColliderOnTheMaskOnly) {
    auto& volume = Box("Volume", Vector3(0, 1, 5), Vector3(2, 2, 2), false, kTrafficLayer);
    volume.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Box("Scenery", Vector3(0, 1, 10), Vector3(2, 2, 2), false, 0);
    // A car whose body collider sits on a child object.
    auto& car = engine::GameObject::Create(
        {.name = "Car", .layer = kTrafficLayer, .position = Vector3(0, 1, 20)});
    car.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    auto& shell = engine::GameObject::Create(
        {.name = "Shell", .parent = &car.transform(), .layer = kTrafficLayer});
    shell.AddComponent<engine::BoxCollider>(Vector3(2, 1.5f, 4));

    engine::RaycastHit hit;
    const uint32_t traffic = Layers::MaskOf(kTrafficLayer);
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit, 40, traffic));
    EXPECT_EQ(hit.collider, shell.GetComponent<engine::Collider>());
    EXPECT_EQ(hit.transform, &car.transform());  // the body's transform, not the shell's
    EXPECT_EQ(hit.rigidbody, car.GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit.distance, 18.0f, 0.01f);
    EXPECT_NEAR(hit.point.z, 18.0f, 0.01f);
    EXPECT_GT(hit.normal.z, -1.01f);
    EXPECT_LT(hit.normal.z, -0.99f);

    // Without the mask the scenery box is nearest; the trigger never counts.
    ASSERT_TRUE(
        engine::Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 3), hit, 40, Layers::kAll));
    EXPECT_EQ(hit.collider->name(), "Scenery");
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 17.5f, traffic));
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), 40,
                                          Layers::MaskOf(kVolumeLayer)));

    // A car put down elsewhere by game code is found there at once, before any step.
    car.transform().SetPosition(Vector3(-3, 1, 0));
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(0, 1, 0), Vector3(-1, 0, 0), 2.5f, traffic));
    car.SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 1, 0), Vector3(-1, 0, 0), 2.5f, traffic));
}
