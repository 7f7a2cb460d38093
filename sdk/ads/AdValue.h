// AdValue: what an advert's impression earned, as the "paid" event reports it:
// micro-units of a currency (1,000,000 micro-units are one unit).
#pragma once

#include <cstdint>
#include <string>

namespace sdk {

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

}  // namespace sdk
