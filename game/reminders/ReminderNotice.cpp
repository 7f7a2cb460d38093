/*
 * Collects due reminders from the notification service and shows them one at a time on a banner.
 * Poll fills the waiting_ queue, ShowNext takes from its front, and Update times both the polling
 * and the display in unscaled time, so a paused game does not hold them up. A negative showingFor_
 * means that nothing is on show.
 */
#include "game/reminders/ReminderNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "sdk/notifications/NotificationService.h"

namespace game {

void ReminderNotice::Start() {
    if (engine::GameObject* b = banner.get()) b->SetActive(false);
    Poll();  // what fell due while the game was closed
}

void ReminderNotice::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    untilPoll_ -= dt;
    if (untilPoll_ <= 0.0f) Poll();
    if (showing()) {
        showingFor_ += dt;
        // The next waiting reminder comes up in a later Update, so the banner is off in between.
        if (showingFor_ >= showSeconds) Dismiss();
    } else if (!waiting_.empty()) {
        ShowNext();
    }
}

void ReminderNotice::Poll() {
    // Reset before the service check, so a missing service is asked for again once per interval,
    // not every frame.
    untilPoll_ = pollSeconds;
    sdk::NotificationService* service = sdk::NotificationService::Current();
    if (!service) return;
    for (sdk::LocalNotification& due : service->TakeDue(engine::WallClock::Now()))
        waiting_.push_back(std::move(due));
    if (!showing() && !waiting_.empty()) ShowNext();
}

void ReminderNotice::ShowNext() {
    // Needs a non-empty queue, which both callers check. The reminder is moved out first because
    // pop_front destroys the element.
    const sdk::LocalNotification next = std::move(waiting_.front());
    waiting_.pop_front();
    if (engine::Text* t = titleText.get()) t->SetText(next.title);
    if (engine::Text* t = bodyText.get()) t->SetText(next.text);
    if (engine::GameObject* b = banner.get()) b->SetActive(true);
    showingFor_ = 0.0f;
    ++shown_;
    engine::Log::Info("Reminder: " + next.title + ": " + next.text);
}

void ReminderNotice::Dismiss() {
    showingFor_ = -1.0f;
    if (engine::GameObject* b = banner.get()) b->SetActive(false);
}

}  // namespace game
