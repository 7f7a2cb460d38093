/*
 * Clamps level numbers, so 0 gives 1 and 14 gives 10.
 */
#include "game/content/LevelTable.h"

namespace game {

int LevelTable::ValidLevel(int levelNo) {
    return levelNo < 1 ? 1 : (levelNo > kLevels ? kLevels : levelNo);
}

}  // namespace game
