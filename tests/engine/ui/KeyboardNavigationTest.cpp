/*
 * Drives UI focus with simulated keys and checks which widget holds it, which clicks arrive and
 * how slider values move. The tests build canvases with focus panels, run a frame so that
 * navigation picks a focus, then send keys and read the focused widget's name. Button listeners
 * write to one shared list of clicks, and slider listeners write to vectors owned by each test, so
 * unwanted events show up as well as missing ones. Focus is settled during a frame, so a change to
 * panels or widgets is followed by Frame before the focus is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Adds builders for panels, buttons and sliders to the scene fixture, plus helpers that send a key
// and name the focus.
class KeyboardNavigationTest : public testing::UiTestScene {
protected:
    std::vector<std::string> clicks;  // written by the buttons' listeners

    /// A full-screen panel under `parent`, hidden until shown.
    FocusPanel& MakePanel(const char* name, GameObject& parent, bool active = true) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        go.AddComponent<RectTransform>().Stretch();
        FocusPanel& panel = go.AddComponent<FocusPanel>();
        // The panel is built active and switched afterwards. The default leaves it shown; a test
        // that passes false activates it later.
        go.SetActive(active);
        return panel;
    }
    Button& MakeButton(const char* name, GameObject& parent, Vector2 pos,
                       Vector2 size = {200, 80}) {
        Button& b = Box(name, parent, pos, size).AddComponent<Button>();
        // The listener keeps its own copy of the name, so it does not depend on the caller's
        // pointer staying valid.
        b.onClick.Add([this, n = std::string(name)] { clicks.push_back(n); });
        return b;
    }
    /// A 0..1 slider at `value` whose changes are written to `changes`.
    Slider& MakeSlider(const char* name, GameObject& parent, Vector2 pos, float value,
                       std::vector<float>& changes) {
        Slider& s = Box(name, parent, pos, {600, 40}).AddComponent<Slider>();
        // The start value is set silently and before the listener is added, so the vector holds
        // only changes made by the test's keys.
        s.SetValueWithoutNotify(value);
        // The vector is captured by reference and must stay alive for as long as the slider can
        // change its value.
        s.onValueChanged.Add([&changes](float v) { changes.push_back(v); });
        return s;
    }
    /// A key down in one frame and up in the next.
    void Key(KeyCode key) {
        // Both frames are needed: arrows and Tab act on the press, while a button's click comes
        // with the release. Returning after the release frame also lets the same key be sent again
        // as a new press.
        input.KeyDown(key);
        Frame();
        input.KeyUp(key);
        Frame();
    }
    std::string Focused() const {
        // Having no focus is a normal state, reported as "none" so that tests can compare it like
        // any name.
        const Selectable* s = ui.navigation().focused();
        return s ? s->name() : "none";
    }
};

TEST_F(KeyboardNavigationTest, ArrowsMoveToTheNearestButtonInTheirDirection) {
    struct Place {
        const char* name;
        Vector2 pos;
        Vector2 size;
    };
    // One layout and a walk through it. The steps build on each other: each starts from the focus
    // the previous one left.
    struct Case {
        const char* layout;
        std::vector<Place> buttons;                          // the first is the panel's default
        std::vector<std::pair<KeyCode, const char*>> steps;  // a key, and the focus after it
    };
    // Positions are centres, so a wide button reaches 100 units to each side and 40 up and down.
    const Vector2 wide{200, 80};
    // The choice weighs distance against sideways offset. "Near" is 70 units below A's edge and 60
    // to the side, and beats "Far", 320 straight below. "Side" is 120 below and 100 to the side,
    // and loses to "Below", 220 straight down. "Aside" is only 20 higher but 600 across, so it
    // counts as to the right and not as above. An arrow with no candidate leaves the focus where
    // it is.
    const Case cases[] = {
        {"a column: up and down walk it, stopping at the ends; nothing to the sides",
         {{"A", {0, 200}, wide}, {"B", {0, 0}, wide}, {"C", {0, -200}, wide}},
         {{KeyCode::DownArrow, "B"},
          {KeyCode::DownArrow, "C"},
          {KeyCode::DownArrow, "C"},
          {KeyCode::UpArrow, "B"},
          {KeyCode::LeftArrow, "B"},
          {KeyCode::RightArrow, "B"}}},
        {"a row, started from the middle",
         {{"B", {0, 0}, wide}, {"A", {-300, 0}, wide}, {"C", {300, 0}, wide}},
         {{KeyCode::LeftArrow, "A"},
          {KeyCode::LeftArrow, "A"},
          {KeyCode::RightArrow, "B"},
          {KeyCode::RightArrow, "C"},
          {KeyCode::UpArrow, "C"}}},
        {"a results card: three buttons in a row under a wide one",
         {{"Next", {300, -200}, wide},
          {"Menu", {-300, -200}, wide},
          {"Restart", {0, -200}, wide},
          {"Double", {0, -50}, {500, 80}}},
         {{KeyCode::UpArrow, "Double"},
          {KeyCode::DownArrow, "Restart"},
          {KeyCode::LeftArrow, "Menu"},
          {KeyCode::UpArrow, "Double"},
          {KeyCode::RightArrow, "Next"}}},
        {"a nearer button a little to the side comes before a far one straight below",
         {{"A", {0, 0}, wide}, {"Far", {0, -400}, wide}, {"Near", {260, -150}, wide}},
         {{KeyCode::DownArrow, "Near"}, {KeyCode::UpArrow, "A"}}},
        {"one straight below comes before a nearer one well to the side",
         {{"A", {0, 0}, wide}, {"Below", {0, -300}, wide}, {"Side", {300, -200}, wide}},
         {{KeyCode::DownArrow, "Below"}, {KeyCode::RightArrow, "Side"}}},
        {"a button far off to the side is not above, even when a little higher",
         {{"A", {0, 0}, wide}, {"Aside", {600, 20}, wide}},
         {{KeyCode::UpArrow, "A"}, {KeyCode::RightArrow, "Aside"}, {KeyCode::DownArrow, "Aside"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        GameObject& canvas = MakeCanvas();
        FocusPanel& panel = MakePanel("Panel", canvas);
        std::vector<Button*> made;
        for (const Place& p : c.buttons)
            made.push_back(&MakeButton(p.name, panel.gameObject(), p.pos, p.size));
        // The first button made is the default, so the order in each layout's list decides where
        // its walk begins.
        panel.SetDefaultSelected({made.front()});
        // The focus is given during a frame; before this one the new panel has none.
        Frame();
        EXPECT_EQ(Focused(), c.buttons.front().name);
        for (const auto& [key, expected] : c.steps) {
            Key(key);
            EXPECT_EQ(Focused(), expected) << "after " << KeyCodeName(key);
        }
        // Each layout must be gone, and a frame run, before the next is built; otherwise two
        // panels would be up together and could compete for the focus.
        World::Destroy(canvas);
        Frame();
    }
    EXPECT_TRUE(clicks.empty()) << "arrows only move the focus";
}

TEST_F(KeyboardNavigationTest, TabWalksTheButtonsInHierarchyOrderAndWraps) {
    GameObject& canvas = MakeCanvas();
    FocusPanel& panel = MakePanel("Panel", canvas);
    MakeButton("First", panel.gameObject(), {0, 200});
    Button& hidden = MakeButton("Hidden", panel.gameObject(), {0, 100});
    hidden.gameObject().SetActive(false);
    MakeButton("Second", panel.gameObject(), {0, 0});
    Button& locked = MakeButton("Locked", panel.gameObject(), {0, -100});
    locked.SetInteractable(false);
    MakeButton("Third", panel.gameObject(), {0, -200});
    Frame();
    EXPECT_EQ(Focused(), "First") << "no default: the first button";

    // Starting from "First", four presses pass the end once: Second, Third, then round to First
    // and Second again.
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Key(KeyCode::Tab);
        seen.push_back(Focused());
    }
    EXPECT_THAT(seen, ElementsAre("Second", "Third", "First", "Second"))
        << "inactive and locked buttons are skipped";
    input.KeyDown(KeyCode::LeftShift);  // held for both: backwards, wrapping to the end
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "First");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Third");
}

TEST_F(KeyboardNavigationTest, TheTopMostPanelHoldsTheFocusFromItsDefault) {
    // The three canvases have sort orders 0, 10 and 20, which decides whose panel is on top. The
    // HUD has a button but no focus panel, so it never takes the keyboard.
    GameObject& hud = MakeCanvas("Hud", 0);
    MakeButton("Pause", hud, {800, 400});
    GameObject& over = MakeCanvas("Panels", 10);
    FocusPanel& menu = MakePanel("Menu", over, false);
    MakeButton("Resume", menu.gameObject(), {0, 100});
    Button& restart = MakeButton("Restart", menu.gameObject(), {0, -100});
    menu.SetDefaultSelected({&restart});
    FocusPanel& notice = MakePanel("Notice", over, false);
    Button& ok = MakeButton("Ok", notice.gameObject(), {0, 0});
    GameObject& results = MakeCanvas("Results", 20);
    FocusPanel& card = MakePanel("Card", results, false);
    Button& next = MakeButton("Next", card.gameObject(), {300, 0});
    Button& again = MakeButton("Again", card.gameObject(), {0, 0});
    // The defaults are in order of preference: the first one that can be pressed gets the focus,
    // so "Again" stands in while "Next" is locked.
    card.SetDefaultSelected({&next, &again});

    Frame();
    EXPECT_EQ(Focused(), "none") << "no panel up: the HUD's buttons are not focused";
    EXPECT_EQ(ui.navigation().topPanel(), nullptr);
    // With nothing focused, Enter must not reach the HUD's button.
    Key(KeyCode::Return);
    EXPECT_TRUE(clicks.empty());

    menu.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Restart") << "the panel's default";
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Resume");

    notice.gameObject().SetActive(true);  // a later sibling: drawn over the menu
    Frame();
    EXPECT_EQ(ui.navigation().topPanel(), &notice);
    EXPECT_EQ(Focused(), "Ok");
    // "Resume" lies straight above "Ok" on the screen, so only the panel boundary keeps the arrow
    // from reaching it.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Ok") << "the covered menu's buttons are out of reach";
    notice.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "Resume") << "uncovered, the menu keeps where the player left it";

    // The results canvas is drawn higher; its preferred button is not ready yet.
    next.SetInteractable(false);
    card.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Again");
    // The player has not moved the focus yet, so the panel may still hand it to the preferred
    // button.
    next.SetInteractable(true);
    Frame();
    EXPECT_EQ(Focused(), "Next") << "the default takes the focus once it can be pressed";
    Key(KeyCode::LeftArrow);
    // One more frame with "Next" still pressable, to show that the default does not take the focus
    // back after the player's move.
    Frame();
    EXPECT_EQ(Focused(), "Again") << "once the player moved it, the focus stays put";
    card.gameObject().SetActive(false);

    // Hidden and shown with no frame between, which still counts as a new showing. Being covered
    // is different: that kept "Resume", while this goes back to the default "Restart".
    menu.gameObject().SetActive(false);
    menu.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Focused(), "Restart") << "shown again, the panel starts from its default";
    ok.gameObject().SetActive(false);
    menu.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "none");
}

TEST_F(KeyboardNavigationTest, EnterPressesTheFocusedButtonAsAPointerWould) {
    GameObject& canvas = MakeCanvas();
    FocusPanel& panel = MakePanel("Panel", canvas);
    Button& yes = MakeButton("Yes", panel.gameObject(), {-300, 0});
    MakeButton("No", panel.gameObject(), {300, 0});
    panel.SetDefaultSelected({&yes});
    Frame();

    // Key is not used here, because the state between press and release is what is being checked.
    input.KeyDown(KeyCode::Return);
    Frame();
    EXPECT_TRUE(yes.isPressed());
    EXPECT_EQ(yes.targetGraphic()->tint(), yes.colors().pressed) << "held: the pressed colour";
    EXPECT_TRUE(clicks.empty()) << "the click comes with the release";
    input.KeyUp(KeyCode::Return);
    Frame();
    EXPECT_FALSE(yes.isPressed());
    EXPECT_EQ(yes.targetGraphic()->tint(), yes.colors().normal);
    EXPECT_THAT(clicks, ElementsAre("Yes"));

    // Space and the keypad's Enter press like Return, each adding one click to the first.
    Key(KeyCode::Space);
    Key(KeyCode::KeypadEnter);
    EXPECT_THAT(clicks, ElementsAre("Yes", "Yes", "Yes"));

    clicks.clear();
    input.KeyDown(KeyCode::Return);
    Frame();
    // The arrow goes down and up while Return is still held, so the later release happens with
    // "No" focused and must click neither button.
    Key(KeyCode::RightArrow);  // moving away while held lets go without a click
    input.KeyUp(KeyCode::Return);
    Frame();
    EXPECT_EQ(Focused(), "No");
    EXPECT_FALSE(yes.isPressed());
    EXPECT_TRUE(clicks.empty());

    // A panel that is locked (a canvas group not interactable) offers nothing to press.
    panel.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    // Locking the group also takes the focus away, so the key has no button to act on.
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "none");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardNavigationTest, TheArrowsAlongAFocusedSliderOrScrollBarStepItsValue) {
    enum class Kind { Slider, Scrollbar };
    // The direction, range and whole-number fields are applied to sliders only; a scroll bar uses
    // just the number of steps, the start and the key.
    struct Case {
        const char* what;
        Kind kind;
        SlideDirection direction;
        float min, max;
        bool whole;
        int steps;  // a scroll bar's stops
        float start;
        KeyCode key;
        float expected;
    };
    using D = SlideDirection;
    const KeyCode right = KeyCode::RightArrow, left = KeyCode::LeftArrow, up = KeyCode::UpArrow;
    // Without whole numbers or stops, a step is a tenth of the range and lands on multiples of it:
    // 0.73 goes to 0.8 or 0.7, not 0.83 or 0.63. The range -10..30 spans 40, so 2 goes to 6. Whole
    // numbers step by 1, although a tenth of 0..50 would be 5. Five stops on 0..1 are 0.25 apart,
    // so 0.25 goes to 0.5.
    const Case cases[] = {
        {"right: a tenth of the range up", Kind::Slider, D::LeftToRight, 0, 1, false, 0, 0.5f,
         right, 0.6f},
        {"left: a tenth down", Kind::Slider, D::LeftToRight, 0, 1, false, 0, 0.5f, left, 0.4f},
        {"between stops: to the next one", Kind::Slider, D::LeftToRight, 0, 1, false, 0, 0.73f,
         right, 0.8f},
        {"between stops, down: to the one below", Kind::Slider, D::LeftToRight, 0, 1, false, 0,
         0.73f, left, 0.7f},
        {"a tenth of a wider range", Kind::Slider, D::LeftToRight, -10, 30, false, 0, 2, right, 6},
        {"whole numbers: by one", Kind::Slider, D::LeftToRight, 0, 50, true, 0, 7, right, 8},
        {"a slider filling from the right: right lowers it", Kind::Slider, D::RightToLeft, 0, 1,
         false, 0, 0.5f, right, 0.4f},
        {"a vertical slider: up raises it", Kind::Slider, D::BottomToTop, 0, 1, false, 0, 0.2f, up,
         0.3f},
        {"at its end it stays", Kind::Slider, D::LeftToRight, 0, 1, false, 0, 1, right, 1},
        {"a scroll bar with five stops", Kind::Scrollbar, D::LeftToRight, 0, 1, false, 5, 0.25f,
         right, 0.5f},
        {"a scroll bar without stops: a tenth", Kind::Scrollbar, D::LeftToRight, 0, 1, false, 0,
         0.3f, left, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = MakeCanvas();
        FocusPanel& panel = MakePanel("Panel", canvas);
        GameObject& box = Box("Widget", panel.gameObject(), {0, 0}, {600, 600});
        std::vector<float> changes;
        // Generic because sliders and scroll bars offer the same value calls without being the
        // same type here. It runs after the range and steps are set, so the start value is placed
        // in the final range.
        const auto press = [&](auto& widget) {
            widget.SetValueWithoutNotify(c.start);
            widget.onValueChanged.Add([&](float v) { changes.push_back(v); });
            // Gives the widget the focus first; without this frame the key would find nothing to
            // step.
            Frame();
            Key(c.key);
            return widget.value();
        };
        float value = 0;
        if (c.kind == Kind::Slider) {
            Slider& s = box.AddComponent<Slider>();
            s.SetDirection(c.direction);
            s.SetMinValue(c.min);
            s.SetMaxValue(c.max);
            s.SetWholeNumbers(c.whole);
            value = press(s);
        } else {
            Scrollbar& s = box.AddComponent<Scrollbar>();
            s.SetNumberOfSteps(c.steps);
            value = press(s);
        }
        EXPECT_EQ(Focused(), "Widget") << "the only widget of the panel takes the focus";
        EXPECT_FLOAT_EQ(value, c.expected);
        // Holds for the case that starts at its end. The key is handled, but listeners must not
        // hear of a value that stayed the same.
        if (c.expected == c.start) {
            EXPECT_TRUE(changes.empty()) << "no change, no notification";
        } else {
            EXPECT_THAT(changes, ElementsAre(value)) << "notified once, as a drag would";
        }
        World::Destroy(canvas);
        Frame();
    }
}

TEST_F(KeyboardNavigationTest, AnOptionsPanelIsWorkedWithSlidersAndButtonsAlike) {
    GameObject& canvas = MakeCanvas();
    FocusPanel& panel = MakePanel("Options", canvas);
    std::vector<float> music, sound;
    // Music, Back and Sound are created in this order although Back is lowest on the screen, which
    // later tells Tab's hierarchy order from screen order.
    Slider& musicSlider = MakeSlider("Music", panel.gameObject(), {0, 120}, 0.5f, music);
    Button& back = MakeButton("Back", panel.gameObject(), {0, -120});
    Slider& soundSlider = MakeSlider("Sound", panel.gameObject(), {0, 50}, 1.0f, sound);
    // The gauge shares the sound vector, so a step that wrongly reached it would spoil the sound
    // checks. It sits above Music, where the up arrow would find it if it could be operated.
    Slider& gauge = MakeSlider("Gauge", panel.gameObject(), {0, 300}, 0.5f, sound);
    gauge.SetInteractable(false);
    panel.SetDefaultSelected({&back});
    Frame();
    EXPECT_EQ(Focused(), "Back");

    // Both sliders are above Back; Sound at 50 is nearer than Music at 120.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Sound");
    // Two steps of a tenth down from 1.0, each notified separately.
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "Sound") << "left and right step the value, the focus stays";
    EXPECT_THAT(sound, ElementsAre(0.9f, 0.8f));
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Music");
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Music") << "a slider that cannot be operated is not focused";
    Key(KeyCode::RightArrow);
    EXPECT_THAT(music, ElementsAre(0.6f));

    // Enter and Space on a slider do nothing: pressed at its middle it would jump to half.
    for (KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        input.KeyDown(key);
        Frame();
        EXPECT_FALSE(musicSlider.isPressed());
        input.KeyUp(key);
        Frame();
    }
    EXPECT_THAT(music, ElementsAre(0.6f));
    EXPECT_FLOAT_EQ(musicSlider.value(), 0.6f);

    std::vector<std::string> seen;
    // Starts from Music and follows creation order, Back then Sound; going down the screen would
    // give Sound first.
    for (int i = 0; i < 3; ++i) {
        Key(KeyCode::Tab);
        seen.push_back(Focused());
    }
    EXPECT_THAT(seen, ElementsAre("Back", "Sound", "Music")) << "Tab walks sliders too";
    EXPECT_FLOAT_EQ(soundSlider.value(), 0.8f);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardNavigationTest, AHeldArrowRepeatsOnASliderInRealTime) {
    GameObject& canvas = MakeCanvas();
    FocusPanel& panel = MakePanel("Options", canvas);
    std::vector<float> music, sound;
    Slider& musicSlider = MakeSlider("Music", panel.gameObject(), {0, 120}, 0.0f, music);
    MakeSlider("Sound", panel.gameObject(), {0, 50}, 0.0f, sound);
    // Repeats must be timed by unscaled time, since scaled time does not advance at all here.
    Time::SetTimeScale(0.0f);  // paused, as under the pause menu
    Frame();
    // Stops the test at once if it fails, because the later checks all rely on Music being the
    // slider stepped.
    ASSERT_EQ(Focused(), "Music");

    // Turns seconds into frames at 60 a second, rounded: 0.3 s is 18 frames and 0.15 s is 9.
    const auto holdFor = [this](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Frame();
    };
    // The key stays down through the next checks. The press steps at once, the first repeat comes
    // at about 0.4 s, and later ones follow every 0.1 s.
    input.KeyDown(KeyCode::RightArrow);
    Frame();
    EXPECT_FLOAT_EQ(musicSlider.value(), 0.1f);
    holdFor(0.3f);
    EXPECT_FLOAT_EQ(musicSlider.value(), 0.1f) << "no repeat before the delay";
    holdFor(0.15f);  // 0.45 s held
    EXPECT_FLOAT_EQ(musicSlider.value(), 0.2f);
    holdFor(0.3f);  // 0.75 s: steps at 0.5, 0.6 and 0.7 s
    EXPECT_FLOAT_EQ(musicSlider.value(), 0.5f);

    // Moving the focus away while the arrow is still held stops the repeat there.
    input.KeyDown(KeyCode::DownArrow);
    Frame();
    input.KeyUp(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Sound");
    holdFor(1.0f);
    EXPECT_FLOAT_EQ(musicSlider.value(), 0.5f);
    EXPECT_TRUE(sound.empty()) << "the newly focused slider was not stepped";
    input.KeyUp(KeyCode::RightArrow);
    Frame();
    // One step on the press, one by 0.45 s and three more by 0.75 s; the second spent on the other
    // slider added none.
    EXPECT_EQ(music.size(), 5u);
    // The scale is set through a static call and is not part of the scene object, so it is put
    // back before leaving.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
