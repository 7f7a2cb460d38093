/*
 * Reacts to the run controller's pause and resume events and forwards the menu's button calls back
 * to that controller. The handlers and Update share three pieces of global state: the time scale,
 * the listener volume and the music source's mute and volume. The event subscriptions exist only
 * between OnEnable and OnDisable. The controller, sound manager and menu objects are checked for
 * null before use, so a scene lacking one of them skips that step.
 */
#include "game/gameplay/VX_OptionsHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

engine::AudioSource* Music() {
    SoundManager* sound = SoundManager::instance.get();
    return sound ? sound->bgmSource.get() : nullptr;
}

void PanelSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PanalSwitch();
}

}  // namespace

void VX_OptionsHandler::OnEnable() {
    VX_GamePlay_Handler::OnPaused.Add(this, &VX_OptionsHandler::HandlePaused);
    VX_GamePlay_Handler::OnResumed.Add(this, &VX_OptionsHandler::HandleResumed);
}

void VX_OptionsHandler::OnDisable() {
    VX_GamePlay_Handler::OnPaused.Remove(this, &VX_OptionsHandler::HandlePaused);
    VX_GamePlay_Handler::OnResumed.Remove(this, &VX_OptionsHandler::HandleResumed);
}

void VX_OptionsHandler::HandlePaused() {
    if (engine::AudioSource* music = Music()) {
        music->volume = 0.0f;
        music->mute = true;
    }
    engine::AudioListener::SetVolume(0.0f);
    engine::Time::SetTimeScale(0.0f);
    PanelSound();
    if (pausedMenu) pausedMenu->SetActive(true);
    if (pausedButtons) pausedButtons->SetActive(true);
}

void VX_OptionsHandler::HandleResumed() {
    engine::Time::SetTimeScale(1.0f);
    PanelSound();
    if (pausedMenu) pausedMenu->SetActive(false);
    if (pausedButtons) pausedButtons->SetActive(false);
    engine::AudioSource* music = Music();
    if (music) music->mute = false;
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // Without a controller the menu is already closed, time runs and the music is unmuted, but
    // both volumes stay at zero, because the values to restore are held by the controller.
    if (!controller) return;
    engine::AudioListener::SetVolume(controller->currentSliderSoundValue);
    if (music && controller->gamePlayMusic) music->volume = controller->gamePlayMusic->value();
}

void VX_OptionsHandler::Update() {
    // Keeps time stopped for as long as the menu is visible, even if other code sets the scale
    // back while it is open.
    if (pausedMenu && pausedMenu->activeInHierarchy() && engine::Time::timeScale() != 0.0f) {
        engine::Time::SetTimeScale(0.0f);
    }
}

void VX_OptionsHandler::ResumeGame() {
    engine::Time::SetTimeScale(0.0f);
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance()) controller->Paused();
}

void VX_OptionsHandler::RestartGame() {
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance())
        controller->RestartGame();
}

void VX_OptionsHandler::MainMenu() {
    // HandlePaused muted the music and this path does not call HandleResumed itself, so the mute
    // is lifted here.
    if (engine::AudioSource* music = Music()) music->mute = false;
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance()) controller->MainMenu();
}

void VX_OptionsHandler::OptionsMenu(bool state) {
    if (pausedButtons) pausedButtons->SetActive(!state);
}

void VX_OptionsHandler::ChangeCamera() {
    VX_CarCamera_Handler* camera = VX_CarCamera_Handler::instance.get();
    if (!camera) return;
    // Cycles through 0, 1 and 2: from 2 the next value would be 3, so it wraps to 0.
    camera->cameraSwitchCount =
        camera->cameraSwitchCount + 1 >= 3 ? 0 : camera->cameraSwitchCount + 1;
}

}  // namespace game
