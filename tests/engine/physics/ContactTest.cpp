/*
 * Runs small scenes until colliders meet and checks what the contact callbacks report. Bodies are
 * placed and given velocities, Recorder components write each callback into logA or logB, and the
 * tests then read counts, step numbers and collision data from those logs. A recorder has to be
 * attached before frames run, or early contacts go unrecorded. Tests with a log on both sides also
 * check that the two objects hear matching events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "tests/engine/physics/PhysicsScene.h"

using engine::Vector3;
using namespace physics_test;

namespace {

// The bike's crash routine: the impact left after contacts along the bike's up
// axis are discounted, measured along the first and last contact normals.
float ImpactAlongNormals(const engine::Collision& c, const Vector3& up) {
    // Needs at least one contact, since the last index is contactCount - 1. With a single contact
    // the first and last normals are the same one.
    const Vector3 nF = c.GetContact(0).normal;
    const Vector3 nL = c.GetContact(c.contactCount - 1).normal;
    // Horizontal normals against an upright bike give two dot products of 0, so k is 1 and the
    // full relative velocity is kept.
    const float k = 1.0f - (std::fabs(glm::dot(up, nL)) + std::fabs(glm::dot(up, nF)));
    const Vector3 w = c.relativeVelocity * k;
    const float m = glm::length(w);
    // The threshold avoids dividing by a length of zero; the direction is then zero and so is the
    // result.
    const Vector3 d = m > 1e-5f ? w / m : Vector3(0.0f);
    return std::max(m * std::fabs(glm::dot(d, nL)), m * std::fabs(glm::dot(d, nF)));
}

// One row of the parameterised test. The bike starts at (0, 1, 0) in each case, so carPosition
// alone sets the gap and the side that is hit.
struct HitCase {
    const char* name;
    Vector3 bikeVelocity;
    Vector3 carPosition;
    Vector3 carVelocity;
    Vector3 expectedNormal;  // on the bike, pointing away from the car
};

}  // namespace

class Hits : public PhysicsScene, public ::testing::WithParamInterface<HitCase> {};

// Gravity is off for both bodies, so their velocities stay as set until the touch and the expected
// relative velocity follows from the inputs alone.
TEST_P(Hits, GiveTheRelativeVelocityAndNormalsTheCrashRoutineReads) {
    const HitCase& hit = GetParam();
    auto& bike = Box("Bike", Vector3(0, 1, 0), Vector3(0.6f, 1.2f, 2.0f), true);
    Body(bike).SetUseGravity(false);
    Body(bike).SetMass(200);
    Body(bike).SetVelocity(hit.bikeVelocity);
    bike.AddComponent<Recorder>(logA);
    auto& car = Box("Car", hit.carPosition, Vector3(2, 1.5f, 4.5f), true, kTrafficLayer);
    Body(car).SetUseGravity(false);
    Body(car).SetMass(1200);
    Body(car).SetVelocity(hit.carVelocity);
    car.AddComponent<Recorder>(logB);

    // Stops at the first touch, or after the limit of 120 if the two never meet; the null check
    // below then fails with the case's name.
    rt.RunUntil([&] { return logA.Count("collision enter", "Car") > 0; }, 120);
    const auto* enter = logA.First("collision enter", "Car");
    ASSERT_NE(enter, nullptr) << hit.name;
    const engine::Collision& c = enter->collision;
    EXPECT_EQ(c.collider, car.GetComponent<engine::Collider>());
    EXPECT_EQ(c.rigidbody, car.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(c.gameObject->layer(), kTrafficLayer);
    // The reported velocity is the other body's minus one's own. Head-on gives -5 - 25 = -30 along
    // z, rear gives 10 - 30 = -20.
    const Vector3 expectedRelative = hit.carVelocity - hit.bikeVelocity;
    EXPECT_NEAR(glm::length(c.relativeVelocity - expectedRelative), 0.0f, 0.5f) << hit.name;
    ASSERT_GT(c.contactCount, 0);
    for (int i = 0; i < c.contactCount; ++i) {
        // A dot product above 0.95 lets a normal lean about 18 degrees from the expected
        // direction.
        EXPECT_GT(glm::dot(c.GetContact(i).normal, hit.expectedNormal), 0.95f) << hit.name;
        EXPECT_EQ(c.GetContact(i).otherCollider, c.collider);
    }
    // Seen from the bike, an upright hit keeps all of its speed as impact.
    EXPECT_NEAR(ImpactAlongNormals(c, bike.transform().up()), glm::length(expectedRelative), 0.5f);

    // The car hears the same touch from its side: mirrored normal and velocity.
    const auto* other = logB.First("collision enter", "Bike");
    // The bike's log stopped the run, so this also proves that both sides were told of the touch
    // by then.
    ASSERT_NE(other, nullptr);
    EXPECT_NEAR(glm::length(other->collision.relativeVelocity + expectedRelative), 0.0f, 0.5f);
    EXPECT_LT(glm::dot(other->collision.GetContact(0).normal, hit.expectedNormal), -0.95f);
}

// Each car starts clear of the bike. In the head-on case the bike's nose is at z 1 and the near
// end of the car at 8 - 2.25 = 5.75, a gap of 4.75 that closes at 30 units per second.
INSTANTIATE_TEST_SUITE_P(BikeAndCar, Hits,
                         ::testing::Values(HitCase{"head-on", Vector3(0, 0, 25), Vector3(0, 1, 8),
                                                   Vector3(0, 0, -5), Vector3(0, 0, -1)},
                                           HitCase{"rear", Vector3(0, 0, 30), Vector3(0, 1, 8),
                                                   Vector3(0, 0, 10), Vector3(0, 0, -1)},
                                           HitCase{"side", Vector3(8, 0, 0), Vector3(3, 1, 0),
                                                   Vector3(0, 0, 0), Vector3(-1, 0, 0)}),
                         [](const auto& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphen has to go.
                             return std::string(param.param.name) == "head-on"
                                        ? std::string("headOn")
                                        : std::string(param.param.name);
                         });

TEST_F(PhysicsScene, GroundContactNormalsLieAlongTheBikesUpAxisAndWeakenTheImpact) {
    Ground();
    auto& bike = Box("Bike", Vector3(0, 2, 0), Vector3(0.6f, 1.2f, 2.0f), true);
    Body(bike).SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
    bike.AddComponent<Recorder>(logA);
    rt.RunUntil([&] { return logA.Count("collision enter", "Ground") > 0; }, 120);
    const auto* enter = logA.First("collision enter", "Ground");
    ASSERT_NE(enter, nullptr);
    const engine::Collision& c = enter->collision;
    // The ground has a collider but no Rigidbody, so the collision carries a null body.
    EXPECT_EQ(c.rigidbody, nullptr);
    const Vector3 up = bike.transform().up();
    EXPECT_GT(glm::dot(c.GetContact(0).normal, up), 0.99f);
    EXPECT_GT(glm::dot(c.GetContact(c.contactCount - 1).normal, up), 0.99f);
    EXPECT_GT(c.relativeVelocity.y, 1.0f);  // seen from the falling bike, the ground comes up

    // It comes to rest on the road and keeps touching it.
    rt.RunFrames(60);
    // Half the box height of 1.2 is 0.6. The single enter and missing exit below show that
    // settling does not break the contact and start it again.
    EXPECT_NEAR(bike.transform().position().y, 0.6f, 0.05f);
    EXPECT_EQ(logA.Count("collision enter", "Ground"), 1);
    EXPECT_EQ(logA.Count("collision exit", "Ground"), 0);
}

// The gate has no Rigidbody, yet both sides are expected to hear the same trigger events with the
// same step numbers apart.
TEST_F(PhysicsScene, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    auto& gate = Box("Gate", Vector3(0, 1, 10), Vector3(4, 2, 2), false);
    gate.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<Recorder>(logA);
    auto& bike = Box("Bike", Vector3(0, 1, 0), Vector3(0.6f, 1.2f, 2.0f), true);
    Body(bike).SetUseGravity(false);
    Body(bike).SetVelocity(Vector3(0, 0, 10));
    bike.AddComponent<Recorder>(logB);
    rt.RunFrames(150);

    for (ContactLog* log : {&logA, &logB}) {
        const char* other = log == &logA ? "Bike" : "Gate";
        ASSERT_EQ(log->Count("trigger enter", other), 1);
        ASSERT_EQ(log->Count("trigger exit", other), 1);
        const int entered = log->First("trigger enter")->step;
        const int left = log->First("trigger exit")->step;
        // 2 + 2 units of overlap at 10 units per second: about 20 steps.
        EXPECT_NEAR(left - entered, 20, 2);
        // One stay is due for each step between enter and exit, so a pair recorded 20 steps apart
        // must show 20 stays.
        EXPECT_EQ(log->Count("trigger stay", other), left - entered);
        EXPECT_EQ(log->Count("collision enter"), 0);
    }
}

TEST_F(PhysicsScene, TriggerExitComesOnceWhenEitherSideIsDeactivatedOrDestroyed) {
    auto& gate = Box("Gate", Vector3(0, 1, 0), Vector3(6, 4, 6), false);
    gate.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<Recorder>(logA);
    auto& bike = Box("Bike", Vector3(0, 1, 0), Vector3(0.6f, 1.2f, 2.0f), true);
    Body(bike).SetUseGravity(false);
    bike.AddComponent<Recorder>(logB);
    rt.RunFrames(3);
    ASSERT_EQ(logA.Count("trigger enter", "Bike"), 1);

    // The side that stays hears the exit at once; the side going away hears nothing.
    bike.SetActive(false);
    // No frame has run since SetActive, so the exit must come from inside that call. The count
    // after three more frames shows that the next steps do not send it again.
    EXPECT_EQ(logA.Count("trigger exit", "Bike"), 1);
    EXPECT_EQ(logB.Count("trigger exit", "Gate"), 0);
    rt.RunFrames(3);
    EXPECT_EQ(logA.Count("trigger exit", "Bike"), 1);
    const int stays = logA.Count("trigger stay", "Bike");
    bike.SetActive(true);
    rt.RunFrames(3);
    // Switching the bike back on inside the gate counts as a new entry, not as a continued stay.
    EXPECT_EQ(logA.Count("trigger enter", "Bike"), 2);
    EXPECT_GT(logA.Count("trigger stay", "Bike"), stays);

    gate.SetActive(false);
    EXPECT_EQ(logB.Count("trigger exit", "Gate"), 1);
    // Still 1 from the bike's own deactivation, because the gate is now the side going away.
    EXPECT_EQ(logA.Count("trigger exit", "Bike"), 1);
    rt.RunFrames(2);
    gate.SetActive(true);
    rt.RunFrames(2);
    EXPECT_EQ(logA.Count("trigger enter", "Bike"), 3);

    engine::World::Destroy(bike);
    rt.RunFrames(3);
    // One exit came from deactivating the bike and one from destroying it. The gate's own
    // deactivation in between added none to its log, which is why three enters stand against two
    // exits.
    EXPECT_EQ(logA.Count("trigger exit", "Bike"), 2);
    EXPECT_EQ(logB.Count("trigger exit", "Gate"), 1);
}

// The volume runs from z -2.25 to 15.75 and so covers the car's own shell, the bike at z 5 to 7
// and the car ahead at 7.75 to 12.25. Only the last may be reported.
TEST_F(PhysicsScene, LookAheadTriggerOnABodySeesOtherBodiesButNotItsOwn) {
    // A traffic car: body collider on a child, a long trigger volume on another child.
    auto& car = engine::GameObject::Create(
        {.name = "Car", .layer = kTrafficLayer, .position = Vector3(0, 1, 0)});
    auto& carBody = car.AddComponent<engine::Rigidbody>();
    carBody.SetUseGravity(false);
    car.AddComponent<Recorder>(logA);
    auto& shell = engine::GameObject::Create(
        {.name = "Shell", .parent = &car.transform(), .layer = kTrafficLayer});
    shell.AddComponent<engine::BoxCollider>(Vector3(2, 1.5f, 4.5f));
    auto& volume = engine::GameObject::Create(
        {.name = "TriggerVolume", .parent = &car.transform(), .layer = kVolumeLayer});
    volume.AddComponent<engine::BoxCollider>(Vector3(3, 1.5f, 18), Vector3(0, 0, 6.75f), true);
    // Without this the bike, which is on layer 0 and inside the volume, would be reported too.
    physics.IgnoreLayerCollision(kVolumeLayer, 0);
    physics.IgnoreLayerCollision(kVolumeLayer, kVolumeLayer);

    auto& ahead = Box("Ahead", Vector3(0, 1, 10), Vector3(2, 1.5f, 4.5f), true, kTrafficLayer);
    Body(ahead).SetUseGravity(false);
    auto& bike =
        Box("Bike", Vector3(0, 1, 6), Vector3(0.6f, 1.2f, 2.0f), true, 0);  // default layer
    Body(bike).SetUseGravity(false);
    rt.RunFrames(5);

    // The car's object hears its volume's overlap with the car ahead, not with itself or the bike.
    EXPECT_EQ(logA.Count("trigger enter", "Ahead"), 1);
    EXPECT_GT(logA.Count("trigger stay", "Ahead"), 3);
    EXPECT_EQ(logA.Count("trigger enter", "Shell"), 0);
    EXPECT_EQ(logA.Count("trigger enter", "Bike"), 0);
    // The solid boxes stand clear of each other, so the volume and the car ahead make the only
    // touching pair.
    EXPECT_EQ(physics.stats().touchingPairs, 1);
}

TEST_F(PhysicsScene, IgnoredLayersPassThroughEachOther) {
    Ground();
    auto& ghost = Box("Ghost", Vector3(0, 2, 0), Vector3(1, 1, 1), true, kTrafficLayer);
    auto& solid = Box("Solid", Vector3(5, 2, 0), Vector3(1, 1, 1), true, 0);
    physics.IgnoreLayerCollision(kTrafficLayer, kGroundLayer);
    // Asked with the layers swapped, because ignoring a pair has to hold in both orders.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kGroundLayer, kTrafficLayer));
    rt.RunFrames(60);
    // The ghost has sunk through the road, while the default-layer box rests with its centre at
    // half its height.
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, NothingStepsWhileTheTimeScaleIsZero) {
    auto& box = Box("Box", Vector3(0, 5, 0), Vector3(1, 1, 1), true);
    box.AddComponent<Recorder>(logA);
    engine::Time::SetTimeScale(0.0f);
    rt.RunFrames(30);
    // The recorder counts fixed updates, so zero means that no step ran. The unchanged velocity
    // shows that gravity did not build up during the pause either.
    EXPECT_EQ(logA.steps, 0);
    EXPECT_EQ(box.transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(Body(box).velocity(), Vector3(0.0f));
    engine::Time::SetTimeScale(1.0f);
    rt.RunFrames(30);
    EXPECT_LT(box.transform().position().y, 4.0f);
}

TEST_F(PhysicsScene, TriggerOverlapFollowsTheTurnedBoxNotItsBoundingBox) {
    // A long zone turned 45°: its world bounds reach the corners, the zone itself does not.
    auto& zone =
        engine::GameObject::Create({.name = "Zone", .rotation = engine::Quat::Euler(0, 45, 0)});
    zone.AddComponent<engine::BoxCollider>(Vector3(1, 2, 10), Vector3(0.0f), true);
    zone.AddComponent<Recorder>(logA);
    struct Spot {
        const char* name;
        Vector3 position;
        bool inside;
    };
    // Both outer spots lie about 3.54 from the centre. Along the zone's axis that is within its
    // half length of 5, but sideways it is far beyond its half width of 0.5. The world bounds
    // reach about 3.89 on x and z, so a test of bounds alone would accept both.
    const Spot spots[] = {
        {"OnTheDiagonal", Vector3(2.5f, 0, 2.5f), true},
        {"InTheBoundingCorner", Vector3(2.5f, 0, -2.5f), false},
        {"AtTheCentre", Vector3(0, 0, 0), true},
    };
    for (const Spot& s : spots) {
        auto& probe = Box(s.name, s.position, Vector3(0.5f, 0.5f, 0.5f), true);
        Body(probe).SetUseGravity(false);
    }
    rt.RunFrames(3);
    for (const Spot& s : spots)
        EXPECT_EQ(logA.Count("trigger enter", s.name), s.inside ? 1 : 0) << s.name;
}
