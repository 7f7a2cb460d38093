/*
 * Counts the running boost's seconds down with the charge tied to them, then refills the charge
 * step by step.
 */
#include "sdk/vehicle/BikeBoost.h"

#include <algorithm>

namespace sdk {

bool BikeBoost::Fire(const BoostTuning& tuning) {
    if (!ready() || tuning.duration <= 0.0f) return false;
    left_ = tuning.duration;
    return true;
}

void BikeBoost::Step(float dt, const BoostTuning& tuning) {
    if (active()) {
        // The step that ends the boost returns too, so recharging begins with the next one.
        left_ = std::max(0.0f, left_ - dt);
        charge_ = tuning.duration > 0.0f ? left_ / tuning.duration : 0.0f;
        return;
    }
    if (charge_ < 1.0f) {
        charge_ = tuning.recharge > 0.0f ? std::min(1.0f, charge_ + dt / tuning.recharge) : 1.0f;
    }
}

void BikeBoost::Reset() {
    left_ = 0.0f;
    charge_ = 1.0f;
}

}  // namespace sdk
