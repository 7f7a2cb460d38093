/*
 * Builds the shared pieces of menu panels through UiBuilder, with places looked up by name in the
 * scene layout. MakePanel returns pointers to the parts of a hidden panel, and callers fill its
 * header, content and footer through them. MakeButton and MakePopup place widgets under a given
 * parent, and Call turns a controller method into the kind of callback that MakeButton takes.
 * Nothing is stored here between calls.
 */
#include "game/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SceneLayout.h"
#include "game/menus/AnimationManager.h"
#include "game/menus/UIAnimation.h"
#include "game/menus/VX_ButtonSoundScript.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/monetisation/BannerSafeArea.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

WidgetLayout Stretch() {
    WidgetLayout w;
    w.anchorMin = {0.0f, 0.0f};
    w.anchorMax = {1.0f, 1.0f};
    w.size = {0.0f, 0.0f};
    return w;
}

// The part stretches over the whole panel, so its children are laid out against the same area as
// the panel's own, while the animation acts on them as one group.
engine::Transform& AnimatedPart(const char* name, engine::Transform& panel,
                                UIAnimation::Kind kind) {
    engine::GameObject& part = UiBuilder::MakeGroup(name, panel, Stretch());
    part.AddComponent<UIAnimation>().kind = kind;
    return part.transform();
}

}  // namespace

MenuWidgets::Panel MenuWidgets::MakePanel(const SceneLayout& l, engine::Transform& parent,
                                          const char* name, std::string_view title) {
    Panel p;
    engine::GameObject& root = UiBuilder::MakeGroup(name, parent, Stretch(), /*active=*/false);
    root.AddComponent<AnimationManager>();
    p.root = &root;
    p.header = &AnimatedPart("Header", root.transform(), UIAnimation::Kind::FlashAndFadeTopBar);
    p.content = &UiBuilder::MakeGroup("Content", root.transform(), Stretch()).transform();
    p.footer = &AnimatedPart("Footer", root.transform(), UIAnimation::Kind::UpSlidAndFadeBottomBar);
    // The rows at the screen's edges keep out of an advert strip's band: the titled
    // panels' BACK and title row, and every footer. (The main panel, which has no
    // title row, moves its logo on its own.)
    if (!title.empty()) p.header->gameObject().AddComponent<BannerSafeArea>();
    p.footer->gameObject().AddComponent<BannerSafeArea>();
    if (!title.empty()) UiBuilder::MakeText("Title", *p.header, l.Widget("PanelTitle"), title);
    return p;
}

// A separate `place` lets buttons with different names share one layout entry. An empty `onClick`
// adds no listener, since calling an empty std::function would throw.
engine::Button& MenuWidgets::MakeButton(const SceneLayout& l, engine::Transform& parent,
                                        const char* name, const char* place, std::string_view label,
                                        std::function<void()> onClick, bool clickSound) {
    engine::Button& button =
        UiBuilder::MakeButton(name, parent, l.Widget(place ? place : name), label);
    if (clickSound) button.gameObject().AddComponent<VX_ButtonSoundScript>();
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

engine::GameObject& MenuWidgets::MakePopup(const SceneLayout& l, engine::Transform& parent,
                                           const char* name, std::string_view title,
                                           std::string_view message) {
    engine::Image& dim = UiBuilder::MakeImage(name, parent, l.Widget("PopupDim"), /*active=*/false);
    engine::Image& card = UiBuilder::MakeImage("Card", dim.transform(), l.Widget("PopupCard"));
    card.SetSprite("rounded");
    UiBuilder::MakeText("Title", card.transform(), l.Widget("PopupTitle"), title);
    if (!message.empty())
        UiBuilder::MakeText("Message", card.transform(), l.Widget("PopupText"), message);
    // The card is a child of the dim image, so activating or hiding the returned object does the
    // same for the whole popup.
    return dim.gameObject();
}

std::function<void()> MenuWidgets::Call(VX_MainMenuHandler* menu,
                                        void (VX_MainMenuHandler::*op)()) {
    // The button keeps the callback and may outlive the controller, so the callback holds a Ref
    // and looks the controller up at each call; once that gives null, a click does nothing.
    engine::Ref<VX_MainMenuHandler> held = menu;
    return [held, op] {
        if (VX_MainMenuHandler* m = held.get()) (m->*op)();
    };
}

}  // namespace game
