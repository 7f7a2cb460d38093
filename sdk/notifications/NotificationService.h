// NotificationService: the game's local reminder service, standing in for the
// phone's. It keeps channels, the permission to show reminders and the
// scheduled reminders in `reminders.json` under the data dir, so that they
// outlive the process; each change is written at once (to a new file that
// replaces the old, so a crash leaves one or the other whole).
//
// The permission is asked once: the first RequestPermission takes the answer
// the service was made with (a setting) and remembers it; later requests give
// the remembered answer. A refused permission does not stop scheduling; due
// reminders are then dropped unseen.
//
// The game's reminder controller sends and cancels; the game's reminder
// notice takes the due ones (TakeDue) and shows them; `--list-reminders`
// prints scheduled(). Whoever builds the engine makes one; while it lives it
// is Current().
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LocalTime.h"
#include "engine/core/ModuleSystem.h"
#include "sdk/notifications/LocalNotification.h"
#include "sdk/notifications/NotificationChannel.h"

namespace sdk {

class NotificationService final : public engine::ModuleSystem<NotificationService> {
public:
    enum class Permission { NotAsked, Granted, Refused };
    /// Unavailable: the service could not keep its file, so it cannot vouch for
    /// any reminder.
    enum class Status { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

    /// Reads what `dataDir`/reminders.json holds. `grantWhenAsked` is the answer
    /// the first permission request gets.
    NotificationService(std::filesystem::path dataDir, bool grantWhenAsked);
    ~NotificationService() override;

    static constexpr const char* kFileName = "reminders.json";

    /// Registers or updates a channel (registering the same one again changes nothing).
    void RegisterChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    Permission permission() const { return permission_; }
    /// Asks for the permission once; afterwards gives the remembered answer.
    Permission RequestPermission();

    /// Schedules `notification` on `channel`; returns its new identifier, or 0
    /// (nothing scheduled, logged) when the channel is not registered.
    int Send(LocalNotification notification, std::string_view channel);
    Status GetStatus(int id) const;
    /// Cancels every scheduled reminder.
    void CancelAll();
    /// Scheduled reminders, earliest first.
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

    /// Removes the reminders due by `now` from the schedule (they count as
    /// delivered) and returns them, earliest first; with the permission refused
    /// or never given they are dropped and nothing is returned.
    std::vector<LocalNotification> TakeDue(engine::Instant now);

    /// The reminder file, and whether the last write of it succeeded.
    const std::filesystem::path& file() const { return file_; }
    bool writable() const { return writable_; }

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    bool grantWhenAsked_;
    bool writable_ = true;
    Permission permission_ = Permission::NotAsked;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    /// The last few delivered identifiers, oldest first.
    std::vector<int> delivered_;
};

}  // namespace sdk
