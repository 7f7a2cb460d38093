// The diagnostics: the event log's switch and its failure to open, the tap
// check of LogSettings, and the frame-time overlay's texts, timing and lack of
// allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/util/FPSDebug.h"
#include "game/util/LogSettings.h"
#include "game/util/Logger.h"
#include "sdk/analytics/BackgroundWriter.h"

namespace game {
namespace {

using QO_Logger::Logger;

// Creates the directory as well as clearing it, because a test below writes a file into it before
// the runtime starts.
std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A file that cannot be opened counts as 0 lines, so the caller checks separately that it exists.
int LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

// Empty, as the log only uses the type's name, which shows up in the expected line with its
// namespaces.
struct Writer {};

TEST(EventLog, LogSettingsSwitchesTheLogAndMakesTheFile) {
    const auto dir = FreshDir("lanesplit-event-log");
    engine::Runtime rt({.dataPath = dir});
    sdk::BackgroundWriter writer;
    // Off comes first: had that round written its line, the count in the second round would be 2
    // and not 1. The file has to exist in both rounds.
    for (bool active : {false, true}) {
        rt.BeginBuild();  // as a scene sets it up: the switch is set before it wakes
        engine::GameObject& go = engine::GameObject::Create("LogSettings");
        go.AddComponent<LogSettings>().isActive = active;
        rt.EndBuild();
        Logger::Log(Writer{}, "hello");
        // Lines may still be waiting in the writer, so they are flushed before the file is read.
        writer.Flush();
        EXPECT_TRUE(std::filesystem::exists(Logger::FilePath()));
        EXPECT_EQ(LineCount(Logger::FilePath()), active ? 1 : 0);
        // Removes this round's settings object, with a tick to let the removal happen, so that the
        // next round has only its own.
        engine::World::Destroy(go);
        rt.Tick(0.016);
    }
    std::ifstream in(Logger::FilePath());
    std::string line;
    std::getline(in, line);
    // The search starts at the closing bracket, so whatever stands inside the brackets is left
    // unchecked.
    EXPECT_NE(line.find("]game::(anonymous namespace)::Writer - hello"), std::string::npos) << line;
    EXPECT_EQ(line.front(), '[');
}

TEST(EventLog, AFileThatCannotBeOpenedIsReportedOnceAndTheGameGoesOn) {
    const auto dir = FreshDir("lanesplit-event-log-blocked");
    // A plain file cannot hold a directory entry, so opening EventLog.txt beneath it must fail.
    std::ofstream(dir / "file") << "x";
    engine::CapturingLogSink log;
    engine::Runtime rt({.dataPath = dir / "file"});  // a data dir that is a file
    // Set directly, since no LogSettings object exists here to do it.
    Logger::IsActivated = true;
    {
        // The inner scope ends the writer before the second loop, which is what sends those later
        // lines down the direct path.
        sdk::BackgroundWriter writer;
        for (int i = 0; i < 3; ++i)
            Logger::Log(Writer{}, "lost");
        writer.Flush();
        rt.Tick(0.016);
    }
    for (int i = 0; i < 3; ++i)  // without a writer, straight to the file
        Logger::Log(Writer{}, "lost");
    // Six lines are lost but two errors are logged: one for the three through the writer, one for
    // the three direct ones.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2);  // once per path taken
    EXPECT_EQ(log.Count("Cannot append to " + (dir / "file" / "EventLog.txt").string()), 2);
}

TEST(LogSettings, ATouchThatMovesNoMoreThanFifteenPercentOfTheHeightIsATap) {
    engine::CapturingLogSink log;
    engine::Runtime rt;
    engine::InputSystem input;
    // 15 % of 1080 is 162, hence the cases at 162 and 163. Measured against the width the limit
    // would be 288, and 163 would still be a tap.
    engine::Screen::SetSize(1920, 1080);
    engine::GameObject::Create("LogSettings").AddComponent<LogSettings>();
    rt.Tick(0.016);
    struct Case {
        float dx, dy;
        bool tap;
    } cases[] = {{162, 0, true}, {0, -162, true}, {163, 0, false}, {100, 163, false}};
    for (const Case& c : cases) {
        // Each case counts only its own gesture's messages.
        log.Clear();
        input.PointerDown(0, {500, 500});
        rt.Tick(0.016);
        input.PointerMove(0, {500 + c.dx / 2, 500 + c.dy / 2});
        rt.Tick(0.016);
        input.PointerUp(0, {500 + c.dx, 500 + c.dy});
        rt.Tick(0.016);
        rt.Tick(0.016);
        EXPECT_EQ(log.Count("Tap"), c.tap ? 1 : 0) << c.dx << ", " << c.dy;
    }
}

TEST(FPSDebug, TheOverlayTextShowsTheLastFrameWithOneDecimal) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0166f, "16.6 msf\n(60 FPS)"},
        {0.0005f, ".5 msf\n(2000 FPS)"},
        {0.05f, "50 msf\n(20 FPS)"},
        {0.008f, "8 msf\n(125 FPS)"},
    };
    // Shared by all cases, so FormatFrame has to replace the old text and not append to it.
    std::string out;
    for (const Case& c : cases) {
        // 0.0166 s is 16.6 ms and 1 / 0.0166 is about 60.2, shown as 60. A zero before the point
        // is dropped, as in ".5", and so is a zero decimal, as in "50".
        FPSDebug::FormatFrame(c.seconds, out);
        EXPECT_EQ(out, c.text);
    }
}

