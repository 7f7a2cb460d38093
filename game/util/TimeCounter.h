// TimeCounter: a timer that counts whole ticks (one a second at speed 1) from
// a start value up to an end value, then runs its completion action. It can be
// paused, sped up, extended while it runs, and prints its count for a HUD in
// one of four formats. Runs on the TimedHandler, so it goes on across scene
// loads; the counter stops its sequence when it is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/SequenceHandle.h"
#include "game/util/TimedDelay.h"

namespace QOVA {

class TimeCounter : public TimedDelay {
public:
    enum class Format : int32_t { minsecs = 0, milisces = 1, milesecesInverse = 2, secs = 3 };

    /// Counts from `startFrom` up to `startFrom + seconds`; `OnComplete` runs when it gets there.
    TimeCounter(Action OnComplete, float seconds, int32_t startFrom, bool realTime);
    ~TimeCounter() override;

    engine::Sequence Behaviour() override;

    /// Starts counting on the handler; a paused start (false) holds before the next tick.
    void Start(bool isPlay);
    void Pause() { isPlaying = false; }
    void Play() { isPlaying = true; }
    /// Moves the end value; takes effect at the next tick.
    void Plus(float plusSeconds) { seconds += plusSeconds; }
    void Speed(int32_t m_speed) { speed = m_speed; }
    void Stop();
    /// The count as text ("01 : 29" and the like), also kept in `resultString`.
    /// Formats into the same string each time, so a HUD can call it every frame.
    const std::string& Output(Format format);

    std::string resultString;
    engine::SequenceHandle sequenceHandle;
    bool isPlaying = true;
    int32_t incr = 0;
    int32_t speed = 1;
    int32_t startFrom;
};

}  // namespace QOVA
