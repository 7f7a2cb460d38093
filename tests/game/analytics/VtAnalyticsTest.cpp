// The analytics logger, its listener and relays on a fake service: what is
// queued before the dependency check goes out after it, in order and 0.1 s of
// real time apart; the listener drops events before initialisation and names
// the levels; the relays report their object's moments; debug lines reach the
// event log in its line form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/analytics/OnEventHandler.h"
#include "game/analytics/OnEvent_Vantry.h"
#include "game/analytics/VantryListener.h"
#include "game/analytics/VtAnalytics.h"
#include "game/state/PrefKeys.h"
#include "game/util/Logger.h"
#include "sdk/analytics/BackgroundWriter.h"
#include "sdk/analytics/FakeAnalytics.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// The path is the same on each call, so whatever an earlier test left there is removed first.
// Otherwise its stored level or event log could be read as this test's own.
std::filesystem::path FreshDir() {
    const auto dir = std::filesystem::temp_directory_path() / "lanesplit-vt-analytics";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The order of the members matters: the log sink comes first to catch messages from the start, and
// the directory is made before the runtime and the store that are given its path.
class VtAnalyticsTest : public ::testing::Test {
protected:
    // This switch is static and one test turns it off, so it is set again for each test.
    VtAnalyticsTest() { QO_Logger::Logger::IsActivated = true; }

    /// The check is answered at the start of the next frame.
    void Answer(sdk::DependencyStatus status = sdk::DependencyStatus::Available) {
        fake_.AnswerDependencies(status);
        rt_.Tick(kFrame);
    }
    /// Runs frames of kFrame real seconds for `seconds`, at a time scale of 0.
    void Wait(double seconds) {
        // With game time stopped, anything that still goes out during the wait must be timed by
        // real seconds. The scale stays at 0 when the wait is over.
        engine::Time::SetTimeScale(0.0f);
        // The small margin absorbs rounding in the sum of steps. Without it, nine steps of 0.01
        // could add up to slightly less than 0.09 and run a tenth frame, which would spoil the
        // checks just short of 0.1 s.
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            rt_.Tick(kFrame);
    }
    VantryListener& Listener() {
        return engine::GameObject::Create("Listener").AddComponent<VantryListener>();
    }

    static constexpr double kFrame = 0.01;
    engine::CapturingLogSink log_;
    std::filesystem::path dir_ = FreshDir();
    engine::Runtime rt_{{.dataPath = dir_}};
    engine::PreferenceStore store_{dir_, engine::PreferenceStore::Sync::Normal};
    sdk::BackgroundWriter writer_;
    sdk::FakeAnalytics fake_;
};

TEST_F(VtAnalyticsTest, NamesLoggedBeforeTheCheckGoOutInOrderATenthOfASecondApart) {
    VtAnalytics& analytics = VtAnalytics::Instance();
    analytics.LogEvent("one");
    analytics.LogEvent("two");
    analytics.LogEvent("three");
    Wait(1.0);  // no answer yet: everything waits
    EXPECT_TRUE(fake_.events.empty());
    Answer();
    EXPECT_EQ(fake_.names(), Names{"login"});
    EXPECT_TRUE(fake_.collectionEnabled());
    Wait(0.09);
    EXPECT_EQ(fake_.names(), Names{"login"});
    // The waits now add up to 0.11 s, just past the first gap. Each further wait of 0.1 s then
    // crosses exactly one more: two at 0.21 s, three at 0.31 s.
    Wait(0.02);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(fake_.names(), (Names{"login", "one"}));
    Wait(0.1);
    EXPECT_EQ(fake_.names(), (Names{"login", "one", "two"}));
    Wait(0.1);
    EXPECT_EQ(fake_.names(), (Names{"login", "one", "two", "three"}));
    // A long wait after the last name shows that nothing is sent twice.
    Wait(1.0);
    EXPECT_EQ(fake_.events.size(), 4u);
    EXPECT_TRUE(analytics.logEvents.empty());
}

// A queue with one entry is sent without the gap that a longer queue puts before its first name,
// so no wait is needed here.
TEST_F(VtAnalyticsTest, ASingleNameGoesOutRightAfterTheLogin) {
    VtAnalytics::Instance().LogEvent("only");
    Answer();
    EXPECT_EQ(fake_.names(), (Names{"login", "only"}));
    // Once initialised, a name logged goes out at once.
    VtAnalytics::Instance().LogEvent("later");
    EXPECT_EQ(fake_.names(), (Names{"login", "only", "later"}));
}

TEST_F(VtAnalyticsTest, ListenerEventsBeforeInitialisationAreDroppedAndLevelsAreNamed) {
    // Called for its effect: it creates the logger, whose dependency check the Answer below
    // replies to.
    VtAnalytics::Instance();
    VantryListener& listener = Listener();
    // Unlike a name given to LogEvent directly, which would be queued, this one is lost: only the
    // login appears after the answer.
    listener.GamePlay_Scene_Opened();
    Answer();
    EXPECT_EQ(fake_.names(), Names{"login"});

    struct Case {
        void (VantryListener::*op)();
        const char* name;
    } cases[] = {
        {&VantryListener::GamePlay_Scene_Opened, "_Level_1_Started"},
        {&VantryListener::Pause_Panel_Opened, "_Level_1_Paused"},
        {&VantryListener::Pause_Panel_Closed, "_Level_1_Paused_Closed"},
        {&VantryListener::LevelComplete_Panel_Opened, "_Level_1_Complete"},
        {&VantryListener::LevelComplete_Panel_Closed, "_Level_1_Complete_Panel_Close"},
        {&VantryListener::LevelFail_Panel_Opened, "_Level_1Failed"},
        {&VantryListener::LevelFail_Panel_Closed, "_Level_1_Failed_Panel_Close"},
        {&VantryListener::MenuScreenOpen, "MainMenu_Screen_Opened"},
        {&VantryListener::MenuScreenClose, "MainMenu_Screen_Closed"},
        {&VantryListener::BusSelectionScreenOpen, "BusSelection_Screen_Opened"},
        {&VantryListener::BusSelectionScreenClose, "BusSelection_Screen_Closed"},
        {&VantryListener::LevelSelectionScreenOpen, "LevelSelection_Screen_Opened"},
        {&VantryListener::LevelSelectionScreenClose, "LevelSelection_Screen_Closed"},
        {&VantryListener::ModeScreenOpen, "Mode_Screen_Opened"},
        {&VantryListener::ModeScreenClose, "Mode_Screen_Closed"},
        {&VantryListener::WeaterScreenOpen, "Weater_Screen_Opened"},
        {&VantryListener::WeatherScreenClose, "Weater_Screen_Closed"},
        {&VantryListener::Exit_Panel_Opened, "_Exit_Panel_Opened"},
        {&VantryListener::Exit_Panel_Closed, "_Exit_Panel_Closed"},
    };
    // The logger is initialised by now, so each call sends its event at once and the last event is
    // the one just made.
    for (const Case& c : cases) {
        (listener.*c.op)();
        EXPECT_EQ(fake_.events.back().name, c.name);
    }
    // The level comes from the stored value when the listener is enabled.
    PrefKeys::PD_CurrentLevel.Set(4);
    // The level is read on enabling and then kept. Without this off and on the listener would
    // still report level 1; with it, the stored 4 becomes 5.
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    listener.LevelFail_Panel_Opened();
    EXPECT_EQ(fake_.events.back().name, "_Level_5Failed");
}

// The service still holds the callback after its logger is destroyed, which the pending count of 1
// shows. The answer has to be taken, bringing the count to 0, but must send no login.
TEST_F(VtAnalyticsTest, TheAnswerForALoggerThatIsGoneDoesNothing) {
    VtAnalytics& first = VtAnalytics::Instance();
    engine::World::Destroy(first.gameObject());
    // Lets the destruction finish, so the logger is really gone when the answer arrives. The
    // reference must not be used from here on.
    rt_.Tick(kFrame);
    EXPECT_EQ(fake_.pendingChecks(), 1);
    Answer();  // would run on freed memory if it did not check
    EXPECT_TRUE(fake_.events.empty());
    EXPECT_EQ(fake_.pendingChecks(), 0);
}

// A failed check leaves the logger in its waiting state: names given before and after it both stay
// queued, and the long wait shows that no timer sends them.
TEST_F(VtAnalyticsTest, UnavailableDependenciesLogOneErrorAndKeepTheQueue) {
    VtAnalytics& analytics = VtAnalytics::Instance();
    analytics.LogEvent("kept");
    Answer(sdk::DependencyStatus::UnavailablePermission);
    EXPECT_EQ(log_.Count("Could not resolve all Vantry dependencies: UnavailablePermission"), 1);
    EXPECT_FALSE(analytics.InitSuccessful);
    analytics.LogEvent("also kept");
    Wait(1.0);
    EXPECT_TRUE(fake_.events.empty());
    EXPECT_EQ(analytics.logEvents.size(), 2u);
}

TEST_F(VtAnalyticsTest, PredefinedEventsCarryTheirParameters) {
    VtAnalytics& analytics = VtAnalytics::Instance();
    Answer();
    analytics.AnalyticsProgress();
    analytics.AnalyticsScore();
    analytics.AnalyticsGroupJoin();
    analytics.AnalyticsLevelUp();
    analytics.LogEvent("coins", "amount", 250);
    analytics.ResetAnalyticsData();
    using P = sdk::AnalyticsParameter;
    // The login is entry 0, followed by the five calls in order; the reset is counted separately
    // and is not an event. The size is asserted because the lines below index up to 5.
    ASSERT_EQ(fake_.events.size(), 6u);
    EXPECT_EQ(fake_.events[1].name, "progress");
    EXPECT_EQ(fake_.events[1].parameters, (std::vector<P>{{"percent", 0.4}}));
    EXPECT_EQ(fake_.events[2].parameters, (std::vector<P>{{"score", 42}}));
    EXPECT_EQ(fake_.events[3].parameters, (std::vector<P>{{"group_id", "spoon_welders"}}));
    EXPECT_EQ(fake_.events[4].name, "level_up");
    EXPECT_EQ(fake_.events[4].parameters,
              (std::vector<P>{{"level", 5}, {"character", "mrspoon"}, {"hit_accuracy", 3.14}}));
    EXPECT_EQ(fake_.events[5].parameters, (std::vector<P>{{"amount", 250}}));
    EXPECT_EQ(fake_.resets, 1);
    EXPECT_TRUE(analytics.logEvents.empty());  // the parameter form skips the queue
}

// A line is written only while both switches are on: the logger's own IsLogEnabled and the static
// IsActivated. Each is turned off alone once, and neither of those names may appear in the file.
TEST_F(VtAnalyticsTest, DebugLinesReachTheEventLogInItsLineForm) {
    VtAnalytics& analytics = VtAnalytics::Instance();
    Answer();
    analytics.LogEvent("MainMenu_Screen_Opened");
    analytics.IsLogEnabled = false;
    analytics.LogEvent("not in the log");
    analytics.IsLogEnabled = true;
    QO_Logger::Logger::IsActivated = false;
    analytics.LogEvent("not either");
    QO_Logger::Logger::IsActivated = true;
    // Lines are written in the background, so the file is complete only after this flush.
    writer_.Flush();

    std::ifstream in(dir_ / "EventLog.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The digits of the date and time are free, so the test does not depend on the clock. The one
    // group captures the message after the class name.
    const std::regex form(R"(\[\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\]game::VtAnalytics - (.*))");
    std::vector<std::string> messages;
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        messages.push_back(m[1]);
    }
    // The first three lines come from the initialisation in Answer, the fourth from the first
    // LogEvent.
    EXPECT_EQ(messages, (Names{"Enabling data collection.", "Set user properties.",
                               "Logging a login event.", "MainMenu_Screen_Opened"}));
}

TEST_F(VtAnalyticsTest, RelaysReportTheirObjectsMoments) {
    std::vector<std::string> calls;
    // The name is captured by copy, since the string passed in is a temporary that is gone when
    // wire returns. The list is captured by reference, so the panel has to be destroyed before the
    // test ends.
    auto wire = [&](DRAV::LifecycleRelay& relay, const std::string& who) {
        relay.start.Add([&calls, who] { calls.push_back(who + " start"); });
        relay.onEnable.Add([&calls, who] { calls.push_back(who + " enable"); });
        relay.onDisable.Add([&calls, who] { calls.push_back(who + " disable"); });
        relay.onDestroy.Add([&calls, who] { calls.push_back(who + " destroy"); });
    };
    // Wired while the scene is built, as the scene builders do, before anything wakes.
    rt_.BeginBuild();
    engine::GameObject& panel = engine::GameObject::Create("Panel");
    wire(panel.AddComponent<DRAV::OnEvent_Vantry>(), "a");
    wire(panel.AddComponent<DRAV::OnEventHandler>(), "b");
    rt_.EndBuild();
    rt_.Tick(kFrame);
    panel.SetActive(false);
    panel.SetActive(true);
    engine::World::Destroy(panel);
    rt_.Tick(kFrame);
    // Each moment reaches both relays, in the order they were added, before the next one begins.
    // Start comes once, after the first enable, and is not repeated when the panel is switched on
    // again; destroying an active panel disables it first.
    EXPECT_EQ(calls,
              (Names{"a enable", "b enable", "a start", "b start", "a disable", "b disable",
                     "a enable", "b enable", "a disable", "b disable", "a destroy", "b destroy"}));
}

}  // namespace
}  // namespace game
