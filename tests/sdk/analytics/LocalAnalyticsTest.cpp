// The game's analytics service and its writer thread: events become JSON lines
// in the day's file with their parameters, nothing is written without
// collection and consent, the dependency check answers on the main thread, and
// a file that cannot be written is reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/BackgroundWriter.h"
#include "sdk/analytics/LocalAnalytics.h"

namespace sdk {
namespace {

// The flag lives outside the fixture because Consent is handed over as a plain function, which has
// no object to read from. It is shared by the tests, so the fixture's constructor sets it back to
// true before each of them.
bool consent = true;
bool Consent() {
    return consent;
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    // The members are built in declaration order: the folder is cleared first, then the writer
    // starts, then the service gets a reference to that writer. Collection is switched on and
    // consent given here, so a test that wants silence has to close one of the two gates itself.
    LocalAnalyticsTest()
        : dir_(FreshDir()),
          writer_(std::make_unique<BackgroundWriter>()),
          analytics_(std::make_unique<LocalAnalytics>(*writer_, dir_)) {
        consent = true;
        analytics_->SetConsentSource(&Consent);
        analytics_->SetAnalyticsCollectionEnabled(true);
    }
    // This deletes what an earlier test left under the fixed name but doesn't create the folder
    // again. A test that writes a file straight into dir_ with an ofstream has to make sure the
    // folder exists first.
    static std::filesystem::path FreshDir() {
        const auto dir = std::filesystem::temp_directory_path() / "lanesplit-analytics";
        std::filesystem::remove_all(dir);
        return dir;
    }
    /// Every line of every event file, parsed.
    std::vector<nlohmann::ordered_json> Lines() {
        // Events are written on another thread, so without the flush the files could still lack
        // lines that were already logged.
        writer_->Flush();
        std::vector<nlohmann::ordered_json> lines;
        // The throwing form of directory_iterator would throw on a missing folder, so no folder
        // reads as no lines.
        if (!std::filesystem::exists(dir_ / "analytics")) return lines;
        for (const auto& file : std::filesystem::directory_iterator(dir_ / "analytics")) {
            std::ifstream in(file.path());
            // A malformed line makes parse throw and fails the test. The ordered JSON type keeps
            // the keys as they stand in the file, which the comparison of dumped text relies on.
            for (std::string line; std::getline(in, line);)
                lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }

    engine::CapturingLogSink log_;
    engine::Runtime runtime_;
    std::filesystem::path dir_;
    // Members are destroyed in reverse order, so the service goes before the writer it refers to.
    // Swapping these two declarations would leave the service with a dangling reference during
    // teardown.
    std::unique_ptr<BackgroundWriter> writer_;
    std::unique_ptr<LocalAnalytics> analytics_;
};

TEST_F(LocalAnalyticsTest, EventsAreJsonLinesWithTheirParameters) {
    analytics_->LogEvent("MainMenu_Screen_Opened");
    analytics_->LogEvent("level", "number", 3);
    analytics_->LogEvent("progress", "percent", 0.4);
    analytics_->LogEvent(AnalyticsService::kEventJoinGroup, AnalyticsService::kParameterGroupId,
                         "spoon_welders");
    const AnalyticsParameter list[] = {{"level", 5}, {"character", "mrspoon"}, {"hit", 3.14}};
    analytics_->LogEvent(AnalyticsService::kEventLevelUp, list);

    const std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["name"], "MainMenu_Screen_Opened");
    // An event logged without parameters still carries the key, with an empty object rather than
    // null.
    EXPECT_EQ(lines[0]["parameters"], nlohmann::ordered_json::object());
    EXPECT_EQ(lines[0]["session"], analytics_->sessionId());
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 24u);  // 2024-05-01T12:34:56.789Z
    // A braced list of pairs that start with a string becomes a JSON object here, so this compares
    // with {"number":3} and not with an array.
    EXPECT_EQ(lines[1]["parameters"], nlohmann::ordered_json({{"number", 3}}));
    EXPECT_EQ(lines[2]["parameters"]["percent"], 0.4);
    EXPECT_EQ(lines[3]["parameters"]["group_id"], "spoon_welders");
    // Comparing the dumped text checks more than the values: the parameters must keep the order of
    // the list, 5 must stay an integer, and 3.14 must come out without extra digits.
    EXPECT_EQ(lines[4]["parameters"].dump(), R"({"level":5,"character":"mrspoon","hit":3.14})");
    EXPECT_TRUE(std::filesystem::exists(
        LocalAnalytics::FileFor(analytics_->folder(), std::chrono::system_clock::now())));
}

TEST_F(LocalAnalyticsTest, NothingIsWrittenWithoutCollectionAndConsent) {
    // The gates are closed one at a time, so each is shown to stop an event while the other is
    // open.
    analytics_->SetAnalyticsCollectionEnabled(false);
    analytics_->LogEvent("off");
    analytics_->SetAnalyticsCollectionEnabled(true);
    consent = false;
    analytics_->LogEvent("no consent");
    // Consent is back before Lines() flushes. The middle event must therefore be turned down when
    // it is logged; a check made as late as the flush would let it through.
    consent = true;
    analytics_->LogEvent("on");
    const std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "on");
}

