// ReminderNotice: how the desktop game shows a reminder, as a phone would show
// its notification: a banner across the top of the window with the reminder's
// title and text, for a few seconds of real time (a click puts it away). It
// asks the reminder service every second for reminders that have fallen due,
// so one that falls due while the game runs shows at once, and at launch it
// shows, once, those that fell due while the game was closed. Several wait in
// turn. It lives on the reminder canvas, which survives scene loads; the
// reminder area of the scenes builds it.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/notifications/LocalNotification.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ReminderNotice : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    /// Puts the shown reminder away (the banner's click).
    void Dismiss();

    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> bodyText;
    /// Seconds of real time a reminder stays up.
    float showSeconds = 6.0f;
    /// Seconds of real time between two questions to the service.
    float pollSeconds = 1.0f;

    /// Reminders shown so far in this launch.
    int shownCount() const { return shown_; }
    bool showing() const { return showingFor_ >= 0.0f; }

private:
    void Poll();
    void ShowNext();

    std::deque<sdk::LocalNotification> waiting_;
    float untilPoll_ = 0.0f;
    float showingFor_ = -1.0f;
    int shown_ = 0;
};

}  // namespace game
