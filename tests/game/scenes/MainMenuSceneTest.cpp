// The main menu as the game builds it: a fresh install's menu, browsing the
// garage, buying with coins and gems (and a purchase the store cannot finish),
// selecting, the best scores, the mode and level panels, the pager, the links
// and the music sliders.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/menus/VX_LevelSelectionHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/menus/swipe.h"
#include "game/scenes/MainMenuScene.h"
#include "game/sound/SoundManager.h"
#include "game/state/PrefKeys.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

// The tests act on the hosted menu in two ways, by clicking controls by path and by calling the
// handler's methods directly, and check the outcome in the stored prefs and in which objects are
// switched on. Launch has to come first, since it builds the host and finds the handler that the
// other helpers use. Changes that take time, such as panels opening or pages gliding, show only
// after frames have been run.
class MainMenuSceneTest : public HostedSceneTest {
protected:
    void Launch(std::initializer_list<std::pair<const char*, int>> prefs) {
        // The prefs go in before the scene starts, because the menu reads them while starting. If
        // the host cannot be made, the macro leaves Launch here instead of going on to use it.
        ASSERT_NO_FATAL_FAILURE(MakeHost(prefs));
        host_->Start(MainMenuScene::kBuildIndex);
        // Gives the scene its first frames, so the handler is there to be looked up.
        rt().RunFrames(2);
        menu_ = VX_MainMenuHandler::Instance();
        ASSERT_NE(menu_, nullptr);
    }
    // A missing object or text component gives a message with the path in it. The comparison in
    // the test then fails and shows which path was wrong, where a null pointer would end the whole
    // run.
    std::string TextAt(const char* path) {
        engine::GameObject* go = engine::UISystem::FindByPath(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    // The result tells whether the click was made, so tests wrap it in ASSERT_TRUE and stop at the
    // first control that could not be clicked.
    bool Click(const std::string& path) { return host_->ui().ClickPath(path); }
    /// Shown by its own switch (its panel may be closed).
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    /// The showroom copies that are up.
    int BikesShown() {
        int n = 0;
        for (const auto& copy : menu_->createdCars)
            n += Shown(copy) ? 1 : 0;
        return n;
    }
    // Belongs to the scene, not to the test: null until Launch has found it, and valid only while
    // the menu scene is loaded.
    VX_MainMenuHandler* menu_ = nullptr;
};

TEST_F(MainMenuSceneTest, AFreshInstallShowsEmptyBalancesLevelOneAndTheFirstBike) {
    Launch({{"SelectedPlayerCarIndex", 99}});
    // The test stores neither of these, yet both read 1: the first level of each of the two modes
    // is open from the start.
    EXPECT_EQ(PrefKeys::unlockedMod1Levels.Get(), 1);
    EXPECT_EQ(PrefKeys::unlockedMod2Levels.Get(), 1);
    EXPECT_EQ(TextAt("Overlay/Coins"), "0");
    EXPECT_EQ(TextAt("Overlay/Gems"), "0");
    EXPECT_EQ(menu_->carIndex, 0);  // a stored bike outside the list shows the first
    EXPECT_EQ(BikesShown(), 1);
    EXPECT_TRUE(Shown(menu_->createdCars[0]));
    // There is a showroom copy for each bike in the data, created up front; browsing only switches
    // copies on and off.
    EXPECT_EQ(menu_->createdCars.size(), host_->data().playerCars.cars.size());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The free first bike is owned as soon as it is shown, its prices read 0.
    EXPECT_EQ(PrefKeys::Owned.GetInt(menu_->createdCars[0]->name()), 1);
    EXPECT_EQ(TextAt("Menu/Garage/Footer/PriceCoins"), "0");
    ASSERT_TRUE(menu_->mainMenuSoundtrack);
    EXPECT_TRUE(menu_->mainMenuSoundtrack->isPlaying());
    EXPECT_TRUE(menu_->mainMenuSoundtrack->ignoreListenerVolume);
}

TEST_F(MainMenuSceneTest, APanelLeftBeforeItsOpeningEndsStaysClosed) {
    Launch({});
    const engine::Ref<engine::GameObject> main = engine::UISystem::FindByPath("Menu/Main");
    const engine::Ref<engine::GameObject> garage = engine::UISystem::FindByPath("Menu/Garage");
    ASSERT_TRUE(main && garage);
    // PLAY at once, then back at once: each panel's pending open or close is
    // superseded, so exactly the panel asked for last is up once the delays are over.
    ASSERT_TRUE(Click("Menu/Main/Content/Play"));
    // After one frame the garage is already up, but the main panel is expected to be gone only
    // once the delays are over.
    rt().RunFrames(1);
    EXPECT_TRUE(Shown(garage));
    rt().RunFrames(120);
    EXPECT_FALSE(Shown(main));
    EXPECT_TRUE(Shown(garage));
    // The same race the other way round: going back plans to close the garage and open the main
    // panel, and PLAY follows a frame later. If the planned changes were not dropped, they would
    // still run within the 120 frames and leave the wrong panel up.
    menu_->BackFromPLayerSelectionClicked();
    rt().RunFrames(1);
    menu_->PlayBtnClicked();
    rt().RunFrames(120);
    EXPECT_FALSE(Shown(main));
    EXPECT_TRUE(Shown(garage));
}

TEST_F(MainMenuSceneTest, TheArrowsWrapAroundAndExactlyOneBikeStands) {
    Launch({});
    // Bikes are numbered from 0, so the last is the count less one. Previous from 0 has to land
    // there, and Next from there has to return to 0.
    const int last = static_cast<int>(menu_->createdCars.size()) - 1;
    ASSERT_TRUE(Click("Menu/Main/Content/Play"));
    rt().RunFrames(30);
    ASSERT_TRUE(Click("Menu/Garage/Content/Previous"));
    EXPECT_EQ(menu_->carIndex, last);
    EXPECT_EQ(BikesShown(), 1);
    EXPECT_TRUE(Shown(menu_->createdCars[static_cast<size_t>(last)]));
    ASSERT_TRUE(Click("Menu/Garage/Content/Next"));
    EXPECT_EQ(menu_->carIndex, 0);
    ASSERT_TRUE(Click("Menu/Garage/Content/Next"));
    EXPECT_EQ(menu_->carIndex, 1);
    EXPECT_EQ(BikesShown(), 1);
    int highlighted = 0;  // only the bike on the stand, however it was reached
    // The second child of each button is its highlight. Counting over all the buttons also catches
    // one left on from a bike shown earlier.
    for (const auto& button : menu_->chooseBikeBtns)
        highlighted += button->transform().GetChild(1)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(TextAt("Menu/Garage/Header/BikeName"), host_->data().playerCars.cars[1].displayName);
    // A bike not owned offers BUY and its prices; it cannot be selected.
    EXPECT_TRUE(Shown(menu_->buyCarButton));
    EXPECT_FALSE(Shown(menu_->selectCarButton));
    EXPECT_FALSE(Shown(menu_->modCarPanel));
    EXPECT_EQ(TextAt("Menu/Garage/Footer/PriceCoins"),
              std::to_string(host_->data().playerCars.cars[1].price));
    // Called directly, since the button is hidden. The handler has to refuse a bike that is not
    // owned by itself, without relying on the button, and must store nothing.
    menu_->SelectCar();
    EXPECT_FALSE(PrefKeys::SelectedPlayerCarIndex.Exists());
    // The stand turns the bike on it.
    const engine::Quaternion before = menu_->createdCars[1]->transform().rotation();
    rt().RunFrames(30);
    // The length of the difference between the two rotations is 0 for a bike that has not moved,
    // so anything above the small threshold means it turned.
    EXPECT_GT(glm::length(menu_->createdCars[1]->transform().rotation() - before), 0.01f);
}

TEST_F(MainMenuSceneTest, BuyingTakesExactlyThePriceFromOneBalanceAndOwnsTheBike) {
    Launch({});
    // Prices are taken from the game's own data, so the test still holds when a price is changed.
    const Cars& second = host_->data().playerCars.cars[1];
    const Cars& third = host_->data().playerCars.cars[2];
    PrefKeys::Currency.Set(second.price - 1);
    PrefKeys::Gems.Set(third.priceInGems);
    menu_->CustomCarIndex(1);
    menu_->BuyCarWithCurrency();  // one coin short
    EXPECT_TRUE(Shown(menu_->insufficientBalacePanal));
    // A refused purchase takes nothing, not even a part of the price.
    EXPECT_EQ(PrefKeys::Currency.Get(), second.price - 1);
    EXPECT_FALSE(PrefKeys::Owned.Exists(menu_->createdCars[1]->name()));

    PrefKeys::Currency.Set(second.price);
    menu_->BuyCarWithCurrency();  // exactly the price
    EXPECT_EQ(PrefKeys::Currency.Get(), 0);
    EXPECT_EQ(PrefKeys::Gems.Get(), third.priceInGems);
    EXPECT_EQ(PrefKeys::Owned.GetInt(menu_->createdCars[1]->name()), 1);
    EXPECT_TRUE(Shown(menu_->successfullyPurchasePanal));
    EXPECT_TRUE(Shown(menu_->selectCarButton));
    menu_->SelectCar();
    EXPECT_EQ(PrefKeys::SelectedPlayerCarIndex.Get(), 1);

    // The earlier purchase left 0 coins. Seven are put in so that a purchase with gems that also
    // touched the coins would show.
    PrefKeys::Currency.Set(7);
    menu_->CustomCarIndex(2);
    menu_->BuyCarWithGems();
    EXPECT_EQ(PrefKeys::Gems.Get(), 0);
    EXPECT_EQ(PrefKeys::Currency.Get(), 7);  // gems leave the coins alone
    EXPECT_EQ(PrefKeys::Owned.GetInt(menu_->createdCars[2]->name()), 1);
}

TEST_F(MainMenuSceneTest, APurchaseTheStoreCannotFinishTakesNoMoney) {
    Launch({});
    const Cars& second = host_->data().playerCars.cars[1];
    PrefKeys::Currency.Set(second.price);
    // The key under which the store keeps the ownership of this bike; the trigger below has to
    // match it exactly.
    const std::string owned = PrefKeys::Owned.For(menu_->createdCars[1]->name());
    sqlite3* other = nullptr;
    // A second connection to the same database file. A trigger belongs to the database and not to
    // the connection, so it also acts on what the game writes.
    ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // Fails only the insert of this bike's ownership and lets the balance be written. If the two
    // were stored separately, the coins would be gone and the bike missing. ABORT undoes just the
    // failing statement, so the store itself has to take back the rest of the purchase.
    const std::string trigger =
        "CREATE TRIGGER fail_owned BEFORE INSERT ON prefs WHEN NEW.key = '" + owned +
        "' BEGIN SELECT RAISE(ABORT, 'disk gone'); END";
    ASSERT_EQ(sqlite3_exec(other, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the purchase, so this connection cannot hold a lock that makes the game's
    // writes fail for another reason.
    sqlite3_close(other);

    menu_->CustomCarIndex(1);
    menu_->BuyCarWithCurrency();
    // The full price is still there and no ownership key exists, so the purchase can be tried
    // again.
    EXPECT_EQ(PrefKeys::Currency.Get(), second.price);
    EXPECT_FALSE(PrefKeys::Owned.Exists(menu_->createdCars[1]->name()));
    EXPECT_FALSE(Shown(menu_->successfullyPurchasePanal));
}

TEST_F(MainMenuSceneTest, TheModePanelRefreshesTheBestScoresAndOtherPanelsDoNot) {
    Launch({{"bestScoreOneWay", 120}, {"bestScoreTimeAttack", 7}});
    // Set after the menu has started, unlike the two scores above, so the label still shows the
    // old 0 until something refreshes it.
    PrefKeys::bestScoreBomb.Set(33);
    // Opening the garage must leave the labels as they are; the refresh belongs to the mode panel
    // alone.
    menu_->EnableMenu(menu_->carSelectionMenu.get());
    EXPECT_EQ(TextAt("Menu/Modes/Content/Bomb/BestScore"), "BEST SCORE\n0");
    menu_->EnableMenu(menu_->modsSelectionMenu.get());
    EXPECT_EQ(TextAt("Menu/Modes/Content/OneWay/BestScore"), "BEST SCORE\n120");
    EXPECT_EQ(TextAt("Menu/Modes/Content/TimeAttack/BestScore"), "BEST SCORE\n7");
    EXPECT_EQ(TextAt("Menu/Modes/Content/Bomb/BestScore"), "BEST SCORE\n33");
    EXPECT_EQ(TextAt("Menu/Modes/Content/TwoWay/BestScore"), "BEST SCORE\n0");
}

TEST_F(MainMenuSceneTest, TheLevelButtonsShowProgressAndALevelChoiceMovesThePlayMarker) {
    Launch({{"unlockedMod1Levels", 3}, {"unlockedMod2Levels", 1}});
    menu_->EnableMenu(menu_->modsSelectionMenu.get());
    ASSERT_TRUE(Click("Menu/Modes/Content/OneWay"));
    EXPECT_EQ(PrefKeys::SelectedModeIndex.Get(), 0);
    ASSERT_TRUE(Shown(menu_->sceneSelectionMenu));
    // Choosing a mode also picks its highest open level as the current one, here 3.
    EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), 3);
    auto level = [this](int n) {
        // Levels are numbered from 1 and the list from 0, so level 3 is at index 2.
        return menu_->levels[static_cast<size_t>(n - 1)]->GetComponent<VX_LevelSelectionHandler>();
    };
    // With 3 levels open, 1 and 2 show as completed, 3 carries the play marker and 4 to 10 are
    // locked. Only the buttons of 1 to 3 can be pressed.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Shown(level(n)->completed), n < 3);
        EXPECT_EQ(Shown(level(n)->unlock), n == 3);
        EXPECT_EQ(Shown(level(n)->Locked), n > 3);
        EXPECT_EQ(menu_->levels[static_cast<size_t>(n - 1)]->interactable(), n <= 3);
    }
    // An open level takes the play marker from level 3, though the number of open levels stays the
    // same.
    menu_->CurrentLevelNo(2);
    EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), 2);
    EXPECT_TRUE(Shown(level(2)->unlock));
    EXPECT_FALSE(Shown(level(3)->unlock));
    EXPECT_TRUE(Shown(level(5)->completed));  // beside its lock
    menu_->CurrentLevelNo(6);                 // locked: stored, but no play marker
    EXPECT_EQ(PrefKeys::CurrentLevelNo.Get(), 6);
    EXPECT_FALSE(Shown(level(6)->unlock));

    // The ride loads the gameplay scene behind the loading bar with an owned bike.
    ASSERT_TRUE(Click("Menu/Levels/Footer/Ride"));
    EXPECT_TRUE(Shown(menu_->loadingScreen));
    // No bike was chosen in this test, so the ride falls back to the first one, which is owned,
    // and stores that choice.
    EXPECT_EQ(PrefKeys::SelectedPlayerCarIndex.Get(), 0);
    // The scene loads over a number of frames, so the test runs until it is the active one instead
    // of looking right after the click.
    ASSERT_TRUE(
        rt().RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == 3; }, 30));
}

