// RunSummary: the lines a headless run prints when it ends — frames, clock,
// scene, and a hash of every object's state — so two runs with the same seed
// and script can be compared. The game adds its own lines (the ride's numbers).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

class RunSummary {
public:
    /// The tag of the objects that drive a run from outside (the autopilot, a replay):
    /// they are not the game's state, so a replay arrives at its run's hash.
    static constexpr const char* kDriverTag = "RunDriver";

    /// A hash of the names, activity and placement (to a thousandth) of every loaded
    /// object but the drivers.
    static uint64_t StateHash();
    /// The summary lines of the current runtime, with the game's lines appended;
    /// the frames are counted from `startFrame` (the clock's count when the run began).
    static std::vector<std::string> Lines(uint64_t startFrame = 0);
    /// Adds a source of game lines (the ride's distance, score ...).
    static void AddSource(std::function<void(std::vector<std::string>&)> source);
    static void ClearSources();
};

}  // namespace app
