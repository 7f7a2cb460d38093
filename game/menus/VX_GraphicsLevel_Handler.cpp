#include "game/menus/VX_GraphicsLevel_Handler.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void VX_GraphicsLevel_Handler::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    if (const auto* image = gameObject().GetComponent<engine::Image>())
        defButtonColor = image->color();
}

void VX_GraphicsLevel_Handler::OnClick() {
    engine::QualitySettings::SetQualityLevel(static_cast<int>(_graphicsLevel));
}

void VX_GraphicsLevel_Handler::Update() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    image->SetColor(defButtonColor);
    if (engine::QualitySettings::GetQualityLevel() == static_cast<int>(_graphicsLevel))
        image->SetColor(kInUseColor);
}

}  // namespace game
