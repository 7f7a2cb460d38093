// RideReport: the lines about the ride that a headless run prints at its end —
// distance in km, score, near misses, longest combo, coins, gems, the bike with
// its speed, top speed and boosts, how the run stands or ended and, once it
// ended, what it paid and its riding time. The app adds it to its run summary;
// tests read it.
#pragma once

#include <string>
#include <vector>

namespace game {

class RideReport {
public:
    /// Appends the ride's lines (nothing when no gameplay scene is loaded).
    static void Append(std::vector<std::string>& lines);
    /// "riding", "countdown", "crashed", "time over", "bomb exploded", "completed",
    /// with " (revive offered)" while the revive offer is up; "no ride" without a player.
    static std::string Outcome();
};

}  // namespace game
