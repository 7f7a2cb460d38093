// ConsentRequest: what the game sends when it asks the consent service to
// refresh: debug settings (a region to pretend to be in, honoured only on the
// listed test devices) and whether the user is tagged as under the age of
// consent.
#pragma once

#include <string>
#include <vector>

namespace sdk {

struct ConsentRequest {
    enum class Geography { Disabled, EuropeanEconomicArea, Elsewhere };

    Geography debugGeography = Geography::Disabled;
    /// Hashed device identifiers, 32 upper-case hexadecimal digits each.
    std::vector<std::string> testDeviceHashedIds;
    bool underAgeOfConsent = false;
};

}  // namespace sdk
