// Recorded runs with the lanesplit executable: a run that sets a best is kept in
// the data dir's replays/, `--replay` plays it back headless to the very state
// it ended in (its ghost included), and a replay this version cannot play, or
// one that is damaged, is refused with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AtomicFile.h"
#include "game/Version.h"
#include "game/state/ReplayFile.h"
#include "tests/support/Launch.h"

namespace game {
namespace {

using Result = engine::testing::LaunchResult;

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("lanesplit-replay-") + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The game's data with a short first level, so that each ride takes seconds.
        std::filesystem::copy(LANESPLIT_SOURCE_ASSETS, dir_ / "assets",
                              std::filesystem::copy_options::recursive);
        std::ifstream in(dir_ / "assets" / "levels.json");
        std::string levels((std::istreambuf_iterator<char>(in)), {});
        levels.replace(levels.find("\"distance\": 1,"), 14, "\"distance\": 0.4,");
        std::ofstream(dir_ / "assets" / "levels.json") << levels;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Result Launch(const std::string& args) const {
        return engine::testing::Launch("LANESPLIT_ASSETS_DIR=" + (dir_ / "assets").string() + " " +
                                       LANESPLIT_EXECUTABLE + " " + args + " --config-dir " +
                                       (dir_ / "config").string());
    }
    /// An autopilot ride of level 1 on the test's data dir.
    Result Ride(int seed) const {
        return Launch("--autopilot --headless --seed " + std::to_string(seed) + " --data-dir " +
                      (dir_ / "data").string() +
                      " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1");
    }
    std::filesystem::path Kept() const { return dir_ / "data" / "replays" / "OneWay-1.lsreplay"; }

    /// The summary's line that starts with `start` (the last such: the ride's progress
    /// lines come before), from there to its end.
    static std::string Line(const std::string& out, const std::string& start) {
        const size_t at = out.rfind(start);
        return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
    }
    static std::string Hash(const std::string& out) {
        const size_t at = out.find(" state ");
        return at == std::string::npos ? "" : out.substr(at + 7, 16);
    }
    static ReplayFile Read(const std::filesystem::path& file) {
        auto read = ReplayFile::Read(file);
        if (auto* error = std::get_if<std::string>(&read)) ADD_FAILURE() << *error;
        return std::holds_alternative<ReplayFile>(read) ? std::get<ReplayFile>(read) : ReplayFile();
    }

    std::filesystem::path dir_;
};

TEST_F(ReplayRun, ABestRunIsKeptAndReplaysToTheStateItEndedIn) {
    const Result first = Ride(0);
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_TRUE(std::filesystem::exists(Kept())) << first.out;
    const ReplayFile kept = Read(Kept());
    EXPECT_EQ(kept.mode, 0);
    EXPECT_EQ(kept.level, 1);
    EXPECT_TRUE(kept.completed);
    EXPECT_TRUE(kept.ghost.positions.empty());  // the first run had none to race
    // A place every 0.1 s of the run.
    EXPECT_GT(kept.track.positions.size(), 100u);

    const Result replay = Launch("--replay " + Kept().string() + " --headless");
    ASSERT_EQ(replay.code, 0) << replay.out;
    ASSERT_NE(Hash(first.out), "");
    EXPECT_EQ(Hash(replay.out), Hash(first.out)) << first.out << replay.out;
    EXPECT_EQ(Line(replay.out, "ride: "), Line(first.out, "ride: "));
    EXPECT_EQ(Line(replay.out, "payout: "), Line(first.out, "payout: "));
    // Playing it back kept nothing of its own in the player's data dir.
    EXPECT_EQ(Read(Kept()).seed, kept.seed);

    // Another seed's ride races the first as its ghost; the first that beats it is kept
    // with that ghost, and its replay reaches its state too, ghost and all.
    for (int seed = 3; seed < 7; ++seed) {
        const Result next = Ride(seed);
        ASSERT_EQ(next.code, 0) << next.out;
        const ReplayFile now = Read(Kept());
        if (now.seed == kept.seed) continue;  // not a new best
        EXPECT_GT(now.score, kept.score);
        EXPECT_EQ(now.ghost.positions.size(), kept.track.positions.size());
        const Result again = Launch("--replay " + Kept().string() + " --headless");
        ASSERT_EQ(again.code, 0) << again.out;
        EXPECT_EQ(Hash(again.out), Hash(next.out)) << next.out << again.out;
        return;
    }
    ADD_FAILURE() << "no ride beat the first; the test needs other seeds";
}

TEST_F(ReplayRun, AReplayThisVersionCannotPlayIsRefusedWithOneLine) {
    ReplayFile other;
    other.version = "0.0.0-elsewhere";
    other.frameTimes = {1.0 / 60};
    const auto bytes = other.Encode();
    ASSERT_TRUE(engine::AtomicFile::Write(
        dir_ / "other.lsreplay",
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    const Result refused = Launch("--replay " + (dir_ / "other.lsreplay").string() + " --headless");
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.out, "lanesplit: " + (dir_ / "other.lsreplay").string() +
                               ": a replay of Lanesplit 0.0.0-elsewhere, which this version (" +
                               std::string(kVersion) + ") cannot play\n");

    FILE* f = std::fopen((dir_ / "cut.lsreplay").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size() - 3, f);
    std::fclose(f);
    const Result damaged = Launch("--replay " + (dir_ / "cut.lsreplay").string() + " --headless");
    EXPECT_EQ(damaged.code, 2);
    EXPECT_EQ(damaged.out, "lanesplit: " + (dir_ / "cut.lsreplay").string() +
                               ": the replay is damaged (its check fails)\n");
    const Result missing = Launch("--replay " + (dir_ / "none.lsreplay").string());
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("none.lsreplay: no such replay file"), std::string::npos);
    const Result both = Launch("--replay " + (dir_ / "other.lsreplay").string() + " --autopilot");
    EXPECT_EQ(both.code, 2);
    EXPECT_NE(both.out.find("--replay plays a recorded run"), std::string::npos) << both.out;
}

}  // namespace
}  // namespace game
