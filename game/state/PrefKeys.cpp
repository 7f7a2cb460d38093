/*
 * Picks a best-score key by mode number and returns a reference to a static constant, which
 * callers may keep.
 */
#include "game/state/PrefKeys.h"

namespace game {

const IntPref& PrefKeys::BestScoreOfMode(int mode) {
    switch (mode) {
        case 1:
            return bestScoreTwoWay;
        case 2:
            return bestScoreTimeAttack;
        case 3:
            return bestScoreBomb;
        default:
            return bestScoreOneWay;
    }
}

}  // namespace game
