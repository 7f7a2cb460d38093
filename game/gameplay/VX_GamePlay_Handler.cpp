/*
 * Runs a gameplay scene from loading to leaving it. Awake reads the stored volumes, bike, mode and
 * level and starts the music; Start picks the scenery, spawns the bike and begins the countdown,
 * or first freezes time for the choice of controls. The player's spawn and death events lead to
 * the countdown and to the saving of the run's score. Rewarded adverts come back through callbacks
 * that skip the level or revive the bike, with `reviveEarned` guarding the revive until it is
 * complete. Moving to another level means storing its number and loading the scene again, so Awake
 * picks it up.
 */
#include "game/gameplay/VX_GamePlay_Handler.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/content/LevelTable.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/monetisation/AdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundtrackVolume.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

VX_GamePlay_Handler* VX_GamePlay_Handler::Instance() {
    if (!instance_) instance_ = engine::World::FindObjectOfType<VX_GamePlay_Handler>();
    return instance_.get();
}

void VX_GamePlay_Handler::PanelSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PanalSwitch();
}

void VX_GamePlay_Handler::Awake() {
    // The newest handler takes over unconditionally, unlike in Instance(), so a freshly loaded
    // scene replaces a handler still stored from the previous one.
    instance_ = this;
    engine::Time::SetTimeScale(1.0f);

    const float soundVolume = PrefKeys::soundVolume.Get();
    engine::AudioListener::SetVolume(soundVolume);
    // The pause menu restores the listener from this on resume; until the settings
    // slider writes it, it is the stored volume the run started with (left at 0 it
    // would silence the game after the first pause).
    currentSliderSoundValue = soundVolume;
    // Set without notifying, so that loading the stored value does not count as a change made by
    // the player.
    if (gamePlayMusic) gamePlayMusic->SetValueWithoutNotify(PrefKeys::musicVolume.Get());
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->bgmSource && gamePlayMusic)
        sound->bgmSource->volume = gamePlayMusic->value();

    const GameData* data = GameData::Current();
    if (data && !data->settings.gameplayClips.empty()) {
        const auto& clips = data->settings.gameplayClips;
        // The upper bound has to be exclusive for the pick to be a valid index: with three clips
        // it is 0, 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
        engine::AudioSource* source = VX_CreateAudioSourceScript::NewAudioSource(
            gameObject(), "GamePlay Soundtrack", 0.0f, 0.0f, 0.35f,
            clips[static_cast<size_t>(pick)], true, true, false);
        source->ignoreListenerPause = true;
        source->ignoreListenerVolume = true;
        // The run's music is heard at 0.35 of the music volume the player has set.
        source->gameObject().AddComponent<SoundtrackVolume>().baseVolume = 0.35f;
        gameplaySoundtrack = source;
    }

    selectedCarIndex = PrefKeys::SelectedPlayerCarIndex.Get();
    selectedModeIndex = PrefKeys::SelectedModeIndex.Get();
    totalPlayedCount = PrefKeys::TotalPlayedCount.Get();
    // No level stored yet (0) or one beyond the tables plays the nearest level.
    currentLevel = LevelTable::ValidLevel(PrefKeys::CurrentLevelNo.Get());
    // Index 0 and any value without a case of its own play one-way.
    switch (selectedModeIndex) {
        case 1:
            mode = Mode::TwoWay;
            break;
        case 2:
            mode = Mode::TimeAttack;
            break;
        case 3:
            mode = Mode::Bomb;
            break;
        default:
            mode = Mode::OneWay;
            break;
    }
    // The tutorial belongs to the first level of mode 0 and is offered until TutorialPlayed is
    // stored as 1.
    if (selectedModeIndex == 0 && currentLevel == 1 && PrefKeys::TutorialPlayed.Get() != 1)
        playTutorial = true;
}

