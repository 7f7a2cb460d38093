// The gameplay scene reports the level's start, the pause menu and the results
// to the analytics files, with the level played in the names, and only with
// the player's consent; the main menu reports its screens; the frame-time
// overlay shows over the scene with F3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/state/PrefKeys.h"
#include "sdk/analytics/BackgroundWriter.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "tests/support/HostedSceneTest.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Launch stores the prefs, copies the consent into the data collection switch, starts the gameplay
// scene and returns once the run is live. The tests then act through button clicks, key presses or
// direct calls on the handlers, step frames with Wait, and read back what was written with Sent.
// Sent gives the event names out of the files on disk, and most checks compare the whole list, so
// an extra, missing or swapped event fails them. The menu test makes its host itself, since Launch
// waits for a gameplay handler.
class GameplayAnalyticsTest : public HostedSceneTest {
protected:
    void Launch(std::initializer_list<std::pair<const char*, int>> prefs) {
        ASSERT_NO_FATAL_FAILURE(MakeHost(prefs));
        // As the start scene does once the player has agreed.
        engine::Application::SetDataCollectionEnabled(engine::Prefs::GetInt("Consent") == 1);
        host_->Start(GameplayScene::kBuildIndex);
        ASSERT_TRUE(rt().RunUntil(
            [] {
                const VX_GamePlay_Handler* c = VX_GamePlay_Handler::Instance();
                return c && c->gameStarted;
            },
            60 * 10));
    }
    /// The names in the analytics files so far.
    Names Sent() {
        // Events go through a background writer, so they are flushed to disk before the files are
        // read.
        host_->writer().Flush();
        Names names;
        const auto folder = host_->analytics().folder();
        // Iterating a folder that does not exist would throw; without one, nothing has been sent
        // and the list is empty.
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(file.path());
            // Each line is a JSON object of its own. A malformed line makes parse throw.
            for (std::string line; std::getline(in, line);)
                names.push_back(nlohmann::json::parse(line)["name"]);
        }
        return names;
    }
    /// Real seconds at 60 frames a second.
    void Wait(double seconds) { rt().RunFrames(static_cast<int>(seconds * 60)); }
};

TEST_F(GameplayAnalyticsTest, TheLevelsStartPauseAndCompletionAreReported) {
    Launch({{"Consent", 1},
            {"TutorialPlayed", 1},
            {"ControllerChooiceGiven", 1},
            {"CurrentLevelNo", 4}});
    // This pref counts from zero, so level 4 is stored as 3, while the event names below carry 4.
    EXPECT_EQ(PrefKeys::PD_CurrentLevel.Get(), 3);
    ASSERT_TRUE(host_->ui().ClickPath("Canvas/PauseButton"));
    Wait(0.5);
    ASSERT_TRUE(host_->ui().ClickPath("Panels/PauseMenu/Buttons/Resume"));
    Wait(0.1);
    VX_PlayerHandler::instance->CheckForComplete();  // as if the distance were ridden
    Wait(10);
    EXPECT_EQ(Sent(), (Names{"login", "_Level_4_Started", "_Level_4_Paused",
                             "_Level_4_Paused_Closed", "_Level_4_Complete"}));
}

TEST_F(GameplayAnalyticsTest, AFailedRunIsReportedAndNothingIsSentWithoutConsent) {
    Launch({{"Consent", 1}, {"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    VX_PlayerHandler::instance->isCrashedAnimPlayed = true;  // a crash, revive declined
    VX_PlayerHandler::instance->OnGameOver(0.0f);
    Wait(5);
    // No level was stored, so the names say level 1. The failed event has no underscore after the
    // number, and the match is exact.
    EXPECT_EQ(Sent(), (Names{"login", "_Level_1_Started", "_Level_1Failed"}));

    // Launch copied the pref into the switch once, so both are changed here.
    engine::Prefs::SetInt("Consent", 0);  // as on a launch without consent
    engine::Application::SetDataCollectionEnabled(false);
    ASSERT_TRUE(host_->ui().ClickPath("Results/ResultsPanel/Card/RestartButton"));
    Wait(1);
    // The three names from before stay in the files; the restarted run adds none.
    EXPECT_EQ(Sent().size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "EventLog.txt"));
}

TEST_F(GameplayAnalyticsTest, TheMenusScreensAreReportedAsTheyOpenAndClose) {
    ASSERT_NO_FATAL_FAILURE(MakeHost({{"Consent", 1}}));
    engine::Application::SetDataCollectionEnabled(true);
    host_->Start(MainMenuScene::kBuildIndex);
    Wait(1);  // the main panel's opening has played
    VX_MainMenuHandler* menu = VX_MainMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
    // The screens are opened in this order and reported as BusSelection, Mode, LevelSelection and
    // MainMenu, each after the closing of the one before.
    for (const engine::Ref<engine::GameObject>* screen :
         {&menu->carSelectionMenu, &menu->modsSelectionMenu, &menu->sceneSelectionMenu,
          &menu->mainMenu}) {
        menu->EnableMenu(screen->get());
        Wait(0.5);
    }
    menu->HandleExitPanel(true);
    Wait(0.5);
    menu->HandleExitPanel(false);
    Wait(0.5);
    // The exit panel stands in for the main menu: opening it reports the menu closed first, and
    // closing it reports the menu opened first.
    EXPECT_EQ(
        Sent(),
        (Names{"login", "MainMenu_Screen_Opened", "MainMenu_Screen_Closed",
               "BusSelection_Screen_Opened", "BusSelection_Screen_Closed", "Mode_Screen_Opened",
               "Mode_Screen_Closed", "LevelSelection_Screen_Opened", "LevelSelection_Screen_Closed",
               "MainMenu_Screen_Opened", "MainMenu_Screen_Closed", "_Exit_Panel_Opened",
               "MainMenu_Screen_Opened", "_Exit_Panel_Closed"}));
}

TEST_F(GameplayAnalyticsTest, F3ShowsAndHidesTheFrameTimeOverlayOverTheScene) {
    Launch({{"TutorialPlayed", 1}, {"ControllerChooiceGiven", 1}});
    const engine::GameObject* panel = engine::UISystem::FindByPath("FpsOverlay/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());
    // The panel starts hidden, so three presses show, hide and show it. Each is held for 6 frames
    // and must count as one.
    for (bool shown : {true, false, true}) {
        host_->input().KeyDown(engine::KeyCode::F3);
        Wait(0.1);
        host_->input().KeyUp(engine::KeyCode::F3);
        Wait(1.5);
        EXPECT_EQ(panel->activeInHierarchy(), shown);
    }
    const auto* text = engine::UISystem::FindByPath("FpsOverlay/Panel/FrameTime");
    ASSERT_NE(text, nullptr);
    // At 60 frames a second a frame lasts 1000 / 60 = 16.67 ms, shown as 16.7.
    EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "16.7 msf\n(60 FPS)");
}

}  // namespace
}  // namespace game
