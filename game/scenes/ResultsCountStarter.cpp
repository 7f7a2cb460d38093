/*
 * Each time the panel is enabled, a coroutine waits for `delay` and then starts the counting
 * labels beneath it.
 */
#include "game/scenes/ResultsCountStarter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "game/gameplay/VX_CountAnimation_Handler.h"

namespace game {

void ResultsCountStarter::OnEnable() {
    StartCoroutine(StartCounts());
}

engine::Sequence ResultsCountStarter::StartCounts() {
    // Real time, so the wait also ends while the game's time is stopped.
    co_await engine::WaitForSecondsRealtime{delay};
    std::vector<VX_CountAnimation_Handler*> counts;
    gameObject().GetComponentsInChildren(counts);
    for (VX_CountAnimation_Handler* count : counts) {
        // A label with actNow set is left alone, so its count is not started a second time.
        if (count->actNow) continue;
        count->GetNumber();
        count->Count();
    }
}

}  // namespace game
