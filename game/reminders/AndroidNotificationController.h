// AndroidNotificationController: the reminder scheduler's link to the local
// reminder service (sdk/notifications) — the permission check, the one channel
// every reminder goes on, and scheduling a reminder. It sits on the scheduler's
// object; NativeAndroidNotification calls it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class AndroidNotificationController : public engine::Behaviour {
public:
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* kChannelId = "channelid";
    static constexpr const char* kChannelName = "ChannelName";
    static constexpr const char* kChannelDescription = "Description";
    static constexpr int kChannelImportance = 3;  // default importance
    static constexpr const char* kSmallIcon = "icon_l";

    /// Asks for the permission to show reminders unless it has been granted.
    void RequestAuthorization();
    /// Registers the reminders' channel (again is harmless).
    void RequestNotificationChannel();
    /// Schedules one reminder `fireTimeinSeconds` HOURS from now (the argument
    /// counts hours, whatever its name says). When the service reports it
    /// scheduled, every reminder is cancelled and it is sent again, so the new
    /// one replaces all earlier ones; when the service cannot say, earlier
    /// reminders stay.
    void SendNotification(const std::string& title, const std::string& text, int fireTimeinSeconds);
};

}  // namespace game
