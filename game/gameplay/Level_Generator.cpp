/*
 * Start puts the start section where this object stands before switching it on; without a section
 * it does nothing.
 */
#include "game/gameplay/Level_Generator.h"

#include "engine/core/GameObject.h"

namespace game {

void Level_Generator::Start() {
    if (!startSection) return;
    startSection->transform().SetPositionAndRotation(transform().position(),
                                                     transform().rotation());
    startSection->SetActive(true);
}

}  // namespace game
