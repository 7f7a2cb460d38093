/*
 * Checks the box arithmetic of Bounds on plain numbers first, then the world bounds a BoxCollider
 * derives from its object's placement.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"

using engine::Bounds;
using engine::Vector3;

TEST(Bounds, ContainsClosestPointAndGrowth) {
    Bounds b(Vector3(0, 1, 0), Vector3(2, 2, 4));
    EXPECT_EQ(b.min(), Vector3(-1, 0, -2));
    EXPECT_EQ(b.max(), Vector3(1, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 2, 2)));  // the surface counts
    EXPECT_FALSE(b.Contains(Vector3(1.01f, 1, 0)));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 1, 0)), Vector3(0.5f, 1, 0));
    // Each axis is clamped on its own: x 5 drops to 1, y -3 rises to 0, and z 1 is already inside.
    EXPECT_EQ(b.ClosestPoint(Vector3(5, -3, 1)), Vector3(1, 0, 1));

    b.Encapsulate(Vector3(3, 1, 0));
    EXPECT_EQ(b.min(), Vector3(-1, 0, -2));
    EXPECT_EQ(b.max(), Vector3(3, 2, 2));
    b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
    EXPECT_FLOAT_EQ(b.min().y, -5.5f);

    // The grown box ends at x 3 and this one starts at 4 - 1 = 3; the next starts at 3.5 and
    // misses.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 1, 0), Vector3(2, 2, 2))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(4.5f, 1, 0), Vector3(2, 2, 2))));
}

TEST(Bounds, BoxColliderWorldBoundsFollowRotationScaleAndCentre) {
    engine::Runtime rt;
    auto& go = engine::GameObject::Create({.name = "Car",
                                           .position = Vector3(10, 0, 0),
                                           .rotation = engine::Quat::Euler(0, 90, 0),
                                           .scale = Vector3(2, 1, 1)});
    auto& box = go.AddComponent<engine::BoxCollider>(Vector3(1, 1, 4), Vector3(0, 0.5f, 1));
    const Bounds b = box.bounds();
    // Local z (length 4) now runs along world x; local x (1, scaled 2) along world z.
    EXPECT_NEAR(b.extents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    // The local centre z of 1 turns onto world x and adds to the position, 10 + 1 = 11.
    EXPECT_NEAR(b.center.x, 11.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 0.5f, 1e-5f);
}
