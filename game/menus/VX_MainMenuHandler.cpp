/*
 * Runs the main menu: it switches between panels, shows and sells bikes, and stores the mode,
 * level and bike before loading the game. Awake builds one hidden showroom copy per listed bike,
 * and carIndex then selects both the list entry and its copy. Browsing and buying both end in
 * SpawnCar, which redraws the garage from the stored ownership. Panel buttons go mostly through
 * EnableMenu, and a load started by StartGameplayLoad is followed in Update through `async`.
 */
#include "game/menus/VX_MainMenuHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/menus/SettingHandler.h"
#include "game/menus/VX_LevelSelectionHandler.h"
#include "game/monetisation/AdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundtrackVolume.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The child's index depends on the button's layout: bike buttons keep their highlight at 1, mode
// buttons at 0.
void ShowHighlight(const engine::Ref<engine::GameObject>& button, int child, bool shown) {
    if (!button) return;
    if (engine::Transform* highlight = button->transform().GetChild(child))
        highlight->gameObject().SetActive(shown);
}

const VX_PlayerCars* BikeList() {
    const GameData* data = GameData::Current();
    return data ? &data->playerCars : nullptr;
}

}  // namespace

// Searches the world when no handler is registered, so it also works before Awake has run; the
// result is null when there is none.
VX_MainMenuHandler* VX_MainMenuHandler::Instance() {
    if (!_instance) _instance = engine::World::FindObjectOfType<VX_MainMenuHandler>();
    return _instance.get();
}

void VX_MainMenuHandler::Awake() {
    _instance = this;
    // The scene before may have left time stopped, so it is set running again first.
    engine::Time::SetTimeScale(1.0f);
    // A run left from its pause menu leaves the listener silenced: the menu's clicks
    // are heard at the stored sound volume again.
    engine::AudioListener::SetVolume(PrefKeys::soundVolume.Exists() ? PrefKeys::soundVolume.Get()
                                                                    : 1.0f);
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->HideRectBanner();
        ads->ShowSimpleBannerAds();
    }

    carIndex = PrefKeys::SelectedPlayerCarIndex.Get();
    // A stored bike outside the list shows the first bike.
    const VX_PlayerCars* bikes = BikeList();
    if (!bikes || !bikes->At(carIndex)) carIndex = 0;

    // Levels are numbered from 1, so a counter of 0 would show even the first one as locked.
    if (PrefKeys::unlockedMod1Levels.Get() == 0 || PrefKeys::unlockedMod2Levels.Get() == 0) {
        PrefKeys::unlockedMod1Levels.Set(1);
        PrefKeys::unlockedMod2Levels.Set(1);
    }
    unlockedMod1Levels = PrefKeys::unlockedMod1Levels.Get();
    unlockedMod2Levels = PrefKeys::unlockedMod2Levels.Get();

    // SpawnCar looks the shown bike up in createdCars, so the copies have to be built first.
    BuildShowroom();
    SpawnCar();

    const GameData* data = GameData::Current();
    if (data && !data->settings.mainMenuClips.empty()) {
        const auto& clips = data->settings.mainMenuClips;
        // The pick is used as an index, so the range ends at the number of clips: three clips give
        // 0, 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
        engine::AudioSource* source = VX_CreateAudioSourceScript::NewAudioSource(
            gameObject(), "Main Menu Soundtrack", 0.0f, 0.0f, 1.0f,
            clips[static_cast<size_t>(pick)], true, true, false);
        source->ignoreListenerPause = true;
        source->ignoreListenerVolume = true;
        source->gameObject().AddComponent<SoundtrackVolume>().baseVolume = 1.0f;
        mainMenuSoundtrack = source;
    }
}

void VX_MainMenuHandler::OnDestroy() {
    // Only the registered handler clears the reference, so an old menu going away does not
    // unregister a newer one.
    if (_instance.get() == this) _instance.reset();
}