TEST_F(MainMenuSceneTest, ThePagerSnapsToThePageInViewAndLeavesTheHalfWayAlone) {
    const std::vector<float> five = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Pages 0.25 apart reach 0.125 to each side. 0.6 is 0.1 from 0.5 and 0.15 from 0.75, so the
    // page at index 2 is in view.
    EXPECT_EQ(swipe::PageInView(0.6f, five, 0.25f), 2);
    // 0.125 is equally far from 0 and 0.25. The distance has to be less than half the spacing, not
    // equal to it, so neither page is chosen and the result is -1.
    EXPECT_EQ(swipe::PageInView(0.125f, five, 0.25f), -1);  // exactly half-way
    // With a spacing of 0 that comparison could never hold, so a single page needs a case of its
    // own.
    EXPECT_EQ(swipe::PageInView(0.0f, {0.0f}, 0.0f), 0);    // one page: always in view

    Launch({});
    menu_->EnableMenu(menu_->sceneSelectionMenu.get());
    engine::GameObject* content = engine::GameObject::Find("Menu/Levels/Content/Pages/Content");
    ASSERT_NE(content, nullptr);
    auto* pager = content->GetComponent<swipe>();
    auto* bar = pager->scrollbar->GetComponent<engine::Scrollbar>();
    // Two pages lie at 0 and 1, each reaching 0.5. The position 0.7 is 0.3 from the second page,
    // so the bar is drawn to 1. The approach is gradual, hence the many frames and the tolerance
    // below.
    pager->scroll_pos = 0.7f;
    rt().RunFrames(120);
    EXPECT_NEAR(bar->value(), 1.0f, 0.01f);  // two pages: 0.7 is nearer the second
    // The page in view grows to full size while the other shrinks to 0.8.
    EXPECT_NEAR(content->transform().GetChild(1)->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(content->transform().GetChild(0)->localScale().x, 0.8f, 0.01f);
    // The position and the bar are both set, so that they agree. From 0.5 each page is exactly 0.5
    // away, so nothing moves the bar and its value can be compared without a tolerance.
    pager->scroll_pos = 0.5f;
    bar->SetValue(0.5f);
    rt().RunFrames(30);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);  // half-way: neither page pulls

    // Clicking the first page's indicator glides the view there.
    ASSERT_TRUE(Click("Menu/Levels/Footer/Indicators/Page1"));
    pager->scroll_pos = 0.0f;
    rt().RunFrames(120);
    EXPECT_NEAR(bar->value(), 0.0f, 0.01f);
    // The glide started by the click has to come to an end by itself and clear this flag.
    EXPECT_FALSE(pager->runIt);

    // A pager of one page stays on it.
    while (content->transform().childCount() > 1)
        content->transform().GetChild(1)->SetParent(nullptr);
    rt().RunFrames(10);
    EXPECT_EQ(pager->pos.size(), 1u);
    // Five pages lie 1 / 4 = 0.25 apart, but for one page the same sum would divide by 0. The
    // position has to be a plain 0.
    EXPECT_FLOAT_EQ(pager->pos[0], 0.0f);
}

