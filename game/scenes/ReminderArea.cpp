#include "game/scenes/ReminderArea.h"

#include "engine/core/GameObject.h"
#include "game/content/GameData.h"
#include "game/reminders/AndroidNotificationController.h"
#include "game/reminders/NativeAndroidNotification.h"

namespace game {

void ReminderArea::Create(const GameData& data) {
    const RewardsData::Reminders& r = data.rewards.reminders;
    engine::GameObject& go = engine::GameObject::Create("NativeAndroidNotification");
    go.AddComponent<AndroidNotificationController>();
    auto& scheduler = go.AddComponent<NativeAndroidNotification>();
    scheduler.title = r.title;
    scheduler.description = r.description;
    scheduler.scheduledTime = r.scheduledTime;
    scheduler.spinWheelDescription = r.spinWheelDescription;
    scheduler.scheduledTimeForSpinWheel = r.scheduledTimeForSpinWheel;
}

}  // namespace game
