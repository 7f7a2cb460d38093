/*
 * Pins down the rotation conventions, the parent and child arithmetic of transforms and the small
 * math helpers. Expected values are worked out by hand from a yaw of 90 degrees, which turns +z
 * into +x. The hierarchy test is one running sequence: each step starts from the placement the
 * previous one left, so its steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The tolerance applies to each component, not to the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, EulerConventionsMatchTheEngine) {
    // Positive yaw turns forward towards +x; positive pitch looks down; roll turns right into up.
    ExpectNear(Quat::Euler(0, 90, 0) * Vectors::forward, {1, 0, 0});
    ExpectNear(Quat::Euler(90, 0, 0) * Vectors::forward, {0, -1, 0});
    ExpectNear(Quat::Euler(0, 0, 90) * Vectors::right, {0, 1, 0});
    // Applied Z, then X, then Y.
    const Quaternion q = Quat::Euler(30, 45, 60);
    // The rightmost factor acts first on a vector.
    const Quaternion manual = Quat::AngleAxis(45, Vectors::up) *
                              Quat::AngleAxis(30, Vectors::right) *
                              Quat::AngleAxis(60, Vectors::forward);
    // A quaternion and its negative are the same rotation, so a dot product of -1 counts as equal
    // too.
    EXPECT_NEAR(std::fabs(glm::dot(q, manual)), 1.0f, 1e-5f);
}

TEST(Transform, EulerRoundTripIncludingWrapAndGimbal) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back in the range from 0 up to 360, so -10 reads 350 and 370 reads 10. At a
    // pitch of 90 yaw and roll turn about the same axis; the whole turn is then reported as yaw,
    // with roll 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}}, {{0, 0, 120}, {0, 0, 120}},
        {{0, 370, 0}, {0, 10, 0}},    {{90, 30, 0}, {90, 30, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(Quat::ToEuler(Quat::Euler(c.in)), c.out, 1e-2f);
}

TEST(Transform, HierarchyWorldValuesAndReparenting) {
    Runtime rt;
    GameObject& parent = GameObject::Create(
        {.name = "P", .position = {10, 0, 0}, .rotation = Quat::Euler(0, 90, 0)});
    GameObject& child =
        GameObject::Create({.name = "C", .parent = &parent.transform(), .position = {0, 0, 2}});
    // The parent's yaw turns the local offset (0, 0, 2) into (2, 0, 0), which is added to (10, 0,
    // 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    parent.transform().SetPosition({0, 5, 0});  // children follow
    ExpectNear(child.transform().position(), {2, 5, 0});

    child.transform().SetParent(nullptr, true);  // keeps world placement
    ExpectNear(child.transform().position(), {2, 5, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // Without a parent the local position was the world one, (2, 5, 0). Kept as local values it
    // now lands at (0, 10, -2).
    child.transform().SetParent(&parent.transform(), false);  // keeps local values
    ExpectNear(child.transform().localPosition(), {2, 5, 0});
    ExpectNear(child.transform().position(),
               Vector3(0, 5, 0) + Quat::Euler(0, 90, 0) * Vector3(2, 5, 0));

    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()),
               child.transform().localPosition());
    // No cycles.
    parent.transform().SetParent(&child.transform());
    // The request is refused because the new parent is a descendant. A loop would leave the chain
    // of parents without an end.
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(Transform, MathHelpers) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // The factor is clamped to 1; unclamped, 2 would give 20.
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // Halves go to the even neighbour, so 2.5 gives 2 where std::round would give 3.
    EXPECT_FLOAT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Round(3.5f), 4.0f);
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vectors::forward, {1, 0, 0});
    ExpectNear(Quat::LookRotation({0, 0, -1}) * Vectors::up, {0, 1, 0});
    EXPECT_NEAR(Vec3::SignedAngle({0, 0, 1}, {1, 0, 0}, Vectors::up), 90.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
