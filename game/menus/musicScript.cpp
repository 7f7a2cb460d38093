/*
 * Flips a flag on each press and activates the music object while it is true.
 */
#include "game/menus/musicScript.h"

#include "engine/core/GameObject.h"

namespace game {

void musicScript::musicOnOff() {
    isOffMusic = !isOffMusic;
    if (music) music->SetActive(isOffMusic);
}

}  // namespace game
