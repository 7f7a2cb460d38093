/*
 * Loads the saved volume into a slider and writes slider changes back to the preferences and the
 * run controller.
 */
#include "game/menus/VolumeHandler.h"

#include "engine/ui/Slider.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/state/PrefKeys.h"

namespace game {

void VolumeHandler::Awake() {
    instance = this;
}

void VolumeHandler::OnDestroy() {
    // Only the registered handler clears the reference, so a late destroy cannot drop a newer one.
    if (instance.get() == this) instance.reset();
}

void VolumeHandler::Start() {
    if (!PrefKeys::soundVolume.Exists()) PrefKeys::soundVolume.Set(1.0f);
    if (engine::Slider* slider = volumeSlider.get())
        slider->SetValueWithoutNotify(PrefKeys::soundVolume.Get());
    // The slider was set without notifying, so the controller gets its starting value here.
    ChangeVolume();
}

void VolumeHandler::ChangeVolume() {
    const engine::Slider* slider = volumeSlider.get();
    if (!slider) return;
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance())
        controller->currentSliderSoundValue = slider->value();
    PrefKeys::soundVolume.Set(slider->value());
}

}  // namespace game
