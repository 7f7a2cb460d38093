/*
 * Best scores live in the preference store, one integer per mode and level. Reads and writes build
 * their key through Key, which first brings both numbers into range, so they agree on the entry.
 * Reads go straight to Prefs, while Record only adds to the caller's batch.
 */
#include "game/state/PersonalBests.h"

#include <algorithm>

#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

// Indexed by mode number and part of the stored keys: renaming an entry would lose sight of its
// saved scores.
constexpr const char* kModeNames[PersonalBests::kModes] = {"OneWay", "TwoWay", "TimeAttack",
                                                           "Bomb"};

}  // namespace

const char* PersonalBests::ModeName(int mode) {
    return kModeNames[ValidMode(mode)];
}

int PersonalBests::ValidMode(int mode) {
    return mode >= 0 && mode < kModes ? mode : 0;
}

// Level 0 becomes 1 and level 14 becomes 10.
int PersonalBests::ValidLevel(int level) {
    return std::clamp(level, 1, kLevels);
}

std::string PersonalBests::Key(int mode, int level) {
    return std::string("personalBest") + ModeName(mode) + "Level" +
           std::to_string(ValidLevel(level));
}

int PersonalBests::Get(int mode, int level) {
    // A negative stored number reads as 0.
    return std::max(0, engine::Prefs::GetInt(Key(mode, level), 0));
}

bool PersonalBests::Has(int mode, int level) {
    return engine::Prefs::HasKey(Key(mode, level));
}

int PersonalBests::BestOfMode(int mode) {
    int best = 0;
    for (int level = 1; level <= kLevels; ++level)
        best = std::max(best, Get(mode, level));
    return best;
}

// A tie is not recorded, nor is a score of 0 on an empty entry, so Has stays false there.
bool PersonalBests::Record(engine::PreferenceBatch& batch, int mode, int level, int score) {
    if (!Beats(score, Get(mode, level))) return false;
    batch.SetInt(Key(mode, level), score);
    return true;
}

}  // namespace game
