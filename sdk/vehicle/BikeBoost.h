// BikeBoost: one of the bike's two boosts, nitrous or turbo, as the bike
// controller keeps it. A fitted boost fires only when fully charged: for its
// duration it lifts the top speed and adds pull, then it recharges from empty
// over its recharge time. The controller fires it from the player's key or
// on-screen button and steps it every physics step; the boost's look and sound
// read its state.
#pragma once

namespace sdk {

struct BoostTuning {
    float duration = 3.0f;       // s the boost lasts
    float recharge = 10.0f;      // s from empty to ready again
    float topSpeedGain = 30.0f;  // km/h above the bike's top speed while it lasts
    float acceleration = 5.0f;   // m/s² added to the pull while it lasts
};

class BikeBoost {
public:
    /// The boost is on the bike (bought in the garage); an unfitted one never fires.
    bool fitted = false;

    /// Starts the boost when it is fitted, ready and not already running.
    bool Fire(const BoostTuning& tuning);
    /// Runs it down while active and recharges it afterwards.
    void Step(float dt, const BoostTuning& tuning);
    /// Back to full and not running (a new bike, a revive).
    void Reset();

    bool active() const { return left_ > 0.0f; }
    bool ready() const { return fitted && !active() && charge_ >= 1.0f; }
    /// 1 ready; while running it falls from 1 to 0 over the duration; then it rises
    /// back to 1 over the recharge.
    float charge() const { return charge_; }

private:
    float left_ = 0.0f;
    float charge_ = 1.0f;
};

}  // namespace sdk
