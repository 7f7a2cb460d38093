// InitializationStatus: what the network reports when its start-up is done:
// the state of each mediation adapter, in the network's own order.
#pragma once

#include <string>
#include <vector>

namespace sdk {

struct InitializationStatus {
    struct Adapter {
        std::string name;
        bool ready = false;
        std::string description;
    };
    std::vector<Adapter> adapters;
};

}  // namespace sdk
