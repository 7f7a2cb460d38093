/*
 * Sets up the two halves of the reminder feature at launch from the rewards data. Scheduler makes
 * an object that carries the notification controller and the scheduling component with its texts
 * and times. Notice builds a separate canvas with a hidden banner and gives ReminderNotice the
 * widgets it needs to fill and show it. The halves share no pointers here.
 */
#include "game/scenes/ReminderArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/reminders/AndroidNotificationController.h"
#include "game/reminders/NativeAndroidNotification.h"
#include "game/reminders/ReminderNotice.h"
#include "game/scenes/UiBuilder.h"

namespace game {
namespace {

// Above the menus' overlays and popups, under the screen fade.
constexpr int kNoticeSortingOrder = 60;

// The controller is added before the scheduler, on the same object, so it is already there when
// the scheduler component is created.
void Scheduler(const RewardsData::Reminders& r) {
    engine::GameObject& go = engine::GameObject::Create("NativeAndroidNotification");
    go.AddComponent<AndroidNotificationController>();
    auto& scheduler = go.AddComponent<NativeAndroidNotification>();
    scheduler.title = r.title;
    scheduler.description = r.description;
    scheduler.scheduledTime = r.scheduledTime;
    scheduler.spinWheelDescription = r.spinWheelDescription;
    scheduler.scheduledTimeForSpinWheel = r.scheduledTimeForSpinWheel;
}

void Notice(const RewardsData& data) {
    const SceneLayout& l = data.layout;
    engine::Canvas& canvas =
        UiBuilder::MakeCanvas("ReminderNotice", l.referenceResolution, kNoticeSortingOrder);
    // Marking the canvas object is enough to keep the banner and its texts across scene loads,
    // because they are all its children.
    engine::SceneManager::DontDestroyOnLoad(canvas.gameObject());
    // A click on the banner puts it away.
    engine::Button& banner =
        UiBuilder::MakeButton("Banner", canvas.transform(), l.Widget("ReminderBanner"), "");
    engine::Image& icon =
        UiBuilder::MakeImage("Icon", banner.transform(), l.Widget("ReminderIcon"));
    icon.SetSprite("disc");
    // The icon lies on top of the banner button, so it must not catch the pointer, or a click on
    // it would miss the banner.
    icon.SetRaycastTarget(false);
    // Starts hidden; ReminderNotice receives the banner object below and controls it from then on.
    banner.gameObject().SetActive(false);
    auto& notice = canvas.gameObject().AddComponent<ReminderNotice>();
    notice.banner = banner.gameObject();
    notice.titleText =
        UiBuilder::MakeText("Title", banner.transform(), l.Widget("ReminderTitle"), "");
    notice.bodyText = UiBuilder::MakeText("Text", banner.transform(), l.Widget("ReminderText"), "");
    notice.showSeconds = data.reminders.showSeconds;
    engine::Ref<ReminderNotice> held(notice);
    banner.onClick.Add([held] {
        if (ReminderNotice* n = held.get()) n->Dismiss();
    });
}

}  // namespace

void ReminderArea::Create(const GameData& data) {
    Scheduler(data.rewards.reminders);
    Notice(data.rewards);
}

}  // namespace game
