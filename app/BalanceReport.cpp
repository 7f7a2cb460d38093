/*
 * Turns the printed summaries of single runs into per-level statistics and formats them as a table
 * and as CSV. ParseSummary makes one Run out of a launch's text, and the caller adds its level and
 * seed and stores it in runs. Levels works the figures out afresh on each call, and both Table and
 * Csv are built on it, so they show the same numbers and follow any change to runs.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/content/LevelTable.h"
#include "game/state/PersonalBests.h"

namespace app {
namespace {

// The last line of `out` that starts with `prefix`, without it.
std::optional<std::string> LastLine(const std::string& out, const std::string& prefix) {
    // A later match replaces an earlier one, so the final summary wins over similar lines printed
    // before it. rfind with position 0 tests only the start of the line.
    std::optional<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) found = line.substr(prefix.size());
    return found;
}

double Mean(double sum, int n) {
    return n > 0 ? sum / n : 0.0;
}

// Formats a distance for the table, with a dash where no run of the level ended early.
std::string Km(const std::optional<double>& v) {
    if (!v) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", *v);
    return buf;
}

}  // namespace

// Interpolates linearly between the two values around position q * (n - 1). For 1, 2, 4, 8 and q
// 0.25 the position is 0.75, which gives 1 + (2 - 1) * 0.75 = 1.75. The values must be in
// ascending order; an empty list gives 0.
double BalanceReport::Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto i = static_cast<size_t>(std::floor(at));
    if (i + 1 >= sorted.size()) return sorted.back();
    return sorted[i] + (sorted[i + 1] - sorted[i]) * (at - static_cast<double>(i));
}

std::optional<BalanceReport::Run> BalanceReport::ParseSummary(const std::string& out) {
    const auto frames = LastLine(out, "frames ");
    const auto ride = LastLine(out, "ride: ");
    const auto outcome = LastLine(out, "outcome: ");
    const auto payout = LastLine(out, "payout: ");
    // All four lines are required: a run that stopped before its payout gives no result rather
    // than one filled with zeros.
    if (!frames || !ride || !outcome || !payout) return std::nullopt;
    Run r;
    unsigned long long count = 0;
    if (std::sscanf(frames->c_str(), "%llu, time %lf s", &count, &r.launchSeconds) != 2)
        return std::nullopt;
    // These three are read only so that the line must have its full shape; the report does not
    // keep them.
    int combo = 0, coins = 0, gems = 0;
    if (std::sscanf(ride->c_str(),
                    "distance %f km, score %d, near misses %d, max combo %d, coins %d, gems %d",
                    &r.distanceKm, &r.score, &r.nearMisses, &combo, &coins, &gems) != 6)
        return std::nullopt;
    if (std::sscanf(payout->c_str(), "%d coins, ridden %f s", &r.payout, &r.rideSeconds) != 2)
        return std::nullopt;
    // Level and seed keep their defaults here, since the summary is not searched for them; the
    // caller sets them.
    r.outcome = *outcome;
    r.completed = r.outcome == "completed";
    return r;
}

std::vector<BalanceReport::Level> BalanceReport::Levels() const {
    std::vector<Level> levels;
    for (int level = 1; level <= game::LevelTable::kLevels; ++level) {
        Level l;
        l.level = level;
        int completed = 0;
        double score = 0, misses = 0, payout = 0, seconds = 0;
        std::vector<double> crashes;
        for (const Run& r : runs) {
            if (r.level != level) continue;
            ++l.runs;
            if (r.completed) {
                ++completed;
            } else {
                // Whatever ended the run short of completion counts here, not just one kind of
                // outcome.
                crashes.push_back(r.distanceKm);
            }
            score += r.score;
            misses += r.nearMisses;
            payout += r.payout;
            seconds += r.rideSeconds;
        }
        // Skipping the level avoids dividing by zero and keeps it out of the table, the CSV and
        // the chart's plots.
        if (l.runs == 0) continue;
        l.completionRate = static_cast<double>(completed) / l.runs;
        if (!crashes.empty()) {
            // Quantile relies on ascending order, and the runs arrive in the order in which they
            // finished.
            std::sort(crashes.begin(), crashes.end());
            l.crashQ1 = Quantile(crashes, 0.25);
            l.crashMedian = Quantile(crashes, 0.5);
            l.crashQ3 = Quantile(crashes, 0.75);
        }
        l.score = Mean(score, l.runs);
        l.nearMisses = Mean(misses, l.runs);
        l.payout = Mean(payout, l.runs);
        // Total coins over total time, so longer rides weigh more. 100 coins in 60 s and 20 in 30
        // s give 120 / 1.5 = 80 a minute, where the mean of the two rates would be 70.
        l.coinsPerMinute = seconds > 0 ? payout / (seconds / 60.0) : 0.0;
        l.secondsPerRun = Mean(seconds, l.runs);
        levels.push_back(l);
    }
    return levels;
}

std::string BalanceReport::Table() const {
    std::string out;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%s, %d run%s a level, bike %d, skill %.2f (run k of a level rides --seed k)\n",
                  game::PersonalBests::ModeName(mode), runsPerLevel, runsPerLevel == 1 ? "" : "s",
                  bike, static_cast<double>(skill));
    out += buf;
    out +=
        "level  completed  crash km: q1  median    q3    score  near misses  payout  "
        "coins/min  s/run\n";
    for (const Level& l : Levels()) {
        // The widths match the heading above, so a changed column needs both edited. The strings
        // from Km live until the call ends, which keeps their c_str() pointers valid.
        std::snprintf(buf, sizeof buf,
                      "%5d  %8.0f%%  %12s  %6s  %5s  %7.0f  %11.1f  %6.0f  %9.1f  %5.1f\n", l.level,
                      l.completionRate * 100.0, Km(l.crashQ1).c_str(), Km(l.crashMedian).c_str(),
                      Km(l.crashQ3).c_str(), l.score, l.nearMisses, l.payout, l.coinsPerMinute,
                      l.secondsPerRun);
        out += buf;
    }
    return out;
}

std::string BalanceReport::Csv() const {
    std::string out =
        "mode,level,runs,completion_rate,crash_km_q1,crash_km_median,crash_km_q3,score,"
        "near_misses,payout,coins_per_minute,seconds_per_run\n";
    // A missing quartile becomes an empty field, so the row keeps its number of columns.
    const auto opt = [](const std::optional<double>& v) {
        if (!v) return std::string();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", *v);
        return std::string(buf);
    };
    char buf[320];
    for (const Level& l : Levels()) {
        // The completion rate stays a fraction from 0 to 1 here, while the table shows it as a
        // percentage.
        std::snprintf(buf, sizeof buf, "%s,%d,%d,%.4f,%s,%s,%s,%.3f,%.3f,%.3f,%.3f,%.3f\n",
                      game::PersonalBests::ModeName(mode), l.level, l.runs, l.completionRate,
                      opt(l.crashQ1).c_str(), opt(l.crashMedian).c_str(), opt(l.crashQ3).c_str(),
                      l.score, l.nearMisses, l.payout, l.coinsPerMinute, l.secondsPerRun);
        out += buf;
    }
    return out;
}

}  // namespace app
