/*
 * Reads the boost state of the current player's bike each frame and copies it to two HUD dials and
 * a screen glow. Without a player or a bike, everything is hidden. Otherwise each dial shows its
 * boost's charge and readiness, and the glow follows whichever boost is active.
 */
#include "game/gameplay/BoostGauge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "sdk/vehicle/BikeController.h"

namespace game {

void BoostGauge::Show(Dial& dial, bool fitted, float charge, bool ready) const {
    engine::GameObject* button = dial.button.get();
    if (!button) return;
    // Switches the button only on a change; a boost that isn't fitted needs no further drawing.
    if (button->activeSelf() != fitted) button->SetActive(fitted);
    if (!fitted) return;
    if (engine::Image* ring = dial.ring.get()) ring->SetFillAmount(charge);
    if (engine::Image* face = dial.face.get()) {
        const engine::Color& r = dial.readyColor;
        // Dims the colour but keeps its alpha: at the default 0.45, a channel of 0.8 shows as
        // 0.36.
        const engine::Color c =
            ready ? r : engine::Color{r.r * dimmed, r.g * dimmed, r.b * dimmed, r.a};
        if (face->color() != c) face->SetColor(c);
    }
}

void BoostGauge::Update() {
    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    const sdk::BikeController* bike = player ? player->carController.get() : nullptr;
    if (!bike) {
        Show(nitro, false, 0.0f, false);
        Show(turbo, false, 0.0f, false);
        if (glow) glow->gameObject().SetActive(false);
        return;
    }
    Show(nitro, bike->useNOS, bike->nos().charge(), bike->nos().ready());
    Show(turbo, bike->useTurbo, bike->turbo().charge(), bike->turbo().ready());
    if (engine::Image* g = glow.get()) {
        const bool on = bike->nos().active() || bike->turbo().active();
        if (g->gameObject().activeSelf() != on) g->gameObject().SetActive(on);
        // The nitrous colour wins when both boosts run at once.
        const engine::Color& c = bike->nos().active() ? nitroGlow : turboGlow;
        if (on && g->color() != c) g->SetColor(c);
    }
}

}  // namespace game
