/*
 * Works through a script's actions in order, as many in one call as are due by the time passed in.
 * next_ marks the action in hand and last_ the time the previous one was done, while waiting_ and
 * waitStart_ carry a wait-until over from one call to the next. A refused action or an expired
 * wait sets the error, and from then on each call returns false without touching the target.
 */
#include "app/ScriptPlayer.h"

namespace app {

// The separators keep error_ non-empty even when the reason is empty, and that is what failed()
// tests.
bool ScriptPlayer::Fail(const ScriptAction& a, const std::string& why) {
    error_ = script_.fileName() + ":" + std::to_string(a.line) + ": " + why;
    return false;
}

bool ScriptPlayer::Step(double now) {
    if (failed()) return false;
    constexpr double kEpsilon = 1e-9;
    const auto& actions = script_.actions();
    while (next_ < actions.size()) {
        const ScriptAction& a = actions[next_];
        if (waiting_) {
            if (!target_->Holds(a.condition)) {
                // Reached only while the condition does not hold, so one that comes true late
                // still passes. A step at exactly the limit goes on waiting.
                if (now - waitStart_ > a.timeout) {
                    return Fail(a, "wait-until " + a.condition.Describe() + " timed out after " +
                                       std::to_string(static_cast<int>(a.timeout)) + " s");
                }
                return true;
            }
            waiting_ = false;
            // What follows is timed from the moment the condition held, not from the start of the
            // wait.
            last_ = now;
            ++next_;
            continue;
        }
        // An action with no timing is due at last_, so it runs in the same call as the one before
        // it.
        double due = last_;
        if (a.timing == ScriptAction::Timing::At) due = a.seconds;
        if (a.timing == ScriptAction::Timing::After) due = last_ + a.seconds;
        // The small tolerance keeps rounding in the sums from putting an action off by a frame.
        if (now + kEpsilon < due) return true;

        std::string why;
        switch (a.kind) {
            case ScriptAction::Kind::Click:
                if (!target_->Click(a.target, why))
                    return Fail(a, "click " + a.target + ": " + why);
                break;
            case ScriptAction::Kind::PointerDown:
                if (!target_->PointerDown(a.target, why))
                    return Fail(a, "pointer-down " + a.target + ": " + why);
                break;
            case ScriptAction::Kind::PointerUp:
                if (!target_->PointerUp(a.target, why))
                    return Fail(a, "pointer-up " + a.target + ": " + why);
                break;
            case ScriptAction::Kind::KeyDown:
                target_->KeyDown(a.target);
                break;
            case ScriptAction::Kind::KeyUp:
                target_->KeyUp(a.target);
                break;
            case ScriptAction::Kind::Tilt:
                target_->SetTilt(a.tilt[0], a.tilt[1], a.tilt[2]);
                break;
            case ScriptAction::Kind::WaitUntil:
                // next_ stays put, so the loop comes back to this same action through the branch
                // above.
                waiting_ = true;
                waitStart_ = now;
                continue;  // test the condition at once
            case ScriptAction::Kind::AdvanceClock:
                target_->AdvanceClock(a.clockSeconds);
                break;
            case ScriptAction::Kind::Network:
                target_->SetOnline(a.online);
                break;
            case ScriptAction::Kind::AdsFill:
                if (!target_->SetAdvertFill(a.value, why)) return Fail(a, "ads-fill: " + why);
                break;
            case ScriptAction::Kind::AdsLatency:
                if (!target_->SetAdvertLatency(a.value, why)) return Fail(a, "ads-latency: " + why);
                break;
            case ScriptAction::Kind::Quit:
                target_->Quit();
                break;
        }
        // The time it was done, not the time it was due: an action due at 2.0 but done at 2.01
        // puts an "after 2" at 4.01.
        last_ = now;
        ++next_;
    }
    return true;
}

}  // namespace app
