/*
 * Turns widget layouts into UI objects, each maker building on a simpler one: buttons and sliders
 * start from an image, images and texts from a group, and a group from a bare object with a rect
 * transform that Place then fills in. Place also looks after widgets that sit elsewhere in
 * portrait, registering them with one OrientationLayout on the root. It finds that root by walking
 * up the parents, so an object has to be under its canvas before it is placed.
 */
#include "game/scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/scenes/OrientationLayout.h"

namespace game {
namespace {

// A null parent makes a root object, as MakeCanvas needs. The rect transform is added here because
// Place leaves an object without one untouched.
engine::GameObject& MakeUiObject(const std::string& name, engine::Transform* parent, bool active) {
    engine::GameObject& go = engine::GameObject::Create(
        {.name = name, .parent = parent, .layer = engine::Layers::kUI, .active = active});
    go.AddComponent<engine::RectTransform>();
    return go;
}

engine::TextAnchor AnchorOf(WidgetLayout::Align align) {
    switch (align) {
        case WidgetLayout::Align::Left:
            return engine::TextAnchor::MiddleLeft;
        case WidgetLayout::Align::Right:
            return engine::TextAnchor::MiddleRight;
        case WidgetLayout::Align::Center:
            break;
    }
    // Reached for Center and for any value outside the enum, so there is always an anchor to
    // return.
    return engine::TextAnchor::MiddleCenter;
}

}  // namespace

void UiBuilder::Place(engine::GameObject& object, const WidgetLayout& layout) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->Set(layout.anchorMin, layout.anchorMax, layout.pivot, layout.position, layout.size);
    if (!layout.hasPortraitPosition) return;
    engine::GameObject& canvas = object.transform().root().gameObject();
    auto* orientation = canvas.GetComponent<OrientationLayout>();
    // Made on first need and then shared by all widgets under the same root; a canvas with no
    // portrait positions never gets one.
    if (!orientation) orientation = &canvas.AddComponent<OrientationLayout>();
    // Only the position has a portrait variant; anchors, pivot and size are the ones set above.
    // Each call adds an entry, so placing the same object twice registers it twice.
    orientation->Add(*rect, layout.position, layout.portraitPosition);
}

engine::Canvas& UiBuilder::MakeCanvas(const std::string& name, engine::Vector2 referenceResolution,
                                      int sortingOrder) {
    engine::GameObject& go = MakeUiObject(name, nullptr, true);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(referenceResolution);
    // Halfway between matching the reference width (0) and its height (1).
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::GameObject& UiBuilder::MakeGroup(const std::string& name, engine::Transform& parent,
                                         const WidgetLayout& layout, bool active) {
    engine::GameObject& go = MakeUiObject(name, &parent, active);
    Place(go, layout);
    return go;
}

engine::Image& UiBuilder::MakeImage(const std::string& name, engine::Transform& parent,
                                    const WidgetLayout& layout, bool active) {
    engine::GameObject& go = MakeGroup(name, parent, layout, active);
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(layout.color);
    image.SetOccludesScene(layout.occludesScene);
    return image;
}

engine::Text& UiBuilder::MakeText(const std::string& name, engine::Transform& parent,
                                  const WidgetLayout& layout, std::string_view text) {
    engine::GameObject& go = MakeGroup(name, parent, layout);
    auto& t = go.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(layout.fontSize);
    t.SetColor(layout.color);
    t.SetAlignment(AnchorOf(layout.align));
    // Text takes no pointer hits, so a label does not catch the click meant for the button beneath
    // it.
    t.SetRaycastTarget(false);
    return t;
}

engine::Button& UiBuilder::MakeButton(const std::string& name, engine::Transform& parent,
                                      const WidgetLayout& layout, std::string_view label) {
    engine::Image& image = MakeImage(name, parent, layout);
    image.SetSprite("rounded");
    auto& button = image.gameObject().AddComponent<engine::Button>();
    // Anchors from corner to corner with zero extra size stretch the label over the whole button.
    // Only the font size comes from the button's layout; colour and alignment are WidgetLayout's
    // defaults, so `layout.color` tints the image alone.
    WidgetLayout labelLayout;
    labelLayout.anchorMin = {0.0f, 0.0f};
    labelLayout.anchorMax = {1.0f, 1.0f};
    labelLayout.size = {0.0f, 0.0f};
    labelLayout.fontSize = layout.fontSize;
    MakeText("Label", image.transform(), labelLayout, label);
    return button;
}

engine::Slider& UiBuilder::MakeSlider(const std::string& name, engine::Transform& parent,
                                      const WidgetLayout& layout, const WidgetLayout& fill) {
    engine::Image& background = MakeImage(name, parent, layout);
    background.SetSprite("rounded");
    auto& slider = background.gameObject().AddComponent<engine::Slider>();
    engine::Image& fillImage = MakeImage("Fill", background.transform(), fill);
    fillImage.SetSprite("rounded");
    // The fill lies over the background that carries the slider, so it must let pointer hits
    // through to it.
    fillImage.SetRaycastTarget(false);
    slider.SetFillRect(fillImage.gameObject().GetComponent<engine::RectTransform>());
    return slider;
}

void UiBuilder::HideWithoutMainMenu(engine::GameObject& parent, const char* button) {
    // The scenes must be registered before the UI is built, or the button is hidden although the
    // menu exists.
    if (engine::SceneManager::IsRegistered(VX_GamePlay_Handler::kMainMenuScene)) return;
    if (engine::Transform* t = parent.transform().Find(button)) t->gameObject().SetActive(false);
}

}  // namespace game
