/*
 * Plays finger and scripted input against small UI scenes and checks which widget reacts, in what
 * order and with what value. A test builds a canvas with the base fixture's helpers, posts pointer
 * events to the input system, runs a frame and then reads the effects; some setters and scripted
 * clicks are checked without waiting for one. The screen is fixed at 1920 by 1080, so a box at
 * offset x from the canvas centre is centred on pixel 960 + x, and the pixel positions in the
 * tests rest on that. Listeners append to vectors, whose contents and order are the evidence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

/// A hold receiver like the steering buttons: down sets, up clears.
class HoldReceiver final : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // The log is borrowed and shared: receivers on different objects append to the same vector,
    // which lets a test compare the order of events between them. It is a local of the test and is
    // gone before the fixture's runtime, so only the pointer callbacks may write to it, not
    // anything run at teardown.
    explicit HoldReceiver(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const PointerEventData&) override { log_->push_back(name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { log_->push_back(name() + ".up"); }

private:
    std::vector<std::string>* log_;
};

/// A drag receiver like a scroll view.
class DragArea final : public Component, public DragHandler {
public:
    explicit DragArea(int& drags) : drags_(&drags) {}
    // Counts deliveries, not distance: one long move handled in one frame adds one.
    void OnDrag(const PointerEventData&) override { ++*drags_; }

private:
    int* drags_;
};

class UISystemTest : public testing::UiTestScene {
protected:
    // Written by click listeners; the fixture's Runtime is declared in the base, so
    // these members outlive nothing that writes into them after the test.
    std::vector<std::string> clicks;

    Button& MakeButton(const char* name, GameObject& parent, Vector2 pos,
                       Vector2 size = {200, 100}) {
        GameObject& go = Box(name, parent, pos, size);
        Button& b = go.AddComponent<Button>();
        // The name is copied into a string, so the listener does not depend on the caller's
        // pointer staying valid.
        b.onClick.Add([this, n = std::string(name)] { clicks.push_back(n); });
        return b;
    }
};

// Each row changes one thing about B and taps a point that both buttons cover. A spans x 860 to
// 1060 and B 980 to 1180, so 1020 lies on both, and B wins as the later sibling. After each of the
// other changes B has to let the tap through to A, not swallow it.
TEST_F(UISystemTest, TopMostWidgetGetsTheClickUnlessItIsSkipped) {
    const Vector2 overlap(960 + 60, 540);  // B lies over the right part of A
    const struct {
        const char* what;
        // A plain function pointer, so the rows can only use lambdas that capture nothing.
        void (*change)(GameObject& b);
        const char* receiver;
    } cases[] = {
        {"nothing changed", [](GameObject&) {}, "B"},
        {"B inactive", [](GameObject& b) { b.SetActive(false); }, "A"},
        {"B not interactable",
         [](GameObject& b) { b.GetComponent<Button>()->SetInteractable(false); }, "A"},
        {"B's button disabled", [](GameObject& b) { b.GetComponent<Button>()->SetEnabled(false); },
         "A"},
        {"B's image disabled", [](GameObject& b) { b.GetComponent<Image>()->SetEnabled(false); },
         "A"},
        {"B no raycast target",
         [](GameObject& b) { b.GetComponent<Image>()->SetRaycastTarget(false); }, "A"},
        {"B in a group that blocks nothing",
         [](GameObject& b) { b.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, "A"},
        {"B in a group that is not interactable",
         [](GameObject& b) { b.AddComponent<CanvasGroup>().SetInteractable(false); }, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = MakeCanvas();
        MakeButton("A", canvas, {0, 0});
        Button& b = MakeButton("B", canvas, {120, 0});
        c.change(b.gameObject());
        clicks.clear();
        Tap(overlap);
        EXPECT_THAT(clicks, ElementsAre(c.receiver));
        // Left in place, this row's widgets would compete with the next row's for the same tap.
        // The frame gives the destruction time to finish before objects with the same names are
        // made again.
        World::Destroy(canvas);
        Frame();
    }
}

// Sorting order beats creation order, for hits and for drawing alike. The draw list runs from
// bottom to top, so its last entry is the one the tap reaches.
TEST_F(UISystemTest, HigherSortingOrderCanvasIsOnTop) {
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0);  // made later, but drawn below
    MakeButton("Top", front, {0, 0});
    MakeButton("Bottom", back, {0, 0});
    Tap({960, 540});
    EXPECT_THAT(clicks, ElementsAre("Top"));

    std::vector<Graphic*> drawn;
    ui.CollectDrawList(drawn);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->name(), "Bottom");
    EXPECT_EQ(drawn[1]->name(), "Top");
}

// A spans x 560 to 760 and B 1160 to 1360, so the two points are well inside one button each.
// Lifting on B clicks neither: A was left before the lift and B never had the press.
TEST_F(UISystemTest, ClickNeedsDownAndUpOnTheSameButton) {
    GameObject& canvas = MakeCanvas();
    Button& a = MakeButton("A", canvas, {-300, 0});
    MakeButton("B", canvas, {300, 0});
    const Vector2 onA(660, 540), onB(1260, 540);

    input.PointerDown(0, onA);
    Frame();
    EXPECT_TRUE(a.isPressed());
    EXPECT_EQ(a.targetGraphic()->tint(), a.colors().pressed);
    input.PointerMove(0, onB);
    Frame();
    EXPECT_FALSE(a.isPressed()) << "pressed only while the pointer is over it";
    input.PointerUp(0, onB);
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(a.targetGraphic()->tint(), a.colors().normal);

    // A child text is hit, the button above it receives the click.
    GameObject& label = GameObject::Create("Label", &a.transform());
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().SetText("PLAY");
    // The list was still empty here, so a single entry also shows that the abandoned press was not
    // delivered late.
    Tap(onA);
    EXPECT_THAT(clicks, ElementsAre("A"));
}

// A hold belongs to the object that was pressed, not to what lies under the finger at the end.
// Without that, a steering button would stay held after the finger slid off it.
TEST_F(UISystemTest, HoldReceiversGetDownAndUpWhereverThePointerLifts) {
    std::vector<std::string> log;
    GameObject& canvas = MakeCanvas();
    GameObject& left = Box("Left", canvas, {-400, 0}, {200, 200});
    left.AddComponent<HoldReceiver>(log);
    GameObject& horn = Box("Horn", canvas, {400, 0}, {200, 200});
    horn.AddComponent<HoldReceiver>(log);

    input.PointerDown(1, {560, 540});   // on Left
    input.PointerDown(2, {1360, 540});  // on Horn, with a second finger
    Frame();
    EXPECT_THAT(log, ElementsAre("Left.down", "Horn.down"));
    // The point (100, 100) is outside both boxes, yet Left still gets its up. Horn is lifted one
    // frame earlier, so its up comes first although it was pressed second.
    input.PointerMove(1, {100, 100});  // slides off Left
    input.PointerUp(2, {1360, 540});
    Frame();
    input.PointerUp(1, {100, 100});
    Frame();
    EXPECT_THAT(log, ElementsAre("Left.down", "Horn.down", "Horn.up", "Left.up"));
}

// The value is the pointer's share of the width, scaled to the range: pixel 710 gives (710 - 460)
// / 1000 = 0.25.
TEST_F(UISystemTest, SliderFollowsTheDragAndRoundsToWholeNumbers) {
    GameObject& canvas = MakeCanvas();
    GameObject& go = Box("Volume", canvas, {0, 0}, {1000, 40});  // from x 460 to 1460
    Slider& slider = go.AddComponent<Slider>();
    GameObject& fillArea = GameObject::Create("Fill Area", &go.transform());
    fillArea.AddComponent<RectTransform>().Stretch();
    GameObject& fill = GameObject::Create("Fill", &fillArea.transform());
    fill.AddComponent<RectTransform>().Stretch();
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    std::vector<float> changes;
    slider.onValueChanged.Add([&](float v) { changes.push_back(v); });

    input.PointerDown(0, {710, 540});  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // The fill area is stretched over the slider, so the fill's right anchor is the same fraction
    // as the value.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax().x, 0.25f);
    input.PointerMove(0, {1210, 560});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    input.PointerMove(0, {3000, 560});  // past the end: clamped
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    input.PointerUp(0, {3000, 560});
    Frame();
    // Three entries for one down, two moves and one up: the press itself already sets the value,
    // and lifting adds no notification.
    EXPECT_THAT(changes, ElementsAre(0.25f, 0.75f, 1.0f));

    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // Cleared after the two setters, so that whatever they may have reported does not count as
    // part of the drag.
    changes.clear();
    input.PointerDown(0, {460 + 260, 540});  // 2.6 -> 3
    Frame();
    input.PointerMove(0, {460 + 280, 540});  // 2.8 -> still 3: no notification
    Frame();
    input.PointerUp(0, {460 + 280, 540});
    Frame();
    EXPECT_THAT(changes, ElementsAre(3.0f));
    // Rounding up would give 3, the value it already had; 2 shows the tie going to the even side.
    slider.SetValue(2.5f);
    EXPECT_EQ(slider.value(), 2.0f) << "halves go to the even number";
    // Below the range, so it is clamped to the minimum of 0.
    slider.SetValue(-4);
    EXPECT_EQ(slider.value(), 0.0f);
}

// A size of 0.2 makes the handle 200 pixels wide on a bar of 1000, which leaves 800 pixels of
// travel. The value is the handle's left edge divided by that travel, not by the whole width.
TEST_F(UISystemTest, ScrollbarKeepsTheGrabPointOrCentresTheHandle) {
    GameObject& canvas = MakeCanvas();
    GameObject& go = Box("Pages", canvas, {0, 0}, {1000, 40});  // from x 460 to 1460
    Scrollbar& bar = go.AddComponent<Scrollbar>();
    GameObject& area = GameObject::Create("Sliding Area", &go.transform());
    area.AddComponent<RectTransform>().Stretch();
    GameObject& handle = GameObject::Create("Handle", &area.transform());
    handle.AddComponent<RectTransform>().Stretch();
    bar.SetSize(0.2f);
    bar.SetHandleRect(handle.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->anchorMax().x, 0.2f);

    input.PointerDown(0, {460 + 50, 540});  // on the handle, a quarter into it
    Frame();
    EXPECT_FLOAT_EQ(bar.value(), 0.0f) << "grabbing the handle does not move it";
    // The grab point stays 50 pixels into the handle, so the left edge moves 400 pixels and the
    // value becomes 400 / 800 = 0.5.
    input.PointerMove(0, {460 + 450, 540});  // 400 along: the handle moves by 0.4 of the bar
    Frame();
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    input.PointerUp(0, {460 + 450, 540});
    Frame();

    // The handle now covers 860 to 1060, so 1360 misses it. Centred there, its left edge is at 900
    // - 100 = 800 of 800, the end of the travel.
    input.PointerDown(0, {460 + 900, 540});  // beside the handle: it centres under the pointer
    Frame();
    EXPECT_NEAR(bar.value(), 1.0f, 1e-5f);
}

// The button takes the press, but the drag goes to the area above it in the hierarchy, and once
// that happens the press no longer counts as a click.
TEST_F(UISystemTest, DragTakenByAScrollAreaCancelsTheButtonPress) {
    GameObject& canvas = MakeCanvas();
    int drags = 0;
    GameObject& view = Box("View", canvas, {0, 0}, {800, 400});
    view.AddComponent<DragArea>(drags);
    MakeButton("Level1", view, {0, 0});

    input.PointerDown(0, {960, 540});
    Frame();
    input.PointerMove(0, {964, 540});  // within the drag threshold: still a press
    Frame();
    // 40 pixels from the press, past the threshold, so this one move is the single drag counted
    // below.
    input.PointerMove(0, {1000, 540});
    Frame();
    // Lifted back over the button on purpose: without the drag this would be a click, so the empty
    // list can only come from the cancelled press.
    input.PointerUp(0, {960, 540});
    Frame();
    EXPECT_EQ(drags, 1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UISystemTest, ScrollViewDragsItsContentAndFollowsItsBar) {
    GameObject& canvas = MakeCanvas();
    GameObject& view = Box("Pages", canvas, {0, 0}, {800, 400});  // x from 560 to 1360
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = GameObject::Create("Content", &view.transform());
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchored and pivoted at the view's left edge, so the content's screen x starts at 560. It is
    // 2400 wide in a view of 800, which gives a bar size of 800 / 2400 and leaves 1600 pixels to
    // scroll.
    contentRect.Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                    {2400, 0});  // three pages, left edge at the view's
    scroll.SetContent(&contentRect);
    GameObject& barObject = Box("Bar", canvas, {0, -300}, {800, 20});
    Scrollbar& bar = barObject.AddComponent<Scrollbar>();
    scroll.SetHorizontalScrollbar(&bar);
    EXPECT_FLOAT_EQ(bar.size(), 1.0f / 3.0f);

    input.PointerDown(0, {1000, 540});
    Frame();
    // The content follows one to one, from 560 to 160, and the bar shows 400 / 1600 = 0.25.
    input.PointerMove(0, {600, 540});  // 400 pixels to the left
    Frame();
    EXPECT_NEAR(contentRect.screenRect().x, 160, 0.01f);
    EXPECT_NEAR(bar.value(), 0.25f, 1e-5f);
    input.PointerMove(0, {3000, 540});  // far to the right: stops at the first page
    Frame();
    input.PointerUp(0, {3000, 540});
    Frame();
    EXPECT_NEAR(contentRect.screenRect().x, 560, 0.01f);
    EXPECT_EQ(bar.value(), 0.0f);

    // The link works the other way too, and at once: the content is checked before a frame runs.
    // The frame after that must not let the scroll view write an older position back into the bar.
    bar.SetValue(1.0f);  // the pager snapping to the last page
    EXPECT_NEAR(contentRect.screenRect().x, 560 - 1600, 0.01f);
    Frame();
    EXPECT_EQ(bar.value(), 1.0f);
}

// A path names objects from the root down, separated by slashes. Each refusal returns false and
// puts its own reason in why, and the click list at the end shows that no refused call reached a
// listener.
TEST_F(UISystemTest, ClickPathClicksOrRefusesWithAReason) {
    CapturingLogSink log;
    GameObject& canvas = MakeCanvas();
    GameObject& pause = Box("Pause", canvas, {0, 0}, {600, 600});
    MakeButton("Resume", pause, {0, 0});
    Button& home = MakeButton("Home", pause, {0, -200});
    Box("Title", pause, {0, 200}, {300, 50});

    std::string why;
    EXPECT_TRUE(ui.ClickPath("Canvas/Pause/Resume", &why));
    EXPECT_THAT(clicks, ElementsAre("Resume"));

    home.SetInteractable(false);
    EXPECT_FALSE(ui.ClickPath("Canvas/Pause/Home", &why));
    EXPECT_EQ(why, "the button is not interactable");
    EXPECT_FALSE(ui.ClickPath("Canvas/Pause/Title", &why));
    EXPECT_EQ(why, "it has no button");
    EXPECT_FALSE(ui.ClickPath("Canvas/Pause/Quit", &why));
    EXPECT_EQ(why, "no such object");
    // Only the parent is switched off. Resume itself is untouched, but counts as inactive because
    // an ancestor is.
    pause.SetActive(false);
    EXPECT_FALSE(ui.ClickPath("Canvas/Pause/Resume", &why));
    EXPECT_EQ(why, "the object is inactive");
    EXPECT_TRUE(log.Contains("UI: cannot click \"Canvas/Pause/Resume\": the object is inactive"));
    EXPECT_THAT(clicks, ElementsAre("Resume"));
}

// The two calls work as a pair: a down holds the object over any number of frames until the
// matching up, and a second down or an up without a hold is refused.
TEST_F(UISystemTest, ScriptPointerHoldsAnObjectUntilLifted) {
    CapturingLogSink refusals;
    std::vector<std::string> log;
    GameObject& canvas = MakeCanvas();
    GameObject& horn = Box("Horn", canvas, {500, -300}, {150, 150});
    horn.AddComponent<HoldReceiver>(log);
    std::string why;
    ASSERT_TRUE(ui.PointerDownOn("Canvas/Horn", &why));
    EXPECT_FALSE(ui.PointerDownOn("Canvas/Horn", &why));
    EXPECT_EQ(why, "a pointer is already down on it");
    Frame();
    Frame();
    EXPECT_THAT(log, ElementsAre("Horn.down"));
    ASSERT_TRUE(ui.PointerUpOn("Canvas/Horn", &why));
    Frame();
    EXPECT_THAT(log, ElementsAre("Horn.down", "Horn.up"));
    EXPECT_FALSE(ui.PointerUpOn("Canvas/Horn", &why));
    // The two refusals are the repeated down and the last up; the successful calls log nothing
    // with this prefix.
    EXPECT_EQ(refusals.Count("UI: cannot"), 2);
}

// The group's settings combine with the button's own and do not overwrite them: the alpha drawn is
// 0.8 * 0.5 = 0.4, and switching the group back on restores the button without touching it.
TEST_F(UISystemTest, CanvasGroupFadesAndDisablesWhatIsBelow) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Box("Panel", canvas, {0, 0}, {800, 800});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& ok = MakeButton("Ok", panel, {0, 0});
    ok.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    group.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(ok.GetComponent<Image>()->drawColor().a, 0.4f);

    group.SetInteractable(false);
    EXPECT_FALSE(ok.IsInteractable());
    // Checked without a frame between, so the tint has to change inside the group's setter.
    EXPECT_EQ(ok.targetGraphic()->tint(), ok.colors().disabled);
    Tap({960, 540});
    EXPECT_TRUE(clicks.empty());
    group.SetInteractable(true);
    EXPECT_EQ(ok.targetGraphic()->tint(), ok.colors().normal);

    group.SetAlpha(0.0f);
    std::vector<Graphic*> drawn;
    ui.CollectDrawList(drawn);
    // The list holds neither the button's image nor the panel's own: a group also applies to the
    // object it sits on.
    EXPECT_TRUE(drawn.empty()) << "fully faded graphics are not drawn";
}

}  // namespace
}  // namespace engine
