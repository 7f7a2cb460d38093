// CoolDownTimer: keeps the button that leads to a spin of the wheel locked for
// a while (2 hours by default) after the last win, showing the time left as
// hours:minutes:seconds, and frees it when the time is up. The cooldown lasts
// across launches through "LastWatchedTime" (a tick date); the start of the
// current one is shared process memory, reloaded whenever such a button is
// enabled. It sits on the button; the reward panels of the main menu put it there.
//
// The time left is taken from the wall clock at every tick of the countdown,
// so it stays right when the clock moves on while the game is away or paused.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SequenceHandle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CoolDownTimer : public engine::Behaviour {
public:
    int32_t waitfor = 7200;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> TimerData;
    engine::Ref<engine::GameObject> WatchVideoData;
    static inline engine::Instant Time1ForAds{};

    void OnEnable() override;

    /// True, restarting the reference time, when the cooldown is over; otherwise
    /// locks the button and starts the countdown.
    bool isDealayCompleteForVideoAds();
    /// Restarts the reference time at now.
    void setTime1ForAds();
    /// The countdown from `SecondsPassed` seconds left.
    engine::Sequence ShowTimer(float SecondsPassed);

    /// "1:30:0" for 5400 seconds: whole hours, minutes and seconds, no padding.
    static std::string TimerString(double secondsLeft);

private:
    void SetLocked(bool locked);
    double SecondsLeft() const;

    engine::SequenceHandle countdown_;
};

}  // namespace game
