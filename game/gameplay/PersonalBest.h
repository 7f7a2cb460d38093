// PersonalBest: the one place that answers whether a run is a new personal best
// for its mode and level, and where that mode and level's best run is kept
// (replays/<Mode>-<level>.lsreplay under the data dir). Until the game keeps
// its own table of bests, the best is the score of the replay kept there. The
// run's recorder asks it when a run ends; the ghost area finds the best run by it.
#pragma once

#include <filesystem>
#include <optional>

namespace game {

class PersonalBest {
public:
    /// The mode's name in file names ("OneWay", "TwoWay", "TimeAttack", "Bomb").
    static const char* ModeName(int mode);
    /// The replay of the best run of this mode and level, in the data dir.
    static std::filesystem::path ReplayPath(int mode, int level);
    /// The best score of this mode and level so far; none when no run is kept.
    static std::optional<float> BestScore(int mode, int level);
    /// A run of this mode and level that scored `score` beats the best so far.
    static bool IsNewBest(int mode, int level, float score);
};

}  // namespace game
