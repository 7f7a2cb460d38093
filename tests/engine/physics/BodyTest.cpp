#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::RigidbodyConstraints;
using engine::Vector3;
using namespace physics_test;

TEST_F(PhysicsScene, KinematicBodiesAreNotMovedByPhysicsButPushOthersAlongTheirMoves) {
    Ground();
    auto& wall = Box("Wall", Vector3(0, 3, 0), Vector3(4, 1, 1), true);
    Body(wall).SetIsKinematic(true);
    Body(wall).SetVelocity(Vector3(0, 0, 10));  // ignored: kinematic
    auto& crate = Box("Crate", Vector3(0, 0.5f, 3), Vector3(1, 1, 1), true);
    rt.RunFrames(30);
    EXPECT_EQ(wall.transform().position(), Vector3(0, 3, 0));

    // Sliding down onto the crate's row and along z pushes the crate ahead of it.
    wall.transform().SetPosition(Vector3(0, 1, 0));
    for (int i = 1; i <= 60; ++i) {
        Body(wall).MovePosition(Vector3(0, 1, 0.1f * static_cast<float>(i)));
        rt.Tick(0.02);
    }
    EXPECT_NEAR(wall.transform().position().z, 6.0f, 1e-4f);
    EXPECT_GT(crate.transform().position().z, 6.0f);

    // Turned dynamic again it falls like anything else.
    Body(wall).SetIsKinematic(false);
    wall.transform().SetPosition(Vector3(0, 5, 20));
    rt.RunFrames(120);
    EXPECT_NEAR(wall.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, FrozenAxesStayFrozen) {
    Ground();
    // A traffic car: height and the tilting axes frozen, hovering as placed.
    auto& car = Box("Car", Vector3(0, 1.5f, 0), Vector3(2, 1.5f, 4.5f), true, kTrafficLayer);
    Body(car).SetConstraints(RigidbodyConstraints::FreezePositionY |
                             RigidbodyConstraints::FreezeRotationX |
                             RigidbodyConstraints::FreezeRotationZ);
    Body(car).SetMass(1000);
    Body(car).SetVelocity(Vector3(0, 5, 10));
    Body(car).SetAngularVelocity(Vector3(2, 1, 2));
    EXPECT_EQ(Body(car).velocity(), Vector3(0, 0, 10));
    EXPECT_EQ(Body(car).angularVelocity(), Vector3(0, 1, 0));
    // An off-centre hit from the side would tip it over if it could.
    auto& ram = Box("Ram", Vector3(-4, 2.2f, 2), Vector3(1, 1, 1), true);
    Body(ram).SetUseGravity(false);
    Body(ram).SetMass(500);
    Body(ram).SetVelocity(Vector3(20, 0, 10));
    rt.RunFrames(90);

    const Vector3 euler = engine::Quat::ToEuler(car.transform().rotation());
    EXPECT_FLOAT_EQ(car.transform().position().y, 1.5f);
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(0.0f, euler.x)), 0.0f, 0.01f);
    EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(0.0f, euler.z)), 0.0f, 0.01f);
    EXPECT_GT(car.transform().position().z, 10.0f);
}

TEST_F(PhysicsScene, DragMaxAngularVelocityAndForceModes) {
    auto& a = Box("A", Vector3(0, 10, 0), Vector3(1, 1, 1), true);
    auto& b = Box("B", Vector3(5, 10, 0), Vector3(1, 1, 1), true);
    for (auto* go : {&a, &b}) {
        Body(*go).SetUseGravity(false);
        Body(*go).SetMass(4);
    }
    // Impulse divides by the mass; a velocity change does not.
    Body(a).AddForce(Vector3(8, 0, 0), engine::ForceMode::Impulse);
    Body(b).AddForce(Vector3(8, 0, 0), engine::ForceMode::VelocityChange);
    EXPECT_NEAR(Body(a).velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(Body(b).velocity().x, 8.0f, 1e-5f);

    // One step of an acceleration adds a x dt whatever the mass; a force adds F / m x dt.
    Body(a).SetVelocity(Vector3(0.0f));
    Body(b).SetVelocity(Vector3(0.0f));
    Body(a).AddForce(Vector3(0, 0, 50), engine::ForceMode::Acceleration);
    Body(b).AddForce(Vector3(0, 0, 50), engine::ForceMode::Force);
    rt.Tick(0.02);
    EXPECT_NEAR(Body(a).velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(Body(b).velocity().z, 0.25f, 1e-4f);

    // Drag 1 divides the speed by 1.02 each step.
    Body(a).SetDrag(1.0f);
    Body(a).SetVelocity(Vector3(0, 0, 10));
    rt.Tick(0.02);
    EXPECT_NEAR(Body(a).velocity().z, 10.0f / 1.02f, 1e-3f);

    Body(b).SetMaxAngularVelocity(2.5f);
    Body(b).SetAngularVelocity(Vector3(0, 10, 0));
    EXPECT_NEAR(Body(b).angularVelocity().y, 2.5f, 1e-5f);
    Body(b).AddTorque(Vector3(0, 1000, 0), engine::ForceMode::Impulse);
    rt.Tick(0.02);
    EXPECT_LE(glm::length(Body(b).angularVelocity()), 2.5f + 1e-4f);
}

TEST_F(PhysicsScene, TeleportingATransformMovesItsBody) {
    Ground();
    auto& bike = Box("Bike", Vector3(0, 0.6f, 0), Vector3(0.6f, 1.2f, 2.0f), true);
    Body(bike).SetVelocity(Vector3(3, 0, 0));
    rt.RunFrames(10);
    // The stuck check's reset: back on the road centre, upright, at 20 units per second.
    bike.transform().SetPositionAndRotation(Vector3(0, 2, 50), engine::IdentityRotation());
    Body(bike).SetAngularVelocity(Vector3(0.0f));
    Body(bike).SetVelocity(Vector3(0, 0, 20));
    rt.Tick(0.02);
    EXPECT_NEAR(bike.transform().position().z, 50.4f, 0.01f);
    EXPECT_LT(bike.transform().position().y, 2.0f);
    EXPECT_NEAR(bike.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsScene, ChildCollidersFormOneBodyAroundItsCentreOfMass) {
    Ground();
    auto& bike = engine::GameObject::Create({.name = "Bike", .position = Vector3(0, 1, 0)});
    auto& body = bike.AddComponent<engine::Rigidbody>();
    auto& front = engine::GameObject::Create(
        {.name = "Front", .parent = &bike.transform(), .position = Vector3(0, 0, 0.8f)});
    front.AddComponent<engine::BoxCollider>(Vector3(0.5f, 1, 0.4f));
    auto& rear = engine::GameObject::Create(
        {.name = "Rear", .parent = &bike.transform(), .position = Vector3(0, 0, -0.8f)});
    rear.AddComponent<engine::BoxCollider>(Vector3(0.5f, 1, 0.4f));
    body.SetCenterOfMass(Vector3(0, -0.3f, 0));
    body.SetConstraints(RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    rt.RunFrames(60);
    // Resting on both boxes, the object's origin half a box above the road.
    EXPECT_NEAR(bike.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.worldCenterOfMass().y, 0.2f, 0.05f);
    EXPECT_EQ(front.GetComponent<engine::Collider>()->attachedRigidbody(), &body);
}
