// NotificationChannel: a channel that reminders are sent on, as the local
// reminder service keeps it (identifier, name and description shown to the
// player, importance 1 to 5 with 3 the default). Registered by the game's
// reminder controller.
#pragma once

#include <string>

namespace sdk {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace sdk
