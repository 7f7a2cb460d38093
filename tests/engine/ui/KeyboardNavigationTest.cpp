#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class KeyboardNavigationTest : public testing::UiTestScene {
protected:
    std::vector<std::string> clicks;  // written by the buttons' listeners

    /// A full-screen panel under `parent`, hidden until shown.
    FocusPanel& MakePanel(const char* name, GameObject& parent, bool active = true) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        go.AddComponent<RectTransform>().Stretch();
        FocusPanel& panel = go.AddComponent<FocusPanel>();
        go.SetActive(active);
        return panel;
    }
    Button& MakeButton(const char* name, GameObject& parent, Vector2 pos,
                       Vector2 size = {200, 80}) {
        Button& b = Box(name, parent, pos, size).AddComponent<Button>();
        b.onClick.Add([this, n = std::string(name)] { clicks.push_back(n); });
        return b;
    }
    /// A key down in one frame and up in the next.
    void Key(KeyCode key) {
        input.KeyDown(key);
        Frame();
        input.KeyUp(key);
        Frame();
    }
    std::string Focused() const {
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
    struct Case {
        const char* layout;
        std::vector<Place> buttons;                          // the first is the panel's default
        std::vector<std::pair<KeyCode, const char*>> steps;  // a key, and the focus after it
    };
    const Vector2 wide{200, 80};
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
        panel.SetDefaultSelected({made.front()});
        Frame();
        EXPECT_EQ(Focused(), c.buttons.front().name);
        for (const auto& [key, expected] : c.steps) {
            Key(key);
            EXPECT_EQ(Focused(), expected) << "after " << KeyCodeName(key);
        }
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
    card.SetDefaultSelected({&next, &again});

    Frame();
    EXPECT_EQ(Focused(), "none") << "no panel up: the HUD's buttons are not focused";
    EXPECT_EQ(ui.navigation().topPanel(), nullptr);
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
    next.SetInteractable(true);
    Frame();
    EXPECT_EQ(Focused(), "Next") << "the default takes the focus once it can be pressed";
    Key(KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(Focused(), "Again") << "once the player moved it, the focus stays put";
    card.gameObject().SetActive(false);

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

    Key(KeyCode::Space);
    Key(KeyCode::KeypadEnter);
    EXPECT_THAT(clicks, ElementsAre("Yes", "Yes", "Yes"));

    clicks.clear();
    input.KeyDown(KeyCode::Return);
    Frame();
    Key(KeyCode::RightArrow);  // moving away while held lets go without a click
    input.KeyUp(KeyCode::Return);
    Frame();
    EXPECT_EQ(Focused(), "No");
    EXPECT_FALSE(yes.isPressed());
    EXPECT_TRUE(clicks.empty());

    // A panel that is locked (a canvas group not interactable) offers nothing to press.
    panel.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "none");
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine
