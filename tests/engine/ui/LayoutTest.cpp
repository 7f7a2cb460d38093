/*
 * Checks how anchors, canvas scaling and transforms turn layout values into screen pixels. The
 * scene starts at the 1920 by 1080 reference size, where one canvas unit is one pixel, and
 * expected rectangles are worked out by hand from there. Tests then change the screen size, the
 * scale mode or a transform and read the results back through the rect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using Layout = testing::UiTestScene;

// Takes the lower-left corner and the size in pixels; the small tolerance absorbs float error from
// scaling and rotation.
void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(Layout, AnchorsFollowTheScreenAtTwoSizes) {
    GameObject& canvas = MakeCanvas();
    // A badge in the top-right corner, 20 and 10 units in from the edges.
    GameObject& badge = GameObject::Create("Badge", &canvas.transform());
    auto& corner = badge.AddComponent<RectTransform>();
    // Anchor and pivot are both the top-right corner, so the offset places the badge's own corner:
    // 1920 - 20 - 200 = 1700 and 1080 - 10 - 100 = 970.
    corner.Set({1, 1}, {1, 1}, {1, 1}, {-20, -10}, {200, 100});
    // A bar over the bottom half, 20 units in on each side.
    GameObject& bar = GameObject::Create("Bar", &canvas.transform());
    auto& strip = bar.AddComponent<RectTransform>();
    // With stretched anchors the size is added to the anchored area: 1920 - 40 = 1880 wide, and
    // the full 540 of the lower half.
    strip.Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    // A child centred in the bar.
    GameObject& label = GameObject::Create("Label", &bar.transform());
    auto& inner = label.AddComponent<RectTransform>();
    // The bar's centre is (960, 270); taking off half of the size gives (910, 245).
    inner.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});

    ExpectRect(corner.screenRect(), 1700, 970, 200, 100);
    ExpectRect(strip.screenRect(), 20, 0, 1880, 540);
    ExpectRect(inner.screenRect(), 910, 245, 100, 50);

    Screen::SetSize(1280, 720);  // the same aspect: everything scales by 2/3
    Frame();
    const float s = 2.0f / 3.0f;
    EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    ExpectRect(corner.screenRect(), 1280 - 220 * s, 720 - 110 * s, 200 * s, 100 * s);
    ExpectRect(strip.screenRect(), 20 * s, 0, 1280 - 40 * s, 360);
    ExpectRect(inner.screenRect(), 640 - 50 * s, 180 - 25 * s, 100 * s, 50 * s);
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-20, -10)) << "a resize keeps the layout values";
}

TEST_F(Layout, MatchWidthOrHeightBlendsTheScale) {
    Canvas& canvas = *MakeCanvas().GetComponent<Canvas>();
    Screen::SetSize(2560, 1080);  // wider than the reference: width says 4/3, height says 1
    const struct {
        // The blend at 0.5 is the geometric mean, about 1.155, and not the plain average of 1.167.
        float match;
        float scale;
    } cases[] = {{0.0f, 4.0f / 3.0f}, {1.0f, 1.0f}, {0.5f, std::sqrt(4.0f / 3.0f)}};
    for (const auto& c : cases) {
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.match;
        // Whatever the scale, canvas units times scale must cover the whole screen width.
        EXPECT_NEAR(canvas.size().x * c.scale, 2560.0f, 0.01f);
    }
    canvas.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(Layout, WorldPositionsAreScreenPixelsAndDirectMovesReadBack) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = Box("Box", canvas, {100, 50}, {40, 40});
    auto& rect = *box.GetComponent<RectTransform>();
    // Screen centre (960, 540) plus the offset (100, 50).
    EXPECT_EQ(box.transform().position(), Vector3(1060, 590, 0));

    box.transform().SetPosition(
        {1000, 500, 0});  // placed by world position, as the floating score does
    // The move is turned back into an offset from the anchor: 1000 - 960 = 40 and 500 - 540 = -40.
    EXPECT_EQ(rect.anchoredPosition(), Vector2(40, -40));
    ExpectRect(rect.screenRect(), 980, 480, 40, 40);
    Frame();  // the per-frame layout keeps the move
    EXPECT_EQ(box.transform().position(), Vector3(1000, 500, 0));
}

TEST_F(Layout, ScaleAndRotationShapeTheScreenCornersAndHits) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = Box("Box", canvas, {0, 0}, {200, 100});
    auto& rect = *box.GetComponent<RectTransform>();
    const Vector2 centre(960, 540);

    // Scaling works around the centred pivot, so the halved box stays centred on (960, 540).
    box.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(rect.screenRect(), 910, 515, 100, 50);

    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide and 200 tall
    ExpectRect(rect.screenRect(), 910, 440, 100, 200);
    // Rotated, the box reaches 100 up but only 50 sideways, so 90 up hits and 90 right misses;
    // unrotated it would be the other way round.
    EXPECT_TRUE(rect.ContainsScreenPoint(centre + Vector2(0, 90)));
    EXPECT_FALSE(rect.ContainsScreenPoint(centre + Vector2(90, 0)));

    box.transform().SetLocalScale({0, 0, 1});  // hidden by scale, as the tutorial hides controls
    // A rect scaled to nothing is not hit even at its exact centre.
    EXPECT_FALSE(rect.ContainsScreenPoint(centre));
}

}  // namespace
}  // namespace engine
