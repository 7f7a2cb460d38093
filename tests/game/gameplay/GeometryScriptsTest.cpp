#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "game/gameplay/VX_BoundsExtensionScript.h"
#include "game/gameplay/VX_CalculateAngleScript.h"

using engine::Bounds;
using engine::Quat;
using engine::Vector3;
using game::VX_BoundsExtensionScript;
using game::VX_CalculateAngleScript;

TEST(VX_CalculateAngleScript, SignedYawTurnBetweenRotations) {
    struct Case {
        float fromYaw, toYaw, expected;
    };
    const Case cases[] = {
        {0, -90, -90},                      // facing +z, then -x
        {0, 90, 90},                        // then +x
        {0, 0, 0},        {170, -170, 20},  // across the back: the short way round
        {-170, 170, -20}, {0, 180, 180},   {30, 250, -140},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(VX_CalculateAngleScript::CalculateAngle(Quat::Euler(0, c.fromYaw, 0),
                                                            Quat::Euler(0, c.toYaw, 0)),
                    c.expected, 1e-3f)
            << c.fromYaw << " -> " << c.toYaw;
    }
    // Pitch and roll do not count: only the heading of the forward axis.
    EXPECT_NEAR(
        VX_CalculateAngleScript::CalculateAngle(Quat::Euler(0, 0, 30), Quat::Euler(20, 45, 0)),
        45.0f, 1e-3f);
}

TEST(VX_BoundsExtensionScript, ContainBoundsTestsThePointOfTargetNearestTheTransform) {
    engine::Runtime rt;
    auto& car = engine::GameObject::Create({.name = "Car", .position = Vector3(0, 0, 0)});
    const Bounds volume(Vector3(0, 0, 6), Vector3(3, 1.5f, 18));  // reaches z -3 .. 15
    struct Case {
        const char* what;
        Bounds other;
        bool clips;
    };
    const Case cases[] = {
        {"car ahead inside the volume", Bounds(Vector3(0, 0, 10), Vector3(2, 1.5f, 4.5f)), true},
        {"car far ahead", Bounds(Vector3(0, 0, 40), Vector3(2, 1.5f, 4.5f)), false},
        {"car in the next lane", Bounds(Vector3(4, 0, 5), Vector3(2, 1.5f, 4.5f)), false},
        {"car just touching the side", Bounds(Vector3(2.5f, 0, 0), Vector3(2, 1.5f, 4.5f)), true},
        {"box holding the transform itself", Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VX_BoundsExtensionScript::ContainBounds(car.transform(), volume, c.other),
                  c.clips)
            << c.what;
    }
    // The nearest point follows the transform: a box straddling the volume's front
    // end clips as seen from behind it, not as seen from beyond it.
    const Bounds straddling(Vector3(0, 0, 17), Vector3(2, 1, 4));
    EXPECT_TRUE(VX_BoundsExtensionScript::ContainBounds(car.transform(), volume, straddling));
    car.transform().SetPosition(Vector3(0, 0, 50));
    EXPECT_FALSE(VX_BoundsExtensionScript::ContainBounds(car.transform(), volume, straddling));
}
