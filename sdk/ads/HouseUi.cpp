/*
 * Builds UI objects in layers: UiObject makes a bare one with a RectTransform, Group gives it a
 * parent and a place, Image and Text add their component to a Group, and Button puts a button and
 * a text on an Image. Geometry goes through Place, which Relayout calls again for objects recorded
 * by name when the screen turns.
 */
#include "sdk/ads/HouseUi.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {
namespace {

engine::GameObject& UiObject(const std::string& name, engine::Transform* parent, bool active) {
    engine::GameObject& go = engine::GameObject::Create(
        {.name = name, .parent = parent, .layer = engine::Layers::kUI, .active = active});
    go.AddComponent<engine::RectTransform>();
    return go;
}

}  // namespace

// Only anchors, pivot, position and size are set again; font sizes and colours stay as first made.
// Objects that are gone are skipped, and a name without a portrait place falls back to its
// ordinary one.
void HouseUi::Relayout(const Placed& placed, const HouseAdLook& look, bool portrait) {
    for (const auto& [object, name] : placed)
        if (object) Place(*object, look.Place(name, portrait));
}

bool HouseUi::Portrait() {
    // A square screen counts as landscape.
    return engine::Screen::height() > engine::Screen::width();
}

void HouseUi::Place(engine::GameObject& object, const HouseAdPlace& place) {
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->Set(place.anchorMin, place.anchorMax, place.pivot, place.position, place.size);
}

engine::Canvas& HouseUi::KeptCanvas(const std::string& name, engine::Vector2 referenceResolution,
                                    int sortingOrder) {
    // Made inactive, so the owner can fill it before switching it on.
    engine::GameObject& go = UiObject(name, nullptr, false);
    engine::SceneManager::DontDestroyOnLoad(go);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(referenceResolution);
    // An even blend of width and height; the banner layer replaces it with a single side in
    // FitScreen.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::GameObject& HouseUi::Group(const std::string& name, engine::Transform& parent,
                                   const HouseAdPlace& place) {
    engine::GameObject& go = UiObject(name, &parent, true);
    Place(go, place);
    return go;
}

engine::Image& HouseUi::Image(const std::string& name, engine::Transform& parent,
                              const HouseAdPlace& place, std::string_view sprite) {
    engine::GameObject& go = Group(name, parent, place);
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(place.color);
    image.SetSprite(sprite);
    image.SetOccludesScene(place.occludesScene);
    return image;
}

engine::Text& HouseUi::Text(const std::string& name, engine::Transform& parent,
                            const HouseAdPlace& place, std::string_view text) {
    engine::GameObject& go = Group(name, parent, place);
    auto& t = go.AddComponent<engine::Text>();
    t.SetText(text);
    t.SetFontSize(place.fontSize);
    t.SetColor(place.color);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
    t.SetRaycastTarget(false);
    // Names and taglines differ in length: a long one shrinks to fit rather than run over.
    t.SetBestFit(true);
    // The lower limit is a third of the size but at least 8: a size of 28 may shrink to 9, a size
    // of 20 only to 8.
    t.SetBestFitRange(std::max(8, place.fontSize / 3), place.fontSize);
    return t;
}

engine::Button& HouseUi::Button(const std::string& name, engine::Transform& parent,
                                const HouseAdPlace& place, std::string_view label,
                                std::string_view sprite) {
    engine::Image& image = Image(name, parent, place, sprite);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    HouseAdPlace labelPlace;
    // Anchors at opposite corners with a size of zero stretch the label over the whole button.
    labelPlace.anchorMin = {0.0f, 0.0f};
    labelPlace.anchorMax = {1.0f, 1.0f};
    labelPlace.size = {0.0f, 0.0f};
    labelPlace.fontSize = place.fontSize;
    // HouseAdCard looks this child up by its name.
    Text("Label", image.transform(), labelPlace, label);
    return button;
}

}  // namespace sdk
