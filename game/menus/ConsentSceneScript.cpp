/*
 * Decides at start whether to ask for consent or go on to the loading scene. Start reads the
 * stored answer; Accept and Decline store a new one, after which the first loads the next scene
 * and the second quits.
 */
#include "game/menus/ConsentSceneScript.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/state/PrefKeys.h"

namespace game {

void ConsentSceneScript::Start() {
    engine::Application::SetScreenSleepTimeout(engine::Application::kNeverSleep);
    PrefKeys::ShowAppOpen.Set(0);
    PrefKeys::ShowOnceAtStart.Set(0);
    if (PrefKeys::Consent.Get() == 0) {
        if (consentScreen) consentScreen->SetActive(true);
        return;
    }
    if (consentScreen) consentScreen->SetActive(false);
    // Consent given at an earlier launch still holds: the data collection it
    // switched on is on again for this one.
    GiveConsent();
    MoveOn();
}

void ConsentSceneScript::MoveOn() {
    engine::SceneManager::LoadScene(kLoadingScene);
    // Puts the game back at normal speed for the scene being loaded, whatever scale was in force.
    engine::Time::SetTimeScale(1.0f);
}

void ConsentSceneScript::Accept() {
    if (consentScreen) consentScreen->SetActive(false);
    PrefKeys::Consent.Set(1);
    MoveOn();
}

void ConsentSceneScript::Decline() {
    if (consentScreen) consentScreen->SetActive(false);
    // A stored 0 makes the next Start show the panel again.
    PrefKeys::Consent.Set(0);
    engine::Application::Quit();
}

void ConsentSceneScript::PrivacyPolicy() {
    engine::Application::OpenURL(privacyPolicy);
}

void ConsentSceneScript::GiveConsent() {
    engine::Application::SetDataCollectionEnabled(true);
    engine::Log::Info("Consent has been provided. The SDK is now collecting data!");
}

}  // namespace game