TEST_F(MainMenuSceneTest, TheLinksOpenOnlyThroughTheLinkOpener) {
    Launch({});
    std::vector<std::string> opened;
    // Put in place before the first click, so the addresses are collected and no browser is
    // opened. Returning true reports each link as opened.
    engine::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(Click("Menu/Main/Footer/RateUs"));
    ASSERT_TRUE(Click("Menu/Main/Footer/MoreGames"));
    ASSERT_TRUE(Click("Menu/Main/Footer/Privacy"));
    const LinkSettings& links = host_->data().menus.links;
    ASSERT_EQ(opened.size(), 3u);
    // The store link is put together from two settings; the other two are used as they stand in
    // the data.
    EXPECT_EQ(opened[0], links.storeDetailsPage + "?id=" + links.packageIdentifier);
    EXPECT_EQ(opened[1], links.moreGames);
    EXPECT_EQ(opened[2], links.privacyPolicy);
    // A file address must be turned down before it reaches the opener, so the count stays at 3.
    menu_->Privacy("file:///etc/passwd");
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(MainMenuSceneTest, TheMusicSliderIsHeardAtOnceAndCancelPutsTheStoredVolumeBack) {
    Launch({});
    engine::AudioSource* music = menu_->mainMenuSoundtrack.get();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);  // nothing stored yet: full volume
    ASSERT_TRUE(Click("Menu/Main/Footer/Settings"));
    auto* slider = engine::GameObject::Find("Overlay/Settings/SettingsPanel/Card/MusicSlider")
                       ->GetComponent<engine::Slider>();
    slider->SetValue(0.4f);
    // The volume follows the slider on the next frame, before anything has been saved.
    rt().Tick(1.0 / 60.0);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    ASSERT_TRUE(Click("Overlay/Settings/SettingsPanel/Card/Cancel"));
    rt().Tick(1.0 / 60.0);
    // The slider had already changed the volume that is heard, so Cancel has to go back to the
    // stored one, which is full volume as nothing was saved.
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    ASSERT_TRUE(Click("Menu/Main/Footer/Settings"));
    slider->SetValue(0.3f);
    ASSERT_TRUE(Click("Overlay/Settings/SettingsPanel/Card/Save"));
    rt().Tick(1.0 / 60.0);
    // Save writes the slider's value to the store, and the music keeps playing at it.
    EXPECT_FLOAT_EQ(PrefKeys::musicVolume.Get(), 0.3f);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
}