void VX_GamePlay_Handler::OnEnable() {
    // The callback holds a Ref instead of `this`, so a question asked after the handler is gone
    // gets Hold::None.
    engine::Ref<VX_GamePlay_Handler> self = this;
    AdsManager::SetGameHold(this, [self] {
        const VX_GamePlay_Handler* me = self.get();
        return me ? me->AdvertHold() : AdsManager::Hold::None;
    });
    VX_PlayerHandler::OnPlayerSpawned.Add(this, &VX_GamePlay_Handler::HandlePlayerSpawned);
    VX_PlayerHandler::OnPlayerDied.Add(this, &VX_GamePlay_Handler::HandlePlayerDied);
    engine::SceneManager::sceneLoaded().Add(this, &VX_GamePlay_Handler::HandleSceneLoaded);
}

void VX_GamePlay_Handler::OnDisable() {
    AdsManager::ClearGameHold(this);
    VX_PlayerHandler::OnPlayerSpawned.Remove(this, &VX_GamePlay_Handler::HandlePlayerSpawned);
    VX_PlayerHandler::OnPlayerDied.Remove(this, &VX_GamePlay_Handler::HandlePlayerDied);
    engine::SceneManager::sceneLoaded().Remove(this, &VX_GamePlay_Handler::HandleSceneLoaded);
}

void VX_GamePlay_Handler::OnDestroy() {
    // When the next scene's handler has already stored itself, the old one must not clear it.
    if (instance_.get() == this) instance_.reset();
}

// Undoes a frozen clock or paused listener left over from the scene before, for example after
// leaving from the pause menu.
void VX_GamePlay_Handler::HandleSceneLoaded(engine::Scene&) {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPaused(false);
}

void VX_GamePlay_Handler::Start() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideAllBanners();
    CheckLevel();
    handsActive = true;
    SpawnPlayer();
    if (gameplayCanvas) gameplayCanvas->SetEnabled(true);
    SetObjectActive(gamePlayComponents, false);
    // The countdown starts at once for a player who has not played the tutorial yet or has already
    // chosen controls. Only someone with the tutorial behind them and no choice stored sees the
    // panel.
    if (PrefKeys::TutorialPlayed.Get() != 1 || PrefKeys::ControllerChooiceGiven.Get() == 1) {
        StartCoroutine(WaitForGameStart());
    } else {
        // The countdown waits in scaled seconds, so a time scale of 0 holds back any that is
        // already running until SelectControlsAndStart sets it to 1 again.
        engine::Time::SetTimeScale(0.0f);
        SetObjectActive(ChooseControlPanel, true);
    }
    if (addTime_Txt) {
        engine::NumberFormat::Shortest(inrementedTime, addTimeText_);
        addTimeText_ += " SECOND ADDED";
        addTime_Txt->SetText(addTimeText_);
    }
}

// Puts the chosen bike at the spawn point with its engine running but without control, which
// WaitForGameStart hands over later. If the list, the template or the spawn itself fails, `player`
// stays unset and RunEnded() reports the run as ended.
void VX_GamePlay_Handler::SpawnPlayer() {
    const GameData* data = GameData::Current();
    if (!data || data->playerCars.count() == 0) {
        engine::Log::Error("VX_GamePlay_Handler: no bike list, no bike to spawn");
        return;
    }
    // A stored bike index outside the list spawns the first bike.
    const Cars* car = data->playerCars.At(selectedCarIndex);
    // The list was found not empty above, so entry 0 exists and `car` is not null from here on.
    if (!car) car = data->playerCars.At(0);
    if (!car->playerCar) {
        engine::Log::Error("VX_GamePlay_Handler: bike " + car->vehicleName + " has no template");
        return;
    }
    const engine::Vector3 at = spawnLocation ? spawnLocation->position() : engine::Vector3(0.0f);
    const engine::Quaternion facing =
        spawnLocation ? spawnLocation->rotation() : engine::IdentityRotation();
    sdk::BikeController* bike =
        sdk::VehiclePhysics::Spawn(*car->playerCar, at, facing, /*registerAsPlayerVehicle=*/true,
                                   /*isControllable=*/false, /*isEngineRunning=*/true);
    if (!bike) return;
    engine::GameObject& spawned = bike->gameObject();
    player = spawned;
    // Drops the spawn point's rotation but keeps its position, so the bike is aligned with the
    // world axes, as is the velocity given below along z.
    spawned.transform().SetPositionAndRotation(at, engine::IdentityRotation());

    if (auto* handler = spawned.GetComponent<VX_PlayerHandler>()) {
        if (dayOrNight == DayOrNight::Day) handler->SetBikeLight("Day");
        if (dayOrNight == DayOrNight::Night) handler->SetBikeLight("Night");
    }
    if (auto* body = spawned.GetComponent<engine::Rigidbody>()) {
        // The bike is already rolling during the countdown: a `minimumSpeed` of 35 gives 35 / 1.75
        // = 20 along z.
        body->SetVelocity({0.0f, 0.0f, minimumSpeed / 1.75f});
    }
    // Rain gets the low beam as night does, though SetBikeLight is called only for day and night.
    if (dayOrNight == DayOrNight::Night || dayOrNight == DayOrNight::Rainy)
        bike->lowBeamHeadLightsOn = true;
}