TEST_F(LocalAnalyticsTest, UserPropertiesRideAlongUntilAReset) {
    analytics_->SetUserProperty("bike", "Scooter");
    analytics_->SetUserProperty("bike", "Sport");
    analytics_->LogEvent("a");
    // The identifier is copied into a string because the reset replaces it, and the old value is
    // needed for the comparison below.
    const std::string before = analytics_->sessionId();
    analytics_->ResetAnalyticsData();
    analytics_->LogEvent("b");
    const std::vector<nlohmann::ordered_json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The second value for the same key replaced the first. The line also keeps the property
    // although the reset came before the file was read, so an event carries the properties it was
    // logged with.
    EXPECT_EQ(lines[0]["user_properties"], nlohmann::ordered_json({{"bike", "Sport"}}));
    // After a reset the key is missing altogether rather than present with an empty object.
    EXPECT_FALSE(lines[1].contains("user_properties"));
    EXPECT_NE(lines[1]["session"], before);
    EXPECT_EQ(lines[1]["session"], analytics_->sessionId());
}

TEST_F(LocalAnalyticsTest, TheDependencyCheckAnswersOnTheMainThreadAtTheNextFrame) {
    // The optional starts empty, which tells "not answered yet" apart from any status.
    std::optional<DependencyStatus> answer;
    const std::thread::id main = std::this_thread::get_id();
    analytics_->CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        answer = s;
    });
    // The flush lets the writer finish its queue. That the answer is still empty afterwards shows
    // that it waits for a frame and isn't given from the writer thread.
    writer_->Flush();
    EXPECT_FALSE(answer);
    runtime_.Tick(0.016);
    EXPECT_EQ(answer, DependencyStatus::Available);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "analytics"));

    // A data dir that is a file cannot hold the folder.
    std::ofstream(dir_ / "blocked") << "x";
    LocalAnalytics blocked(*writer_, dir_ / "blocked");
    // The variable still holds Available from the first check, so the comparison below passes only
    // if a second answer has arrived.
    blocked.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
    writer_->Flush();
    runtime_.Tick(0.016);
    EXPECT_EQ(answer, DependencyStatus::UnavailablePermission);
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndTheRestGoesOn) {
    // FreshDir leaves no folder behind, and an ofstream doesn't create one, so the blocking file
    // needs this first.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "not-a-folder") << "x";
    for (int i = 0; i < 3; ++i)
        writer_->Append(dir_ / "not-a-folder" / "EventLog.txt", "lost");
    analytics_->LogEvent("kept");
    writer_->Flush();
    runtime_.Tick(0.016);
    // Three writes to the same path have failed by now, and a frame has run, yet one error is
    // expected.
    EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains("Cannot append to "));
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(LocalAnalyticsTest, WhatIsQueuedAtQuitIsWritten) {
    for (int i = 0; i < 100; ++i)
        writer_->Append(dir_ / "EventLog.txt", "line " + std::to_string(i));
    // The service goes first because it refers to the writer. There is no Flush call on purpose of
    // the check: destroying the writer must itself drain the queue.
    analytics_.reset();
    writer_.reset();
    std::ifstream in(dir_ / "EventLog.txt");
    int count = 0;
    // The counter advances with each line, so the lines must also be in the order they were
    // queued. A missing file would skip the loop and fail on the count of 100.
    for (std::string line; std::getline(in, line);)
        EXPECT_EQ(line, "line " + std::to_string(count++));
    EXPECT_EQ(count, 100);
}

}  // namespace
}  // namespace sdk