TEST(FPSDebug, RefreshesHalfASecondInThenAboutOnceASecondWithoutAllocating) {
    engine::Runtime rt;
    // The text links are set before EndBuild, so the overlay has them when it wakes.
    rt.BeginBuild();
    engine::GameObject& go = engine::GameObject::Create("FPS");
    engine::Text& ms = engine::GameObject::Create("Ms").AddComponent<engine::Text>();
    engine::Text& rate = engine::GameObject::Create("Rate").AddComponent<engine::Text>();
    FPSDebug& overlay = go.AddComponent<FPSDebug>();
    overlay.MsText_ = ms;
    overlay.fpsText = rate;
    rt.EndBuild();

    int refreshes = 0;
    double firstRefresh = 0;
    std::string last;
    bench::AllocationCounter allocations;
    for (int frame = 0; frame < 300; ++frame) {
        rt.Tick(0.02);
        // Frame 60 is about 1.2 s in, past the first refresh. The 239 frames after it, later
        // refreshes included, must not allocate.
        if (frame == 60) allocations.Restart();  // warm: buffers have their size
        // The copy into last can allocate too, but it is made only when the text changes, which
        // happens before the restart.
        if (ms.text() != last) {
            if (refreshes++ == 0) firstRefresh = rt.clock().unscaledTime;
            last = ms.text();
        }
    }
    EXPECT_EQ(allocations.count(), 0);
    // Half a second is 25 frames of 0.02 s, and one more gives 0.52. The tolerance is one and a
    // half frames.
    EXPECT_NEAR(firstRefresh, 0.52, 0.03);
    EXPECT_EQ(ms.text(), "20 msf\n(50 FPS)");
    // The smoothed rate, rounded up: it creeps towards 50 from above.
    EXPECT_EQ(rate.text(), std::to_string(static_cast<int>(std::ceil(1.0f / overlay.deltaTime))));
    EXPECT_NEAR(overlay.deltaTime, 0.02f, 1e-4f);
    EXPECT_EQ(refreshes, 1);  // the same frame time each time: the text stays
    EXPECT_EQ(overlay.fps_s, ms.text());

    // Paused, the smoothed scaled frame time sinks towards 0: the rate shown stops.
    engine::Time::SetTimeScale(0.0f);
    rt.RunFrames(2000, 50.0);
    // The reciprocal of a time near 0 grows without limit, so the shown rate is held at 99999.
    EXPECT_EQ(rate.text(), "99999");
    // The scale is set through a static call, so it is put back before the next checks.
    engine::Time::SetTimeScale(1.0f);

    // A second overlay removes its own object.
    engine::GameObject& second = engine::GameObject::Create("FPS 2");
    second.AddComponent<FPSDebug>();
    rt.Tick(0.02);
    EXPECT_EQ(engine::World::FindObjectsOfType<FPSDebug>().size(), 1u);
    EXPECT_EQ(FPSDebug::instanceRef.get(), &overlay);
}

}  // namespace
}  // namespace game