// Gives control first, sets `gameStarted` in the same step, and shows the gameplay components and
// any tutorial one second later. The bike is looked up after the wait because it may have gone in
// the meantime.
engine::Sequence VX_GamePlay_Handler::WaitForGameStart() {
    co_await engine::WaitForSeconds{kStartCountdown};
    if (player) {
        if (auto* bike = player->GetComponent<sdk::BikeController>())
            sdk::VehiclePhysics::SetControl(*bike, true);
    }
    gameStarted = true;
    co_await engine::WaitForSeconds{1.0f};
    SetObjectActive(gamePlayComponents, true);
    if (playTutorial) SetObjectActive(tutorialPanel, true);
}

// Takes control away again however the bike was spawned, so that it comes only from the countdown
// started here.
void VX_GamePlay_Handler::HandlePlayerSpawned(VX_PlayerHandler* spawned) {
    gameStarted = false;
    if (spawned) {
        if (auto* bike = sdk::VehiclePhysics::FindController(spawned->gameObject())) {
            sdk::VehiclePhysics::SetControl(*bike, false);
        }
    }
    StartCoroutine(WaitForGameStart());
}

void VX_GamePlay_Handler::HandlePlayerDied(VX_PlayerHandler*) {
    gameStarted = false;
    StartCoroutine(OnGameOver(1.0f));
}

// Hides the gameplay canvas at once and saves the run after the delay. The wait is in real time,
// so the run is recorded even if the clock is stopped.
engine::Sequence VX_GamePlay_Handler::OnGameOver(float delayTime) {
    if (gameplayCanvas) gameplayCanvas->SetEnabled(false);
    co_await engine::WaitForSecondsRealtime{delayTime};
    const VX_PlayerHandler* handler = player ? player->GetComponent<VX_PlayerHandler>() : nullptr;
    // When the spawned bike is gone or has no handler, the score comes from the handler that
    // registered itself; with neither, it is 0.
    if (!handler) handler = VX_PlayerHandler::instance.get();
    // The fraction is cut off: 1234.9 is stored as 1234.
    const int runScore = handler ? static_cast<int>(handler->score) : 0;
    PrefKeys::BestScoreOfMode(static_cast<int>(mode)).Set(runScore);
    totalPlayedCount = PrefKeys::TotalPlayedCount.Credit(1);
}

// Ends the freeze set in Start. The stored choice lets later runs skip the panel.
void VX_GamePlay_Handler::SelectControlsAndStart() {
    engine::Time::SetTimeScale(1.0f);
    PrefKeys::ControllerChooiceGiven.Set(1);
    SetObjectActive(ChooseControlPanel, false);
    StartCoroutine(WaitForGameStart());
}

void VX_GamePlay_Handler::SetMusic() {
    if (!gamePlayMusic) return;
    PrefKeys::musicVolume.Set(gamePlayMusic->value());
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->bgmSource) sound->bgmSource->volume = PrefKeys::musicVolume.Get();
}

