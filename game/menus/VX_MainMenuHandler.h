// VX_MainMenuHandler: the controller of the main menu scene. It owns the
// menu's panels and switches between them, runs the garage's showroom (one
// copy of every bike, one shown at a time on the turning stand), sells bikes
// for coins or gems and selects an owned one, shows the balances and the best
// score of each mode, stores the chosen mode and level, plays the menu's
// music and loads the gameplay scene behind a loading bar. The menu scene's
// builder wires every panel and button to it; the transitions and the level
// buttons reach it through Instance().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct Cars;

class VX_MainMenuHandler : public engine::Behaviour {
public:
    static constexpr int kGameplayScene = 3;

    /// The menu controller; when none is cached, the first one in the loaded scenes.
    static VX_MainMenuHandler* Instance();

    engine::Ref<engine::Transform> carSpawnLocation;
    /// The showroom copy of every bike, in bike-list order.
    std::vector<engine::Ref<engine::GameObject>> createdCars;
    int carIndex = 0;
    int modeIndex = 0;
    int unlockedMod1Levels = 0;
    int unlockedMod2Levels = 0;

    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> dailyRewardMenu;
    engine::Ref<engine::GameObject> spinWheelMenu;
    engine::Ref<engine::GameObject> spinWheelClaimPanel;
    engine::Ref<engine::GameObject> exitMenu;
    engine::Ref<engine::GameObject> carSelectionMenu;
    engine::Ref<engine::GameObject> modsSelectionMenu;
    engine::Ref<engine::GameObject> sceneSelectionMenu;
    engine::Ref<engine::GameObject> mainMenuFader;
    /// One per bike; child 1 is the highlight of the bike shown.
    std::vector<engine::Ref<engine::GameObject>> chooseBikeBtns;
    /// One per mode; child 0 is the highlight of the selected mode.
    std::vector<engine::Ref<engine::GameObject>> modeBtns;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Slider> loadingBar;
    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::Text> currency;
    engine::Ref<engine::GameObject> buyCarButton;
    engine::Ref<engine::GameObject> insufficientBalacePanal;
    engine::Ref<engine::GameObject> buyPanal;
    engine::Ref<engine::GameObject> successfullyPurchasePanal;
    engine::Ref<engine::GameObject> selectCarButton;
    engine::Ref<engine::GameObject> modCarPanel;
    engine::Ref<engine::Text> vehicleNameText;
    engine::Ref<engine::Text> bestScoreOneWay;
    engine::Ref<engine::Text> bestScoreTwoWay;
    engine::Ref<engine::Text> bestScoreTimeLeft;
    engine::Ref<engine::Text> bestScoreBomb;
    /// The level buttons, level 1 first.
    std::vector<engine::Ref<engine::Button>> levels;
    engine::Ref<engine::Text> cashtxt;
    engine::Ref<engine::Text> gemTxt;
    engine::Ref<engine::Text> gems;
    engine::Ref<engine::AudioSource> mainMenuSoundtrack;
    int gamePlaySceneIndex = kGameplayScene;

    // Browsing the garage.
    void PositiveCarIndex();
    void NegativeCarIndex();
    void CustomCarIndex(int currentCar);
    void SpawnCar();
    // Buying and selecting.
    void BuyCarWithCurrency();
    void BuyCarWithGems();
    /// Stores the bike shown as the one to ride, when it is owned.
    void SelectCar();
    /// Whether the bike shown is owned.
    bool ShownCarOwned() const;

    // Panels.
    void EnableMenu(engine::GameObject* activeMenu);
    void PlayBtnClicked();
    void SpinWheelClicked();
    void DailyRewardClicked();
    void SettingClicked();
    void BackFromDailyReward();
    void BackFromSetting();
    void BackSpinWheel();
    void SpinWheelRewardClaimed();
    void BackFromPLayerSelectionClicked();
    void BackFromModeSelectionClicked();
    void BackFromLevelSelectionClicked();
    void HandleExitPanel(bool status);
    /// Whether the main panel is all that is up: no other panel, popup, settings
    /// or transition over it (what a panel opening by itself waits for).
    bool MainMenuAlone() const;
    void QuitGame();
    void BestScores();

    // Mode and level.
    void SelectMode(int _modeIndex);
    void CurrentLevelNo(int levelno);

    // Scene loading.
    void SelectScene(int sceneIndex);
    void LoadGamePlayScene();

    // Links.
    void Privacy(const std::string& url);
    void MoreGames(const std::string& url);
    void RateUs();

    void PanalSwichSound();
    void ClickSound();
    void UpdatedGameCurrency();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildShowroom();
    const Cars* ShownCar() const;
    /// `price` of the bike shown off the balance `key`, and the bike owned, in one write.
    void Buy(bool withGems);
    void StartGameplayLoad(int buildIndex);

    static inline engine::Ref<VX_MainMenuHandler> _instance;
};

}  // namespace game
