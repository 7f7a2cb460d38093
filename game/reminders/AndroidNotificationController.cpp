/*
 * Passes permission, channel and reminder requests on to the current notification service. Each
 * method looks the service up afresh and gives up when there is none. The channel has to be
 * registered before a reminder is sent, as reminders go out under its id.
 */
#include "game/reminders/AndroidNotificationController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "sdk/notifications/NotificationService.h"

namespace game {
namespace {

// Logs on every failed lookup, so a caller that runs all three public methods without a service
// leaves three warnings.
sdk::NotificationService* Service() {
    sdk::NotificationService* service = sdk::NotificationService::Current();
    if (!service) engine::Log::Warning("No reminder service: the reminder is not scheduled");
    return service;
}

}  // namespace

void AndroidNotificationController::RequestAuthorization() {
    sdk::NotificationService* service = Service();
    if (!service || service->permission() == sdk::NotificationService::Permission::Granted) return;
    service->RequestPermission();
}

void AndroidNotificationController::RequestNotificationChannel() {
    if (sdk::NotificationService* service = Service()) {
        service->RegisterChannel({.id = kChannelId,
                                  .name = kChannelName,
                                  .description = kChannelDescription,
                                  .importance = kChannelImportance});
    }
}

void AndroidNotificationController::SendNotification(const std::string& title,
                                                     const std::string& text,
                                                     int fireTimeinSeconds) {
    sdk::NotificationService* service = Service();
    if (!service) return;
    // Built once, so both sends below carry the same fire time.
    const sdk::LocalNotification reminder{
        .title = title,
        .text = text,
        .smallIcon = kSmallIcon,
        .fireTime = engine::WallClock::Now() + std::chrono::hours(fireTimeinSeconds)};
    const int id = service->Send(reminder, kChannelId);
    // The first send yields an id whose status can be asked for. CancelAll removes that reminder
    // along with the older ones, which is why it has to be sent a second time.
    if (service->GetStatus(id) == sdk::NotificationService::Status::Scheduled) {
        service->CancelAll();
        service->Send(reminder, kChannelId);
    }
}

}  // namespace game
