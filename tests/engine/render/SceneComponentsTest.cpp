/*
 * Checks how the scene's camera, fog and quality settings are found, and the numbers they give.
 * Camera::main and RenderSettings::Active return null until a fitting component exists, so those
 * tests start from a fresh Runtime. The quality calls are static too, but depend on a living
 * QualitySettings object instead. The renderer test follows one shared material until a renderer
 * asks for its own.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    // An enabled camera without the tag must not be picked, even though it was created first, nor
    // serve as a fallback once the tagged one is disabled.
    GameObject::Create("Other").AddComponent<Camera>();
    GameObject& go = GameObject::Create({.name = "Cam", .tag = "MainCamera"});
    Camera& cam = go.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ProjectsPointsInFrontOfItOntoTheViewport) {
    Runtime rt;
    GameObject& go = GameObject::Create({.name = "Cam", .position = {0, 2, -10}});
    Camera& cam = go.AddComponent<Camera>();
    // The viewport runs from 0 to 1, so 0.5 is its middle; z is the distance ahead of the camera,
    // here from -10 to 0.
    const Vector3 ahead = cam.WorldToViewportPoint({0, 2, 0}, 16.0f / 9.0f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Right and up on the screen are +x and +y of the world for an unrotated camera.
    const Vector3 rightUp = cam.WorldToViewportPoint({1, 3, 0}, 16.0f / 9.0f);
    EXPECT_GT(rightUp.x, 0.5f);
    EXPECT_GT(rightUp.y, 0.5f);
    // A negative z marks a point behind the camera; this one lies 10 units back.
    EXPECT_LT(cam.WorldToViewportPoint({0, 2, -20}, 1.0f).z, 0.0f);

    go.transform().SetRotation(Quat::Euler(0, 90, 0));  // now looking along +x
    const Vector3 side = cam.WorldToViewportPoint({10, 2, -10}, 1.0f);
    EXPECT_NEAR(side.x, 0.5f, 1e-4f);
    EXPECT_NEAR(side.z, 10.0f, 1e-4f);

    // The rectangle is in fractions of the window: half of 1280 is 640, over the full height of
    // 720.
    cam.rect = {0.0f, 0.0f, 0.5f, 1.0f};
    EXPECT_FLOAT_EQ(cam.aspect(1280, 720), 640.0f / 720.0f);
}

TEST(MeshRenderer, MaterialGivesTheRendererItsOwnCopyOnce) {
    Runtime rt;
    auto shared = std::make_shared<Material>(MaterialKind::Lit, Color::Red());
    MeshRenderer& a = GameObject::Create("A").AddComponent<MeshRenderer>(shared);
    MeshRenderer& b = GameObject::Create("B").AddComponent<MeshRenderer>(shared);
    // The first call swaps in a copy for this renderer, so the new colour reaches neither the
    // shared material nor b.
    a.material().color = Color::Green();
    EXPECT_EQ(shared->color, Color::Red());
    EXPECT_EQ(b.sharedMaterial.get(), shared.get());
    // Later calls must return that same copy, or earlier changes and held pointers would be lost.
    Material* own = &a.material();
    EXPECT_EQ(&a.material(), own);
    EXPECT_EQ(a.sharedMaterial->color, Color::Green());
    // A renderer without a material gets a plain one of its own.
    MeshRenderer& c = GameObject::Create("C").AddComponent<MeshRenderer>();
    EXPECT_EQ(c.material().kind, MaterialKind::Lit);
}

TEST(RenderSettings, FogFactorFollowsTheMode) {
    RenderSettings rs;
    EXPECT_EQ(rs.FogFactor(1000.0f), 0.0f);  // fog off
    rs.fog = true;
    rs.fogStartDistance = 10.0f;
    rs.fogEndDistance = 110.0f;
    // Unclamped, the linear formula would give -0.05 here and 4.9 at 500.
    EXPECT_EQ(rs.FogFactor(5.0f), 0.0f);
    // (60 - 10) / (110 - 10) is 0.5.
    EXPECT_NEAR(rs.FogFactor(60.0f), 0.5f, 1e-5f);
    EXPECT_EQ(rs.FogFactor(500.0f), 1.0f);
    rs.fogMode = FogMode::Exponential;
    rs.fogDensity = 0.1f;
    // Density times distance is 1, which gives about 0.632.
    EXPECT_NEAR(rs.FogFactor(10.0f), 1.0f - std::exp(-1.0f), 1e-5f);
    rs.fogMode = FogMode::ExponentialSquared;
    // Here the product is 2 and is squared before the exponential, hence -4.
    EXPECT_NEAR(rs.FogFactor(20.0f), 1.0f - std::exp(-4.0f), 1e-5f);
}

TEST(RenderSettings, ActiveIsTheFirstOnAnActiveObject) {
    Runtime rt;
    EXPECT_EQ(RenderSettings::Active(), nullptr);
    // The inactive object comes first, so taking simply the first component would return the wrong
    // one.
    GameObject& off = GameObject::Create({.name = "Off", .active = false});
    off.AddComponent<RenderSettings>();
    RenderSettings& on = GameObject::Create("On").AddComponent<RenderSettings>();
    EXPECT_EQ(RenderSettings::Active(), &on);
}

TEST(QualitySettings, LevelIsClampedAndReadsZeroWithoutSettings) {
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(2);  // no settings object: nothing happens
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    {
        QualitySettings q;
        EXPECT_EQ(QualitySettings::levelCount(), 3);
        // A new settings object starts at the last of its three levels, numbered from 0.
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        EXPECT_TRUE(QualitySettings::current().shadows);
        QualitySettings::SetQualityLevel(0);
        EXPECT_EQ(QualitySettings::current().name, "Low");
        EXPECT_FALSE(QualitySettings::current().shadows);
        // Out-of-range levels go to the nearest end: 7 becomes 2 and -1 becomes 0.
        QualitySettings::SetQualityLevel(7);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
        QualitySettings::SetQualityLevel(-1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    }
    EXPECT_EQ(QualitySettings::Current(), nullptr);
}

}  // namespace
}  // namespace engine
