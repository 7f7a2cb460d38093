/*
 * Turns the current state of the ride into text lines. Append writes them in a fixed order and
 * calls Outcome for the one telling how the run stands. The player, controller, dashboard and
 * results are looked up afresh on every call, so nothing is held between calls. Without a player
 * no line is added, while a missing dashboard only turns its two figures into 0.
 */
#include "game/scenes/RideReport.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/VX_GameOver_Handler.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "sdk/vehicle/BikeController.h"

namespace game {

std::string RideReport::Outcome() {
    const VX_PlayerHandler* p = VX_PlayerHandler::instance.get();
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!p || !controller) return "no ride";
    std::string outcome;
    // The order settles which word wins when several flags hold: a crashed run with gameOver also
    // set still reads "crashed", and "completed" needs gameOver with none of the earlier causes.
    if (p->isCrashedAnimPlayed) {
        outcome = "crashed";
    } else if (p->isTimeOver) {
        outcome = "time over";
    } else if (controller->mode == VX_GamePlay_Handler::Mode::Bomb && p->bombHealth <= 0.0f) {
        outcome = "bomb exploded";
    } else if (p->gameOver) {
        outcome = "completed";
    } else {
        return controller->gameStarted ? "riding" : "countdown";
    }
    // The riding and countdown cases have already returned, and "completed" implies gameOver, so
    // the suffix can only follow a crash, a timeout or an explosion.
    if (!p->gameOver && controller->rewardedPanal &&
        controller->rewardedPanal->activeInHierarchy()) {
        outcome += " (revive offered)";
    }
    return outcome;
}

void RideReport::Append(std::vector<std::string>& lines) {
    const VX_PlayerHandler* p = VX_PlayerHandler::instance.get();
    if (!p) return;
    const VX_UIDashboardDisplay* dashboard = VX_UIDashboardDisplay::Instance.get();
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        "ride: distance %.3f km, score %d, near misses %d, max combo %d, coins %d, gems %d",
        static_cast<double>(p->distance), static_cast<int>(p->score), p->nearMisses, p->maxCombo,
        dashboard ? dashboard->coinScore : 0, dashboard ? dashboard->gemsScore : 0);
    lines.emplace_back(buf);
    if (const sdk::BikeController* bike = p->carController.get()) {
        // A long bike name is cut to fit buf, since snprintf writes at most 255 characters and the
        // terminator.
        std::snprintf(buf, sizeof buf, "bike: %s at %.0f km/h, top speed %.0f km/h%s%s",
                      p->gameObject().name().c_str(), static_cast<double>(bike->speed),
                      static_cast<double>(bike->maxSpeed), bike->useNOS ? ", nitro" : "",
                      bike->useTurbo ? ", turbo" : "");
        lines.emplace_back(buf);
    }
    lines.push_back("outcome: " + Outcome());
    // Once the run has ended: what it paid and how long it was ridden.
    const auto* results = engine::World::FindObjectOfType<VX_GameOver_Handler>(true);
    const RunRecorder* recorder = RunRecorder::Current();
    // A negative payout leaves the line out, while a payout of 0 still prints.
    if (results && results->paidPayout() >= 0 && recorder) {
        std::snprintf(buf, sizeof buf, "payout: %d coins, ridden %.3f s", results->paidPayout(),
                      static_cast<double>(recorder->rideSeconds()));
        lines.emplace_back(buf);
    }
}

}  // namespace game