void VX_GamePlay_Handler::Paused() {
    // The flag flips before the event is raised, so listeners and AdvertHold() already see the new
    // state.
    paused = !paused;
    if (paused) {
        OnPaused.Raise();
    } else {
        OnResumed.Raise();
    }
}

void VX_GamePlay_Handler::MainMenu() {
    engine::SceneManager::LoadScene(kMainMenuScene);
}

void VX_GamePlay_Handler::RestartGame() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

// After the last level the number wraps to 1. It has to be stored before the load, since the new
// scene's Awake reads it.
void VX_GamePlay_Handler::Next() {
    // The level after the one played (which is the stored one whenever that is valid).
    PrefKeys::CurrentLevelNo.Set(currentLevel < LevelTable::kLevels ? currentLevel + 1 : 1);
    engine::SceneManager::LoadScene(kGameplayScene);
}

// Tells the adverts what is holding the game still; a pause takes precedence over a panel. A
// revive offer stops counting once its reward is earned, although it stays up a little longer,
// because ReviveDelay needs scaled time to pass before it can hide it.
AdsManager::Hold VX_GamePlay_Handler::AdvertHold() const {
    if (paused) return AdsManager::Hold::Paused;
    const bool offerUp = rewardedPanal && rewardedPanal->activeInHierarchy() && !reviveEarned;
    const bool choosing = ChooseControlPanel && ChooseControlPanel->activeInHierarchy();
    return offerUp || choosing ? AdsManager::Hold::Frozen : AdsManager::Hold::None;
}

// A missing bike or handler counts as ended, so no revive is offered for a run that has nothing to
// revive.
bool VX_GamePlay_Handler::RunEnded() const {
    const VX_PlayerHandler* handler = player ? player->GetComponent<VX_PlayerHandler>() : nullptr;
    return !handler || handler->gameOver;
}

void VX_GamePlay_Handler::SkipLevel() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->HideAllBanners();
    // The reward may come after this scene is gone (a scene load, a quit).
    engine::Ref<VX_GamePlay_Handler> self = this;
    ads->ShowRewardedAds(
        [self] {
            if (VX_GamePlay_Handler* me = self.get()) me->Delay_For_SkipLevel();
        },
        "Level Skipped Successfully", 0);
}

// Unlocking and storing both come before the load, which ends this scene.
void VX_GamePlay_Handler::Delay_For_SkipLevel() {
    LevelUnlocked();
    // Skipping the last level would store a level no table has: it wraps like Next().
    PrefKeys::CurrentLevelNo.Set(currentLevel < LevelTable::kLevels ? currentLevel + 1 : 1);
    engine::SceneManager::LoadScene(kGameplayScene);
}

// Only finishing the highest unlocked level opens another: with 4 unlocked, level 4 raises the
// count to 5, while replaying level 2 changes nothing. Both counters stop at 10, and modes other
// than 0 and 2 keep none.
void VX_GamePlay_Handler::LevelUnlocked() {
    if (selectedModeIndex == 0) {
        const int unlocked = PrefKeys::unlockedMod1Levels.Get();
        if (unlocked <= 9 && currentLevel == unlocked) PrefKeys::unlockedMod1Levels.Credit(1);
        return;
    }
    if (selectedModeIndex == 2) {
        const int unlocked = PrefKeys::unlockedMod2Levels.Get();
        if (unlocked < 10 && currentLevel == unlocked) PrefKeys::unlockedMod2Levels.Credit(1);
    }
}

void VX_GamePlay_Handler::AgainLevelStart_Yes() {
    // Only the facade clears the flag again (on every path, with or without an advert):
    // without one it would freeze the revive countdown for good.
    AdsManager* ads = AdsManager::Instance();
    if (!ads || RunEnded() || reviveEarned) return;
    // Set before the advert is requested, so that AgainLevelStart_NO already refuses to end the
    // run while the advert is on its way.
    AdsManager::doRevive = true;
    engine::Ref<VX_GamePlay_Handler> self = this;
    ads->ShowRewardedAds(
        [self] {
            if (VX_GamePlay_Handler* me = self.get()) me->AddReviveReward();
        },
        "You Revived Successfully", 0);
}

