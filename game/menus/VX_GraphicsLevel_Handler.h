// VX_GraphicsLevel_Handler: one button of the settings panel's graphics choice
// (low, medium, high). Clicking it sets the engine's quality level, which the
// renderer reads for shadows, particles and draw distance, and keeps it in the
// desktop settings for the next launch; the button in use is tinted green and
// its label marked, so the choice reads without telling colours apart.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
}

namespace game {

class VX_GraphicsLevel_Handler : public engine::Behaviour {
public:
    enum class graphicsLevel { Low = 0, Medium = 1, High = 2 };

    graphicsLevel _graphicsLevel = graphicsLevel::Low;
    engine::Ref<engine::Button> button;
    engine::Color defButtonColor = engine::Color::White();

    /// The tint of the button whose level is in use.
    static constexpr engine::Color kInUseColor{0.667f, 1.0f, 0.0f, 1.0f};

    void OnClick();
    /// The label of the button in use: "» HIGH «".
    static std::string MarkedLabel(std::string_view label);

    void Awake() override;
    void Update() override;

private:
    std::string label_;  // the label as built, unmarked
    int marked_ = -1;    // whether the label shows the mark: -1 not yet known
};

}  // namespace game
