// LocalNotification: one reminder of the local reminder service — its title
// and text, the small icon it shows, the channel it was sent on and when it
// falls due. The service hands out the identifier when it is sent.
#pragma once

#include <string>

#include "engine/core/LocalTime.h"

namespace sdk {

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    engine::Instant fireTime{};

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace sdk
