// DeferredCalls: answers a local service owes the game, each due at a time on
// the Runtime's unscaled clock (the virtual clock when headless). The service
// runs the due ones at the start of a frame, in the order they fell due, so
// they reach the game on the main thread and never inside the call that
// asked. The local advert network and consent service use it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

class DeferredCalls {
public:
    /// Seconds of unscaled time since the Runtime started (0 without one).
    static double Now();

    void After(double seconds, std::function<void()> call);
    /// Runs every call due by now; calls added meanwhile wait for a later frame.
    void RunDue();
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        double at = 0.0;
        uint64_t order = 0;
        std::function<void()> call;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> due_;
    uint64_t order_ = 0;
};

}  // namespace sdk
