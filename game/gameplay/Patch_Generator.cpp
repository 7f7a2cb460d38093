/*
 * Moves ready-made sections to spawn points and switches them on. Start settles the level index,
 * and PatchAdvance picks the section by a flag its caller owns and keeps between calls.
 */
#include "game/gameplay/Patch_Generator.h"

#include "engine/core/GameObject.h"
#include "game/content/LevelTable.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

void PlaceAt(engine::GameObject& section, const engine::Transform& at) {
    section.transform().SetPositionAndRotation(at.position(), at.rotation());
    section.SetActive(true);
}

}  // namespace

void Patch_Generator::Start() {
    // A stored level outside 1..10 (0 when none was ever chosen) plays the nearest level.
    levelNo = LevelTable::ValidLevel(PrefKeys::CurrentLevelNo.Get()) - 1;
}

void Patch_Generator::PatchAdvance(bool& iconicDone) {
    // Taken over once and then cleared, so later calls leave iconicPos alone.
    if (bridgePos) {
        iconicPos = bridgePos;
        bridgePos.reset();
    }
    if (iconicDone) {
        if (continousPatch && continousSpaenPoint) PlaceAt(*continousPatch, *continousSpaenPoint);
        return;
    }
    if (!iconicPatch.empty() && iconicPos) {
        const int last = static_cast<int>(iconicPatch.size()) - 1;
        // Levels beyond the list use its last section: index 9 with 3 sections gives 2.
        const int index = levelNo < 0 ? 0 : (levelNo > last ? last : levelNo);
        if (engine::GameObject* patch = iconicPatch[static_cast<size_t>(index)].get())
            PlaceAt(*patch, *iconicPos);
    }
    // Set even if nothing could be placed, so the next call moves on to the repeating section.
    iconicDone = true;
}

}  // namespace game