void VX_GamePlay_Handler::AddReviveReward() {
    // A run that ended before the reward came (the offer declined meanwhile) stays ended.
    if (RunEnded() || reviveEarned) return;
    // Blocks a second reward and a late refusal until ReviveDelay has finished.
    reviveEarned = true;
    StartCoroutine(ReviveDelay());
}

engine::Sequence VX_GamePlay_Handler::ReviveDelay() {
    co_await engine::WaitForSeconds{0.2f};
    engine::Time::SetTimeScale(1.0f);
    if (player) {
        // Lets physics move the bike again.
        if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
        if (auto* bike = player->GetComponent<sdk::BikeController>()) {
            // Clears the inputs so that throttle or brake held at the crash does not carry over
            // into the revived run.
            bike->throttleInput = 0.0f;
            bike->brakeInput = 0.0f;
            bike->direction = 1;
        }
    }
    if (gameplayCanvas) gameplayCanvas->gameObject().SetActive(true);
    if (VX_PlayerHandler* handler = player ? player->GetComponent<VX_PlayerHandler>() : nullptr) {
        // The results screen reads this flag as a failure, so leaving it set would make a revived
        // run that is later completed count as crashed.
        handler->isCrashedAnimPlayed = false;
        handler->ReviveTimer();
    }
    SetObjectActive(crashPng, false);
    if (VX_CarCamera_Handler* camera = VX_CarCamera_Handler::instance.get())
        camera->gameover = false;
    SetObjectActive(rewardedPanal, false);
    // Cleared last, after the offer is hidden; any earlier and AdvertHold() would take the visible
    // offer for an open one and report the game as frozen. From here on another crash can be
    // revived.
    reviveEarned = false;
}

void VX_GamePlay_Handler::AgainLevelStart_NO() {
    // Declining while the revive advert is on its way (a tap in the moment before the
    // loading panel covers the offer) or after its reward came would end a run the
    // player is paying to continue.
    if (AdsManager::doRevive || reviveEarned) return;
    if (VX_PlayerHandler* handler = player ? player->GetComponent<VX_PlayerHandler>() : nullptr) {
        // Declining ends the run through the player's own handler, without a delay.
        handler->OnGameOver(0.0f);
    }
    SetObjectActive(adnotavaiPanal, false);
    SetObjectActive(rewardedPanal, false);
}

void VX_GamePlay_Handler::AdnotAvailable() {
    PanelSound();
    SetObjectActive(adnotavaiPanal, true);
}

void VX_GamePlay_Handler::skipAdNotAvailabler() {
    PanelSound();
    SetObjectActive(skipPanalAdsNotAvailable, true);
}

// Levels 5 and 7 use the bridge scenery, the others the simple one; exactly one of the two is
// switched on.
void VX_GamePlay_Handler::CheckLevel() {
    const bool bridge = currentLevel == 5 || currentLevel == 7;
    SetObjectActive(bridgeLevel, bridge);
    SetObjectActive(simpleLevel, !bridge);
}

// Silences the traffic by hiding each vehicle's sound holder, which DisplayResults does before its
// first wait. It only switches off, despite the name, and passes over empty entries and vehicles
// without a holder.
void VX_GamePlay_Handler::TrafficSoundSwitcher() {
    for (const auto& vehicle : trafficSpawned) {
        if (!vehicle) continue;
        for (engine::Transform* child : vehicle->transform().children()) {
            // The holder is a direct child found by the name the audio factory uses, so the two
            // must share the constant.
            if (child->gameObject().name() == VX_CreateAudioSourceScript::kHolderName) {
                child->gameObject().SetActive(false);
                break;
            }
        }
    }
}

}  // namespace game
