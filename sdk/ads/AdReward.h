// AdReward: what a rewarded advert says it gives when watched to its end. The
// game ignores it (each caller knows its own reward) but the network reports it.
#pragma once

#include <string>

namespace sdk {

struct AdReward {
    std::string type;
    double amount = 0.0;
};

}  // namespace sdk