TEST_F(MainMenuSceneTest, TheBackKeyGoesBackAPanelAndOpensTheExitPanelOnTheMain) {
    Launch({{"ShowOnceAtStart", 1}});  // the launch's daily reward would wait for the main panel
    // The key is down for one frame and up for the next. Without the release, the following press
    // would be taken as the same key still held.
    auto press = [this](engine::KeyCode key) {
        host_->input().KeyDown(key);
        rt().Tick(1.0 / 60.0);
        host_->input().KeyUp(key);
        rt().Tick(1.0 / 60.0);
    };
    ASSERT_TRUE(Click("Menu/Main/Content/Play"));
    rt().Tick(1.0 / 60.0);
    // Escape leads from the garage to the main panel, from there to the exit panel, and from the
    // exit panel back to the main one.
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown(menu_->mainMenu));
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown(menu_->exitMenu));
    EXPECT_FALSE(Shown(menu_->mainMenu));
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown(menu_->mainMenu));
    // Going back and forth with the key alone must never quit; only the Yes button does.
    EXPECT_FALSE(engine::Application::isQuitting());
    menu_->HandleExitPanel(true);
    ASSERT_TRUE(Click("Menu/Exit/Card/Yes"));
    // Quitting only sets a flag here, so the test process goes on and can check it.
    EXPECT_TRUE(engine::Application::isQuitting());
}

}  // namespace
}  // namespace game