void VX_MainMenuHandler::BuildShowroom() {
    const VX_PlayerCars* bikes = BikeList();
    createdCars.clear();
    if (!bikes) return;
    // One slot per list entry, filled or not: an entry without a prefab, or whose spawn fails,
    // leaves its slot empty, so later bikes keep the index they have in the list.
    createdCars.resize(static_cast<size_t>(bikes->count()));
    engine::Transform* stand = carSpawnLocation.get();
    const engine::Vector3 at = stand ? stand->position() : engine::Vector3(0.0f);
    const engine::Quaternion facing = stand ? stand->rotation() : engine::IdentityRotation();
    for (int i = 0; i < bikes->count(); ++i) {
        const Cars& car = bikes->cars[static_cast<size_t>(i)];
        if (!car.playerCar) continue;
        sdk::BikeController* bike = sdk::VehiclePhysics::Spawn(
            *car.playerCar, at, facing, /*registerAsPlayerVehicle=*/false,
            /*isControllable=*/false, /*isEngineRunning=*/false);
        if (!bike) continue;
        engine::GameObject& copy = bike->gameObject();
        // The stand holds the bike: it turns with it and does not fall.
        if (auto* body = copy.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
        // The copy was spawned at the stand's pose, so keeping its world position leaves it in
        // place when it becomes a child.
        if (stand) copy.transform().SetParent(stand, /*worldPositionStays=*/true);
        bike->lowBeamHeadLightsOn = true;
        createdCars[static_cast<size_t>(i)] = copy;
        // Copies wait hidden until SpawnCar shows one.
        copy.SetActive(false);
        if (auto* player = copy.GetComponent<VX_PlayerHandler>()) player->SetAnimatedBike();
    }
}

// Null when there is no game data or carIndex lies outside the list, so callers check it first.
const Cars* VX_MainMenuHandler::ShownCar() const {
    const VX_PlayerCars* bikes = BikeList();
    return bikes ? bikes->At(carIndex) : nullptr;
}

bool VX_MainMenuHandler::ShownCarOwned() const {
    const Cars* car = ShownCar();
    const size_t i = static_cast<size_t>(carIndex);
    if (!car || i >= createdCars.size() || !createdCars[i]) return false;
    // Ownership is stored under the copy's object name, the same key that Buy and SpawnCar write;
    // renaming a bike's object would lose the purchase.
    return PrefKeys::Owned.GetInt(createdCars[i]->name()) == 1;
}

// Redraws the garage for carIndex: price and buttons, highlight, the bike on the stand and its
// name. With an index outside the list it returns before changing anything.
void VX_MainMenuHandler::SpawnCar() {
    const Cars* car = ShownCar();
    const size_t shown = static_cast<size_t>(carIndex);
    if (!car || shown >= createdCars.size()) return;
    const engine::GameObject* copy = createdCars[shown].get();
    // A free or unlocked bike becomes owned the first time it is shown. This has to come before
    // the ownership check below, or it would be offered for sale on that first showing.
    if (copy && (car->price <= 0 || car->unlocked)) PrefKeys::Owned.SetInt(copy->name(), 1);

    if (ShownCarOwned()) {
        if (cashtxt) cashtxt->SetText("0");
        if (gemTxt) gemTxt->SetText("0");
        SetActive(buyCarButton, false);
        SetActive(selectCarButton, true);
        SetActive(modCarPanel, true);
    } else {
        SetActive(selectCarButton, false);
        SetActive(buyCarButton, true);
        SetActive(modCarPanel, false);
        if (cashtxt) cashtxt->SetNumber(car->price, "F0");
        if (gemTxt) gemTxt->SetNumber(car->priceInGems, "F0");
    }

    engine::Transform* stand = carSpawnLocation.get();
    // Whichever copy is showing, even the one about to be shown again, is hidden and put back on
    // the stand's pose.
    for (const auto& held : createdCars) {
        engine::GameObject* other = held.get();
        if (!other || !other->activeInHierarchy()) continue;
        other->SetActive(false);
        if (stand) other->transform().SetPositionAndRotation(stand->position(), stand->rotation());
    }
    // Only the bike on the stand is highlighted, however it was reached.
    for (size_t i = 0; i < chooseBikeBtns.size(); ++i)
        ShowHighlight(chooseBikeBtns[i], 1, i == shown);
    // An empty slot leaves the stand bare, while the price and the name are still shown.
    if (engine::GameObject* c = createdCars[shown].get()) c->SetActive(true);
    // The garage names the bike as players know it; its object keeps the name its
    // stored keys are formed from.
    if (vehicleNameText)
        vehicleNameText->SetText(car->displayName.empty() ? car->vehicleName : car->displayName);
}

void VX_MainMenuHandler::PositiveCarIndex() {
    const int count = static_cast<int>(createdCars.size());
    if (count == 0) return;
    // Wraps round at the end: with five bikes, index 4 goes to 0. Browsing does not touch the
    // stored choice; SelectCar does that.
    carIndex = carIndex + 1 >= count ? 0 : carIndex + 1;
    SpawnCar();
}

void VX_MainMenuHandler::NegativeCarIndex() {
    const int count = static_cast<int>(createdCars.size());
    if (count == 0) return;
    // With five bikes, index 0 goes back to 4.
    carIndex = carIndex - 1 < 0 ? count - 1 : carIndex - 1;
    SpawnCar();
}

void VX_MainMenuHandler::CustomCarIndex(int currentCar) {
    carIndex = currentCar;
    // SpawnCar returns early for an index outside the list, so the highlights are cleared here to
    // leave none on in that case.
    for (const auto& button : chooseBikeBtns)
        ShowHighlight(button, 1, false);
    SpawnCar();
}

// Both ways of paying share this path and differ only in the balance key and the price. It needs a
// copy in the slot, because the copy's name forms the ownership key.
void VX_MainMenuHandler::Buy(bool withGems) {
    const Cars* car = ShownCar();
    const size_t shown = static_cast<size_t>(carIndex);
    if (!car || shown >= createdCars.size() || !createdCars[shown]) return;
    const IntPref& balanceKey = withGems ? PrefKeys::Gems : PrefKeys::Currency;
    const int price = withGems ? car->priceInGems : car->price;
    // A balance equal to the price is enough: 3200 buys a bike at 3200 and leaves 0, while 3199
    // opens the insufficient balance panel.
    if (balanceKey.Get() < price) {
        SetActive(insufficientBalacePanal, true);
        SetActive(buyPanal, false);
        return;
    }
    // The price and the bike go together: a crash between two writes would take
    // the money and give no bike.
    engine::PreferenceBatch purchase;
    // The price is widened before its sign is turned, so the negation cannot overflow an int.
    balanceKey.Credit(purchase, -static_cast<int64_t>(price));
    purchase.SetInt(PrefKeys::Owned.For(createdCars[shown]->name()), 1);
    // When the commit fails the buy panel stays open and no success is shown.
    if (!engine::Prefs::Commit(purchase)) return;
    SetActive(successfullyPurchasePanal, true);
    SetActive(buyPanal, false);
    // Reads the ownership again, so the buy button gives way to the select button at once.
    SpawnCar();
}

void VX_MainMenuHandler::BuyCarWithCurrency() {
    Buy(/*withGems=*/false);
}

void VX_MainMenuHandler::BuyCarWithGems() {
    Buy(/*withGems=*/true);
}

// While an unowned bike is on show, the earlier stored choice stays as it is.
void VX_MainMenuHandler::SelectCar() {
    // Only a bike the player owns can be the one to ride.
    if (ShownCarOwned()) PrefKeys::SelectedPlayerCarIndex.Set(carIndex);
}

// The balances are read every frame, so a purchase or reward shows without anyone telling the
// menu. The loading bar moves only once StartGameplayLoad has set `async`.
void VX_MainMenuHandler::Update() {
    UpdatedGameCurrency();
    if (async && !async->isDone && loadingBar) loadingBar->SetValue(async->progress);
}

void VX_MainMenuHandler::UpdatedGameCurrency() {
    if (currency) currency->SetNumber(PrefKeys::Currency.Get(), "F0");
    if (gems) gems->SetNumber(PrefKeys::Gems.Get(), "F0");
}

void VX_MainMenuHandler::BestScores() {
    struct Caption {
        engine::Ref<engine::Text> VX_MainMenuHandler::*text;
        const IntPref& key;
    };
    // Each row pairs a text member with its score key, and `this->*c.text` picks that member out
    // of this menu, so a missing text is just skipped.
    const Caption captions[] = {
        {&VX_MainMenuHandler::bestScoreOneWay, PrefKeys::bestScoreOneWay},
        {&VX_MainMenuHandler::bestScoreTwoWay, PrefKeys::bestScoreTwoWay},
        {&VX_MainMenuHandler::bestScoreTimeLeft, PrefKeys::bestScoreTimeAttack},
        {&VX_MainMenuHandler::bestScoreBomb, PrefKeys::bestScoreBomb}};
    for (const Caption& c : captions) {
        if (engine::Text* t = (this->*c.text).get())
            t->SetText("BEST SCORE\n" + std::to_string(c.key.Get()));
    }
}

// Hides every panel in the list before showing the one asked for, so two of them are not left up
// together; null leaves them all hidden. The settings panel is not in the list, and opening the
// mode panel also refreshes the best scores.
void VX_MainMenuHandler::EnableMenu(engine::GameObject* activeMenu) {
    for (const engine::Ref<engine::GameObject>* panel :
         {&mainMenu, &mainMenuFader, &dailyRewardMenu, &spinWheelMenu, &spinWheelClaimPanel,
          &exitMenu, &carSelectionMenu, &modsSelectionMenu, &sceneSelectionMenu, &loadingScreen})
        SetActive(*panel, false);
    if (activeMenu) activeMenu->SetActive(true);
    if (activeMenu && activeMenu == modsSelectionMenu.get()) BestScores();
}

// Besides the play button, the fader's PerformFuncition comes through here to open the garage.
void VX_MainMenuHandler::PlayBtnClicked() {
    PanalSwichSound();
    EnableMenu(carSelectionMenu.get());
}
void VX_MainMenuHandler::SpinWheelClicked() {
    PanalSwichSound();
    EnableMenu(spinWheelMenu.get());
}
void VX_MainMenuHandler::DailyRewardClicked() {
    PanalSwichSound();
    EnableMenu(dailyRewardMenu.get());
}
void VX_MainMenuHandler::SettingClicked() {
    PanalSwichSound();
    // The settings open on top of whatever is showing, so EnableMenu is not used here.
    SettingHandler* settings = SettingHandler::instance.get();
    if (settings && settings->settingPanel) settings->settingPanel->SetActive(true);
}
void VX_MainMenuHandler::BackFromDailyReward() {
    PanalSwichSound();
    EnableMenu(mainMenu.get());
}
void VX_MainMenuHandler::BackFromSetting() {
    PanalSwichSound();
    EnableMenu(mainMenu.get());
}
void VX_MainMenuHandler::BackSpinWheel() {
    PanalSwichSound();
    EnableMenu(mainMenu.get());
}
void VX_MainMenuHandler::SpinWheelRewardClaimed() {
    PanalSwichSound();
    EnableMenu(mainMenu.get());
}
void VX_MainMenuHandler::BackFromPLayerSelectionClicked() {
    PanalSwichSound();
    EnableMenu(mainMenu.get());
}
void VX_MainMenuHandler::BackFromModeSelectionClicked() {
    PanalSwichSound();
    EnableMenu(carSelectionMenu.get());
}
void VX_MainMenuHandler::BackFromLevelSelectionClicked() {
    PanalSwichSound();
    EnableMenu(modsSelectionMenu.get());
}

// Swaps just the main and exit panels: true asks whether to quit, false returns to the menu.
void VX_MainMenuHandler::HandleExitPanel(bool status) {
    ClickSound();
    SetActive(mainMenu, !status);
    SetActive(exitMenu, status);
}

// True only while the main panel is up and none of the others is, the settings panel included. The
// fader counts too, so the answer stays false until its wipe has ended. A panel under an inactive
// parent counts as closed.
bool VX_MainMenuHandler::MainMenuAlone() const {
    const auto up = [](const engine::Ref<engine::GameObject>& panel) {
        return panel && panel->activeInHierarchy();
    };
    if (!up(mainMenu)) return false;
    for (const engine::Ref<engine::GameObject>* panel :
         {&mainMenuFader, &dailyRewardMenu, &spinWheelMenu, &spinWheelClaimPanel, &exitMenu,
          &carSelectionMenu, &modsSelectionMenu, &sceneSelectionMenu, &loadingScreen})
        if (up(*panel)) return false;
    const SettingHandler* settings = SettingHandler::instance.get();
    return !(settings && up(settings->settingPanel));
}

void VX_MainMenuHandler::QuitGame() {
    ClickSound();
    engine::Application::Quit();
}

void VX_MainMenuHandler::SelectMode(int _modeIndex) {
    // The level buttons read this key when they are enabled, so the mode has to be stored before
    // the level panel opens.
    PrefKeys::SelectedModeIndex.Set(_modeIndex);
    modeIndex = PrefKeys::SelectedModeIndex.Get();
    for (const auto& button : modeBtns)
        ShowHighlight(button, 0, false);
    // An index without a button is still stored but highlights nothing.
    if (_modeIndex >= 0 && static_cast<size_t>(_modeIndex) < modeBtns.size())
        ShowHighlight(modeBtns[static_cast<size_t>(_modeIndex)], 0, true);
}

void VX_MainMenuHandler::CurrentLevelNo(int levelno) {
    PrefKeys::CurrentLevelNo.Set(levelno);
    for (const auto& button : levels) {
        if (!button) continue;
        if (auto* level = button->GetComponent<VX_LevelSelectionHandler>()) {
            // Takes the play marker off every button first, so that only the picked level can
            // carry it afterwards.
            SetActive(level->unlock, false);
            SetActive(level->completed, true);
        }
    }
    // Levels count from 1 and the button list from 0, so level 3 is the button at index 2.
    const int at = levelno - 1;
    if (at < 0 || static_cast<size_t>(at) >= levels.size() || !levels[static_cast<size_t>(at)])
        return;
    // SelectLevel checks the unlock counter itself, so a locked level gets no play marker.
    if (auto* level = levels[static_cast<size_t>(at)]->GetComponent<VX_LevelSelectionHandler>())
        level->SelectLevel();
}

// The bike is stored before the load is started, so the choice is in place for the next scene. If
// the bike on show is not owned, the game starts with the one stored earlier.
void VX_MainMenuHandler::StartGameplayLoad(int buildIndex) {
    SelectCar();
    EnableMenu(loadingScreen.get());
    async = engine::SceneManager::LoadSceneAsync(buildIndex);
}

void VX_MainMenuHandler::SelectScene(int) {
    // The argument is ignored: every choice leads to kGameplayScene, which is also remembered so
    // that LoadGamePlayScene loads the same scene.
    gamePlaySceneIndex = kGameplayScene;
    StartGameplayLoad(kGameplayScene);
}

void VX_MainMenuHandler::LoadGamePlayScene() {
    StartGameplayLoad(gamePlaySceneIndex);
}

void VX_MainMenuHandler::Privacy(const std::string& url) {
    engine::Application::OpenURL(url);
}

void VX_MainMenuHandler::MoreGames(const std::string& url) {
    engine::Application::OpenURL(url);
}

void VX_MainMenuHandler::RateUs() {
    const GameData* data = GameData::Current();
    if (data) engine::Application::OpenURL(data->menus.links.RateUsUrl());
}

// Without a sound manager the panels still switch, only silently; ClickSound works the same way.
void VX_MainMenuHandler::PanalSwichSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PanalSwitch();
}

void VX_MainMenuHandler::ClickSound() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->Click();
}

}  // namespace game
