// VX_GamePlay_Handler: the one controller of the gameplay scene. At creation it
// reads the stored choices (bike, mode, level) and the run counter, sets the
// volumes and starts a random soundtrack; when first active it switches the
// level scenery, spawns the chosen bike at the spawn point and counts down to
// the live run. It owns the run-wide settings the other gameplay components
// read (mode, lighting, level, started / tutorial / paused flags), raises the
// paused and resumed events, stores the best score and play count at game
// over, moves between levels, and revives the bike after a crash. Everything
// in the gameplay scene reaches it through Instance().
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/monetisation/AdsManager.h"

namespace engine {
class AudioSource;
class Canvas;
class GameObject;
class Scene;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class VX_PlayerHandler;

class VX_GamePlay_Handler : public engine::Behaviour {
public:
    enum class Mode { OneWay = 0, TwoWay = 1, TimeAttack = 2, Bomb = 3 };
    enum class DayOrNight { Day = 0, Night = 1, Rainy = 2, Snowy = 3 };

    /// Build indices of the scenes a run leaves for.
    static constexpr int kMainMenuScene = 2;
    static constexpr int kGameplayScene = 3;

    /// The start countdown: scaled seconds from a bike's spawn to the run going live.
    static constexpr float kStartCountdown = 4.0f;

    static inline engine::Event<> OnPaused;
    static inline engine::Event<> OnResumed;

    /// The cached controller; when none is cached, the one in the loaded scene.
    static VX_GamePlay_Handler* Instance();

    int selectedCarIndex = 0;
    int selectedModeIndex = 0;
    /// The level played, 1 to 10.
    int currentLevel = 0;
    float inrementedTime = 3.0f;
    engine::Ref<engine::Text> addTime_Txt;
    DayOrNight dayOrNight = DayOrNight::Day;
    Mode mode = Mode::OneWay;
    engine::Ref<engine::Canvas> gameplayCanvas;
    engine::Ref<engine::GameObject> gamePlayComponents;
    engine::Ref<engine::Transform> spawnLocation;
    engine::Ref<engine::GameObject> player;
    float minimumSpeed = 20.0f;
    bool playTutorial = false;
    bool gameStarted = false;
    bool handsActive = false;
    bool paused = false;
    int totalPlayedCount = 0;
    engine::Ref<engine::AudioSource> gameplaySoundtrack;
    engine::Ref<engine::GameObject> tutorialPanel;
    engine::Ref<engine::GameObject> ChooseControlPanel;
    engine::Ref<engine::GameObject> crashPng;
    engine::Ref<engine::GameObject> rewardedPanal;
    engine::Ref<engine::GameObject> adnotavaiPanal;
    engine::Ref<engine::GameObject> skipPanalAdsNotAvailable;
    std::vector<engine::Ref<engine::GameObject>> trafficSpawned;
    engine::Ref<engine::Slider> gamePlayMusic;
    float currentSliderSoundValue = 0.0f;
    engine::Ref<engine::GameObject> bridgeLevel;
    engine::Ref<engine::GameObject> simpleLevel;
    /// A revive advert was watched to its end and the revive is on its way: the revive
    /// countdown stops, and the game runs again when the advert's popup closes.
    bool reviveEarned = false;

    // Operations bound to buttons and called by the other gameplay components.
    void SelectControlsAndStart();
    void SetMusic();
    void Paused();
    void MainMenu();
    void RestartGame();
    void Next();
    void SkipLevel();
    void Delay_For_SkipLevel();
    void LevelUnlocked();
    void AgainLevelStart_Yes();
    /// The revive advert's reward: revives the bike unless the run has ended meanwhile.
    void AddReviveReward();
    void AgainLevelStart_NO();
    void AdnotAvailable();
    void skipAdNotAvailabler();
    void CheckLevel();
    void TrafficSoundSwitcher();
    engine::Sequence OnGameOver(float delayTime);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SpawnPlayer();
    engine::Sequence WaitForGameStart();
    engine::Sequence ReviveDelay();
    void HandlePlayerSpawned(VX_PlayerHandler* spawned);
    void HandlePlayerDied(VX_PlayerHandler* died);
    void HandleSceneLoaded(engine::Scene& scene);
    /// What holds the game still when an advert's panel closes (see AdsManager::Hold).
    AdsManager::Hold AdvertHold() const;
    bool RunEnded() const;
    static void PanelSound();

    static inline engine::Ref<VX_GamePlay_Handler> instance_;
    std::string addTimeText_;
};

}  // namespace game
