/*
 * OnClick sets the engine's quality level and saves it, but leaves the button's look alone. Each
 * button's Update compares the engine's level with its own and restyles itself, so a change made
 * by another button or elsewhere shows as well.
 */
#include "game/menus/VX_GraphicsLevel_Handler.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/DesktopSettings.h"

namespace game {

namespace {

engine::Text* Label(engine::GameObject& go) {
    engine::Transform* child = go.transform().Find("Label");
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

std::string VX_GraphicsLevel_Handler::MarkedLabel(std::string_view label) {
    return "\u00BB " + std::string(label) + " \u00AB";
}

void VX_GraphicsLevel_Handler::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    // Colour and label are taken before Update tints or marks them; a label read later could be
    // marked twice.
    if (const auto* image = gameObject().GetComponent<engine::Image>())
        defButtonColor = image->color();
    if (const engine::Text* text = Label(gameObject())) label_ = text->text();
}

void VX_GraphicsLevel_Handler::OnClick() {
    engine::QualitySettings::SetQualityLevel(static_cast<int>(_graphicsLevel));
    // Kept for the next launch, as a desktop player expects of a graphics setting.
    if (DesktopSettings* settings = DesktopSettings::Current()) {
        // Reads the level back from the engine, so what is stored is the level really in force.
        settings->graphicsLevel = engine::QualitySettings::GetQualityLevel();
        settings->Save();
    }
}

void VX_GraphicsLevel_Handler::Update() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    const bool inUse =
        engine::QualitySettings::GetQualityLevel() == static_cast<int>(_graphicsLevel);
    image->SetColor(inUse ? kInUseColor : defButtonColor);
    // The text changes only when the level does, so a steady frame writes nothing.
    if (marked_ == static_cast<int>(inUse) || label_.empty()) return;
    // As marked_ starts at -1, the first update with a label always writes the text.
    marked_ = static_cast<int>(inUse);
    if (engine::Text* text = Label(gameObject()))
        text->SetText(inUse ? MarkedLabel(label_) : label_);
}

}  // namespace game
