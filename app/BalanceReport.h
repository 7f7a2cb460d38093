// BalanceReport: what the balance simulator found, level by level — the runs'
// results as their summaries gave them, and per level the completion rate, the
// distance of the runs that did not complete (median and quartiles), the mean
// score, near misses, payout and riding time, and the coins earned per minute
// of riding. It prints the table, writes the CSV and gives the chart its
// figures. BalanceSimulator fills it; tests read it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class BalanceReport {
public:
    /// One run, from its summary.
    struct Run {
        int level = 1;
        int seed = 1;
        std::string outcome;
        bool completed = false;
        float distanceKm = 0.0f;
        int score = 0;
        int nearMisses = 0;
        int payout = 0;
        float rideSeconds = 0.0f;
        /// The virtual time the whole launch ran (countdown and results included).
        double launchSeconds = 0.0;
    };
    /// A level's figures.
    struct Level {
        int level = 1;
        int runs = 0;
        /// 0 to 1.
        double completionRate = 0.0;
        /// Of the runs that did not complete (km); none when every run completed.
        std::optional<double> crashQ1, crashMedian, crashQ3;
        double score = 0.0;
        double nearMisses = 0.0;
        double payout = 0.0;
        double coinsPerMinute = 0.0;
        double secondsPerRun = 0.0;
    };

    int mode = 0;
    int bike = 0;
    float skill = 0.5f;
    int runsPerLevel = 0;
    std::vector<Run> runs;

    /// Reads one run's summary (the lines a headless autopilot launch prints); none
    /// when the summary lacks the ride's figures.
    static std::optional<Run> ParseSummary(const std::string& out);
    /// The figures of every level that has runs, in level order.
    std::vector<Level> Levels() const;
    /// The table, as printed.
    std::string Table() const;
    /// The same as CSV: a header and one row per level.
    std::string Csv() const;

    /// The value at `q` (0 to 1) of sorted values, between neighbours.
    static double Quantile(const std::vector<double>& sorted, double q);
};

}  // namespace app
