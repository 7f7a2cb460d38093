// LocalConsentConfig: how the local consent service behaves — the region this
// user is in, this device's hashed identifier (what a debug request lists to
// pretend another region), whether a form is set up at all, how long a
// refresh and a form load take (seconds of real time), the file that keeps the
// user's answer, and the form's look. The game's settings and the command line
// set it.
#pragma once

#include <filesystem>
#include <string>

#include "sdk/ads/HouseAdLook.h"

namespace sdk {

struct LocalConsentConfig {
    enum class Region { EuropeanEconomicArea, Elsewhere };

    Region region = Region::Elsewhere;
    std::string deviceHashedId;
    bool formConfigured = true;
    float refreshSeconds = 0.3f;
    float loadSeconds = 0.3f;
    /// Empty: the answer lasts only while the service does.
    std::filesystem::path stateFile;
    HouseAdLook look;
};

}  // namespace sdk
