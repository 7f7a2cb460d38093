/*
 * Keeps one scheduler alive across scenes and turns the two reward events into reminders. Awake
 * settles which copy is registered, Start prepares permission and channel, and both Update methods
 * go through Schedule, which differs only in log line, text and delay.
 */
#include "game/reminders/NativeAndroidNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/reminders/AndroidNotificationController.h"

namespace game {

NativeAndroidNotification* NativeAndroidNotification::instance() {
    NativeAndroidNotification* n = _instance.get();
    // A scheduler whose object is queued for destruction counts as absent, so a new copy can
    // register in its place.
    return n && !n->gameObject().destroyQueued() ? n : nullptr;
}

void NativeAndroidNotification::Awake() {
    if (NativeAndroidNotification* other = instance(); other && other != this) {
        // Returns before touching _instance or DontDestroyOnLoad, so the registered scheduler
        // stays as it was.
        engine::World::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void NativeAndroidNotification::Start() {
    androidNotificationController = gameObject().GetComponent<AndroidNotificationController>();
    if (AndroidNotificationController* c = androidNotificationController.get()) {
        c->RequestAuthorization();
        c->RequestNotificationChannel();
    }
}

void NativeAndroidNotification::Schedule(const char* message, const std::string& text, int hours) {
    engine::Log::Info(message);
    // A reward handed out before this scheduler's first frame still finds the controller.
    if (!androidNotificationController)
        androidNotificationController = gameObject().GetComponent<AndroidNotificationController>();
    AndroidNotificationController* c = androidNotificationController.get();
    if (!c) return;
    // Repeated for each reminder because this may run before Start. It asks nothing once
    // permission is granted, and the channel must exist before the send.
    c->RequestAuthorization();
    c->RequestNotificationChannel();
    c->SendNotification(title, text, hours);
}

void NativeAndroidNotification::UpdateDailyRewardNotification() {
    Schedule("UpdateNotification", description, scheduledTime);
}

void NativeAndroidNotification::UpdateSpinWheelNotification() {
    Schedule("UpdateNotification For SpinWheel", spinWheelDescription, scheduledTimeForSpinWheel);
}

}  // namespace game
