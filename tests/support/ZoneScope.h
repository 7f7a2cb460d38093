// ZoneScope: sets the local time zone (TZ) for one test and puts the old one
// back, so date tests can run in named zones. POSIX rules such as
// "CET-1CEST,M3.5.0,M10.5.0/3" need no zone database on the machine.
#pragma once

#include <time.h>

#include <cstdlib>
#include <string>

namespace tests {

class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
            had_ = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

/// Central Europe and the US east coast, with their summer times.
inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace tests
