// The balance simulator: its figures from the runs' summaries (rates, the
// quartiles of the distances of failed runs, coins a minute), and the
// executable riding every level of a mode in parallel, writing a CSV row per
// level that for one run a level is exactly what that run's own launch
// reports, and a chart that is not blank.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "tests/support/Launch.h"
#include "tests/support/Picture.h"

namespace app {
namespace {

// The progress line and the final ride line both carry distance, score and near misses but with
// different values, so a parser that stopped at the first match would fail the test.
constexpr char kSummary[] =
    "[  15 s] ride: distance 0.339 km, score 484, near misses 3, max combo 3, coins 10, gems 0\n"
    "frames 2610, time 43.500 s (scaled 43.500 s), scene 3, objects 1879, state eb1c14631f8b3328\n"
    "ride: distance 1.000 km, score 1870, near misses 12, max combo 4, coins 50, gems 0\n"
    "outcome: completed\n"
    "payout: 750 coins, ridden 30.966 s\n";

TEST(BalanceReport, ReadsARunsSummary) {
    const auto run = BalanceReport::ParseSummary(kSummary);
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(run);
    // The summary's own lines, not the progress line before them.
    EXPECT_FLOAT_EQ(run->distanceKm, 1.0f);
    EXPECT_EQ(run->score, 1870);
    EXPECT_EQ(run->nearMisses, 12);
    EXPECT_EQ(run->payout, 750);
    EXPECT_FLOAT_EQ(run->rideSeconds, 30.966f);
    // The launch's 43.5 s comes from the frames line and covers more than the 30.966 s ridden, so
    // the two times must not be swapped.
    EXPECT_DOUBLE_EQ(run->launchSeconds, 43.5);
    EXPECT_TRUE(run->completed);
    // A launch that printed no payout (its run never ended) gives no run.
    std::string unfinished = kSummary;
    // The payout line is the last one, so erasing from it to the end leaves the ride and outcome
    // lines whole and makes the missing payout the sole reason for refusal.
    unfinished.erase(unfinished.find("payout:"));
    EXPECT_FALSE(BalanceReport::ParseSummary(unfinished));
    EXPECT_FALSE(BalanceReport::ParseSummary("lanesplit: something went wrong\n"));
}

TEST(BalanceReport, LevelFiguresTakeCrashesFromTheFailedRunsOnly) {
    // Quantiles interpolate between sorted values at position q * (n - 1). For five values 0.25
    // lands on index 1, which is 2; for four values 0.5 lands on 1.5, halfway between 2 and 3; a
    // single value answers for any q.
    EXPECT_DOUBLE_EQ(BalanceReport::Quantile({1, 2, 3, 4, 5}, 0.25), 2.0);
    EXPECT_DOUBLE_EQ(BalanceReport::Quantile({1, 2, 3, 4}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(BalanceReport::Quantile({7}, 0.75), 7.0);

    BalanceReport report;
    report.runsPerLevel = 4;
    // Near misses are set to the level number, so the average in a level's CSV row is easy to
    // recognise: 5.000 for level 5.
    const auto run = [](int level, bool completed, float km, int payout, float seconds) {
        BalanceReport::Run r;
        r.level = level;
        r.completed = completed;
        r.distanceKm = km;
        r.payout = payout;
        r.rideSeconds = seconds;
        r.score = 100;
        r.nearMisses = level;
        return r;
    };
    // Level 5 has one run although runsPerLevel is 4, which shows that the figures divide by the
    // runs present. The failed distances of level 2 are out of order, so the quartiles depend on
    // sorting.
    report.runs = {run(2, true, 2.0f, 600, 60), run(2, false, 0.4f, 100, 20),
                   run(2, false, 1.2f, 200, 40), run(2, false, 0.8f, 300, 30),
                   run(5, true, 2.0f, 900, 90)};
    const auto levels = report.Levels();
    ASSERT_EQ(levels.size(), 2u);
    const BalanceReport::Level& two = levels[0];
    EXPECT_EQ(two.level, 2);
    EXPECT_EQ(two.runs, 4);
    EXPECT_DOUBLE_EQ(two.completionRate, 0.25);
    EXPECT_NEAR(*two.crashMedian, 0.8, 1e-6);  // of 0.4, 0.8 and 1.2 only
    // Of the three failed distances, the first quartile sits at index 0.5, midway between 0.4 and
    // 0.8, and the third at 1.5, midway between 0.8 and 1.2.
    EXPECT_NEAR(*two.crashQ1, 0.6, 1e-6);
    EXPECT_NEAR(*two.crashQ3, 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(two.payout, 300.0);
    // Total coins over total time: 1200 coins in 2.5 minutes is 480. Averaging the four runs' own
    // rates of 600, 300, 300 and 600 would give 450 instead.
    EXPECT_DOUBLE_EQ(two.coinsPerMinute, 1200.0 / (150.0 / 60.0));
    EXPECT_DOUBLE_EQ(two.secondsPerRun, 37.5);
    EXPECT_FALSE(levels[1].crashMedian);  // every run completed
    const std::string csv = report.Csv();
    // The three empty cells are the crash quartiles, left blank when no run failed. 900 coins in
    // 90 seconds make the 600.000, and the newlines at both ends pin the whole row.
    EXPECT_NE(csv.find("\nOneWay,5,1,1.0000,,,,100.000,5.000,900.000,600.000,90.000\n"),
              std::string::npos)
        << csv;
}

// The executable on a copy of the game's data whose levels are short, so that a
// run of every level takes seconds.
class BalanceRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("lanesplit-balance-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers from an interrupted run are cleared
        // first.
        std::filesystem::remove_all(dir_);
        // dir_/out is left for the simulator to make.
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(LANESPLIT_SOURCE_ASSETS, dir_ / "assets",
                              std::filesystem::copy_options::recursive);
        std::ifstream in(dir_ / "assets" / "levels.json");
        std::string levels((std::istreambuf_iterator<char>(in)), {});
        // Every distance in the file is replaced, whatever its level or mode, and the rest of the
        // text is kept.
        levels =
            std::regex_replace(levels, std::regex("\"distance\": [0-9.]+"), "\"distance\": 0.15");
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before a launch reads it.
        std::ofstream(dir_ / "assets" / "levels.json") << levels;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    engine::testing::LaunchResult Launch(const std::string& args) const {
        // The variable points the executable at the shortened copy instead of the source assets.
        return engine::testing::Launch("LANESPLIT_ASSETS_DIR=" + (dir_ / "assets").string() + " " +
                                       LANESPLIT_EXECUTABLE + " " + args);
    }
    std::vector<std::vector<std::string>> Csv(const std::string& mode) const {
        // A file that is not there gives no rows, which the caller's row count then reports.
        std::ifstream in(dir_ / "out" / ("balance-" + mode + ".csv"));
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::stringstream cellsIn(line);
            for (std::string cell; std::getline(cellsIn, cell, ',');)
                cells.push_back(cell);
            // getline yields no cell after a final comma: "a,b," would give two. The added empty
            // cell keeps the count equal to the number of columns.
            if (!line.empty() && line.back() == ',') cells.emplace_back();
            rows.push_back(cells);
        }
        return rows;
    }
    std::filesystem::path dir_;
};

TEST_F(BalanceRun, EveryLevelGetsARowAndOneRunIsThatRunsOwnSummary) {
    const auto r =
        Launch("balance --mode TimeAttack --runs 1 --jobs 2 --out " + (dir_ / "out").string());
    ASSERT_EQ(r.code, 0) << r.out;
    // Ten levels with one run each.
    EXPECT_NE(r.out.find("10/10 runs"), std::string::npos) << r.out;
    const auto rows = Csv("TimeAttack");
    ASSERT_EQ(rows.size(), 11u);  // the header and ten levels
    ASSERT_EQ(rows[0].size(), 12u);
    EXPECT_EQ(rows[0][3], "completion_rate");
    // The header takes index 0, so a level's number is also its row index.
    for (size_t level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(rows[level].size(), 12u);
        EXPECT_EQ(rows[level][0], "TimeAttack");
        EXPECT_EQ(rows[level][1], std::to_string(level));
        EXPECT_EQ(rows[level][2], "1");
        const double rate = std::stod(rows[level][3]);
        EXPECT_GE(rate, 0.0);
        EXPECT_LE(rate, 1.0);
    }

    // Level 3's run is the run its own launch rides with the same choices and seed 1.
    const auto one =
        Launch("--autopilot --headless --seed 1 --data-dir " + (dir_ / "single").string() +
               " --config-dir " + (dir_ / "config").string() +
               " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1"
               " --pref SelectedModeIndex=int:2 --pref CurrentLevelNo=int:3"
               " --pref SelectedPlayerCarIndex=int:0");
    ASSERT_EQ(one.code, 0) << one.out;
    const auto run = BalanceReport::ParseSummary(one.out);
    ASSERT_TRUE(run) << one.out;
    const auto& row = rows[3];
    // With one run a level, the rate can only be 0 or 1 and each average is that run's own figure.
    EXPECT_EQ(std::stod(row[3]), run->completed ? 1.0 : 0.0);
    // A completed run leaves the crash cells empty, and stod throws on an empty string. For a
    // failed one the median of a single distance is that distance.
    if (!run->completed) {
        EXPECT_NEAR(std::stod(row[5]), run->distanceKm, 1e-3);
    }
    // The CSV rounds to three decimals, hence the tolerance.
    EXPECT_NEAR(std::stod(row[7]), run->score, 1e-3);
    EXPECT_NEAR(std::stod(row[8]), run->nearMisses, 1e-3);
    EXPECT_NEAR(std::stod(row[9]), run->payout, 1e-3);
    EXPECT_NEAR(std::stod(row[11]), run->rideSeconds, 1e-3);

    // The chart: written, the picture's size, and more than a blank page.
    const auto chart = engine::testing::Picture::LoadPng(dir_ / "out" / "balance-TimeAttack.png");
    ASSERT_GT(chart.width, 0);
    EXPECT_EQ(chart.width, 960);
    int inked = 0;
    // A pixel counts as ink when its first channel is below 200, so a light background does not
    // count. More than a fiftieth of the picture, 2 percent, must be inked.
    for (int y = 0; y < chart.height; ++y)
        for (int x = 0; x < chart.width; ++x)
            if (chart.at(x, y)[0] < 200) ++inked;
    EXPECT_GT(inked, chart.width * chart.height / 50) << "of " << chart.width * chart.height;
}

TEST_F(BalanceRun, OptionsItCannotRideAreRefusedWithOneLine) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Each case breaks one thing and lists a fragment of the message it must produce. The folder
    // case fails for any user, since /dev/null is not a directory and nothing can be made beneath
    // it.
    const Case cases[] = {
        {"balance --runs 2", "lanesplit: balance needs --mode"},
        {"balance --mode OneWay", "lanesplit: balance needs --runs N"},
        {"balance --mode Sideways --runs 1", "lanesplit: --mode needs a mode"},
        {"balance --mode OneWay --runs 1 --level 11", "--level needs a level from 1 to 10"},
        {"balance --mode OneWay --runs 1 --bike 99", "the garage has bikes 0 to"},
        {"balance --mode OneWay --runs 1 --out /dev/null/out", "cannot make the folder"},
        {"balance --mode OneWay --runs 1 --fast", "balance: unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        const auto r = Launch(c.args);
        // Expectations rather than assertions let the remaining cases run after a failure, and the
        // arguments in the message tell which one it was.
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        // Exactly one newline means that the refusal is the whole output, with no usage text or
        // progress around it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

}  // namespace
}  // namespace app
