// ScriptPlayer: performs a Script's actions at their times, between frames,
// through a ScriptTarget (the game's input and UI). The app calls Step before
// every frame; a failed action or a wait that times out ends the run with the
// file, the line and the reason.
#pragma once

#include <string>

#include "app/Script.h"

namespace app {

/// What the actions drive. The app implements it over engine/input and engine/ui.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    /// Each returns false with a reason when the action cannot be done.
    virtual bool Click(const std::string& path, std::string& why) = 0;
    virtual bool PointerDown(const std::string& path, std::string& why) = 0;
    virtual bool PointerUp(const std::string& path, std::string& why) = 0;
    virtual void KeyDown(const std::string& key) = 0;
    virtual void KeyUp(const std::string& key) = 0;
    virtual void SetTilt(float x, float y, float z) = 0;
    virtual bool Holds(const ScriptCondition& condition) = 0;
    /// Moves the game's wall clock (dates and countdowns), negative seconds back.
    virtual void AdvanceClock(double seconds) = 0;
    /// The device's connection from now on, as --offline sets it for a launch.
    virtual void SetOnline(bool) {}
    /// The advert network's chance to fill a load and the time a load takes from now
    /// on, as --ads-fill and --ads-latency set them for a launch; false when there is
    /// no advert network to set.
    virtual bool SetAdvertFill(double, std::string& why) {
        why = "there is no advert network";
        return false;
    }
    virtual bool SetAdvertLatency(double, std::string& why) {
        why = "there is no advert network";
        return false;
    }
    virtual void Quit() = 0;
};

class ScriptPlayer {
public:
    ScriptPlayer(Script script, ScriptTarget& target)
        : script_(std::move(script)), target_(&target) {}

    /// Performs every action due by `now` (seconds of real time since the start).
    /// Returns false once an action failed; error() says why.
    bool Step(double now);
    bool finished() const { return next_ >= script_.actions().size(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    bool Fail(const ScriptAction& a, const std::string& why);

    Script script_;
    ScriptTarget* target_;
    size_t next_ = 0;
    double last_ = 0.0;
    bool waiting_ = false;
    double waitStart_ = 0.0;
    std::string error_;
};

}  // namespace app
