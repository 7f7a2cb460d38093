// LevelTable: what differs between the ten levels of a mode (assets/levels.json):
// the distance to ride, the time-attack clock and the lighting. The run reads
// the current level's row; level numbers outside 1..10 read the nearest row.
#pragma once

#include <array>
#include <cstddef>

namespace game {

struct LevelData {
    /// Distance to ride to complete the level, in kilometres.
    float distance = 1.0f;
    /// The time-attack clock at the start, in seconds.
    float timeAttack = 60.0f;
    /// DayOrNight of the run: 0 Day, 1 Night, 2 Rainy, 3 Snowy.
    int dayOrNight = 0;
};

class LevelTable {
public:
    static constexpr int kLevels = 10;
    std::array<LevelData, kLevels> levels{};

    /// The level number clamped to 1..10.
    static int ValidLevel(int levelNo);
    /// The row of a level number (clamped to 1..10).
    const LevelData& Level(int levelNo) const {
        return levels[static_cast<std::size_t>(ValidLevel(levelNo) - 1)];
    }
};

}  // namespace game
