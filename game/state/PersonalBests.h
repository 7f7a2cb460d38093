// PersonalBests: the player's best score in each mode on each level, kept
// under keys of our own ("personalBestOneWayLevel3") beside the "bestScore..."
// keys, which hold the last run's score. A run's end records its score when it
// beats the stored one (never a lower one); the level buttons, the mode panel
// and the results screen show them. Everything that wants a best (a ghost of
// the best run, say) reads it here.
#pragma once

#include <string>

namespace engine {
class PreferenceBatch;
}

namespace game {

class PersonalBests {
public:
    static constexpr int kModes = 4;
    static constexpr int kLevels = 10;

    /// A mode's name in keys, file names and on the command line ("OneWay", "TwoWay",
    /// "TimeAttack", "Bomb"; any other number is OneWay's).
    static const char* ModeName(int mode);
    /// The stored key of a mode number (any other number is OneWay's, as it plays)
    /// and a level (1..10, the nearest outside).
    static std::string Key(int mode, int level);
    /// The best score, 0 when none was recorded.
    static int Get(int mode, int level);
    static bool Has(int mode, int level);
    /// The best of a mode over all its levels, 0 when none.
    static int BestOfMode(int mode);
    /// A run scoring `score` sets a new best over `best`.
    static bool Beats(int score, int best) { return score > best; }
    /// Adds the new best to `batch` when `score` beats the stored one; true when it did.
    static bool Record(engine::PreferenceBatch& batch, int mode, int level, int score);

private:
    static int ValidMode(int mode);
    static int ValidLevel(int level);
};

}  // namespace game
