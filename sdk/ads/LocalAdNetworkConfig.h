// LocalAdNetworkConfig: how the local advert network behaves — how often a
// load fills, how long loads and the start-up take (seconds of real time, the
// virtual clock when headless), when a load gives up, which mediation
// adapters report ready, how long each kind of advert plays, whether the
// viewer closes every advert by itself at its end, and what it shows. The
// game's advert settings and the command line set it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ads/HouseAdLook.h"
#include "sdk/ads/HouseCreative.h"
#include "sdk/ads/InitializationStatus.h"

namespace sdk {

struct LocalAdNetworkConfig {
    /// The chance, 0 to 1, that a load is filled.
    float fillRate = 1.0f;
    float loadLatency = 0.5f;
    /// A load that would take longer fails with a timeout after this long.
    float loadTimeout = 8.0f;
    float initSeconds = 0.5f;
    std::vector<InitializationStatus::Adapter> adapters;
    /// Seconds each full-screen format plays, by AdFormat (the banner entry is unused).
    std::array<float, 5> playSeconds{0.0f, 5.0f, 15.0f, 15.0f, 5.0f};
    /// What one impression earns, by AdFormat, in micro-units of `currency`.
    std::array<int64_t, 5> impressionMicros{200, 4000, 9000, 7000, 3000};
    std::string currency = "USD";
    /// The viewer watches every advert to its end and then closes it.
    bool autoClose = false;
    /// Seed of the fill decisions (the network's own, so the game's sequence never shifts).
    uint64_t seed = 0;
    std::vector<HouseCreative> creatives;
    HouseAdLook look;
};

}  // namespace sdk
