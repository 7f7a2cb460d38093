/*
 * Locks a button until waitfor seconds have passed since Time1ForAds, which all instances share.
 * OnEnable loads that time from the preferences and runs the check, which either frees the button
 * or starts ShowTimer to count down and free it later.
 */
#include "game/rewards/CoolDownTimer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Waits.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"
#include "game/state/TickDate.h"

namespace game {

std::string CoolDownTimer::TimerString(double secondsLeft) {
    // 3725.9 seconds gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "1:2:5".
    const auto k = static_cast<int64_t>(secondsLeft);
    const auto hours = static_cast<int64_t>(std::floor(secondsLeft / 3600.0));
    char text[64];
    std::snprintf(text, sizeof text, "%lld:%lld:%lld", static_cast<long long>(hours),
                  static_cast<long long>(k % 3600 / 60), static_cast<long long>(k % 60));
    return text;
}

void CoolDownTimer::OnEnable() {
    const std::string stored = PrefKeys::LastWatchedTime.Get();
    // With no stored time there is no cooldown to resume, and the button is left as it stands.
    if (stored.empty()) return;
    // A stored time that does not read is the earliest date: the cooldown is long over.
    Time1ForAds = TickDate::Read(stored);
    isDealayCompleteForVideoAds();
}

double CoolDownTimer::SecondsLeft() const {
    const engine::Ticks since = engine::WallClock::Now() - Time1ForAds;
    // With 1800 s gone of 7200 this gives 5400. It is not held at 0: a negative result is how the
    // check below knows that the time is up.
    return static_cast<double>(waitfor) -
           std::chrono::duration_cast<std::chrono::duration<double>>(since).count();
}

void CoolDownTimer::SetLocked(bool locked) {
    if (engine::Button* b = GetComponent<engine::Button>()) b->SetInteractable(!locked);
    if (engine::GameObject* w = WatchVideoData.get()) w->SetActive(!locked);
    if (engine::GameObject* t = TimerData.get()) t->SetActive(locked);
}

bool CoolDownTimer::isDealayCompleteForVideoAds() {
    // Ends the previous countdown first, so two never write the same text.
    StopCoroutine(countdown_);
    const double left = SecondsLeft();
    if (left < 0.0) {
        // Success starts a new period, so asking again at once returns false and locks the button.
        // The new time is kept in memory only; OnEnable overwrites it when a stored one exists.
        Time1ForAds = engine::WallClock::Now();
        // A button locked by an earlier check whose countdown was cut short is free again.
        SetLocked(false);
        return true;
    }
    SetLocked(true);
    if (gameObject().activeInHierarchy())
        countdown_ = StartCoroutine(ShowTimer(static_cast<float>(left)));
    return false;
}

void CoolDownTimer::setTime1ForAds() {
    Time1ForAds = engine::WallClock::Now();
}

engine::Sequence CoolDownTimer::ShowTimer(float SecondsPassed) {
    double t = SecondsPassed;
    while (t > 0.0) {
        if (engine::Text* text = TimerText.get()) text->SetText(TimerString(t));
        co_await engine::WaitForSeconds{1.0f};
        // Read afresh from the shared time, so a setTime1ForAds call on any instance lengthens a
        // countdown already running.
        t = SecondsLeft();
    }
    SetLocked(false);
}

}  // namespace game
