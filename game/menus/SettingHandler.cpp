/*
 * Lets the music volume take effect at once, then keeps or undoes it together with the control
 * scheme. The live values sit in the music source and the vehicle settings; SaveSetting copies
 * them to the preferences, while CloseSetting copies the preferences back. Both then hide the
 * panel.
 */
#include "game/menus/SettingHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/sound/SoundManager.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

using Scheme = sdk::VehicleSettings::MobileController;

engine::AudioSource* Music() {
    SoundManager* sound = SoundManager::instance.get();
    return sound ? sound->bgmSource.get() : nullptr;
}

/// Only on-screen keys (0) and tilt (1) are chosen here.
bool Choosable(int scheme) {
    return scheme == 0 || scheme == 1;
}

}  // namespace

void SettingHandler::Awake() {
    // The first handler keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void SettingHandler::OnDestroy() {
    // A handler that does not hold the slot must not empty it for the one that does.
    if (instance.get() == this) instance.reset();
}

void SettingHandler::Start() {
    if (!PrefKeys::musicVolume.Exists()) PrefKeys::musicVolume.Set(1.0f);
    const float stored = PrefKeys::musicVolume.Get();
    if (engine::AudioSource* music = Music()) music->volume = stored;
    // The slider must hold the stored volume before ChangeVolumeMenu runs, which copies the
    // slider's value to the music.
    if (engine::Slider* slider = musicSlider.get()) slider->SetValueWithoutNotify(stored);
    ChangeVolumeMenu();
}

void SettingHandler::ChangeVolumeMenu() {
    engine::AudioSource* music = Music();
    const engine::Slider* slider = musicSlider.get();
    if (!music || !slider) return;
    music->mute = false;
    music->volume = slider->value();
}

void SettingHandler::SaveSetting() {
    PanalSwichSound();
    if (const engine::AudioSource* music = Music()) PrefKeys::musicVolume.Set(music->volume);
    if (const sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current()) {
        const int scheme = static_cast<int>(vehicle->settings.mobileController);
        // Any other scheme is not stored, so the earlier choice stays.
        if (Choosable(scheme)) PrefKeys::ControllerType.Set(scheme);
    }
    if (settingPanel) settingPanel->SetActive(false);
}

void SettingHandler::CloseSetting() {
    PanalSwichSound();
    // With 0.8 stored and the music turned down to 0.3, it goes back to 0.8; SaveSetting would
    // have stored 0.3.
    if (engine::AudioSource* music = Music()) music->volume = PrefKeys::musicVolume.Get();
    const int stored = PrefKeys::ControllerType.Get();
    if (sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current(); vehicle && Choosable(stored))
        vehicle->settings.mobileController = static_cast<Scheme>(stored);
    if (settingPanel) settingPanel->SetActive(false);
}

void SettingHandler::PanalSwichSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PanalSwitch();
}

void SettingHandler::ClickSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->Click();
}

}  // namespace game
