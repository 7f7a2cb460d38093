/*
 * Start puts Behaviour on the TimedHandler, where it raises incr tick by tick until it reaches
 * seconds. Pausing, speed and Plus only change members that the loop reads again each round, so
 * they need no restart. Output prints from the same incr and seconds.
 */
#include "game/util/TimeCounter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Waits.h"
#include "game/util/TimedHandler.h"

namespace QOVA {
namespace {

/// `value` with at least `digits` digits, zero-padded after any sign ("-01", not "-1").
int PrintPadded(char* out, size_t size, long value, int digits) {
    return std::snprintf(out, size, value < 0 ? "-%0*ld" : "%0*ld", digits, std::labs(value));
}

/// "MM : SS" as the HUD shows it.
int PrintMinutesSeconds(char* out, size_t size, long minutes, long secs) {
    // Each part is written over the terminator of the one before, so n and m must be the lengths
    // really written.
    const int n = PrintPadded(out, size, minutes, 2);
    const int m = std::snprintf(out + n, size - static_cast<size_t>(n), " : ");
    return n + m + PrintPadded(out + n + m, size - static_cast<size_t>(n + m), secs, 2);
}

}  // namespace

// The inherited seconds holds the end value, not a duration: start 10 with s 5 gives 15, reached
// after five ticks.
TimeCounter::TimeCounter(Action OnComplete, float s, int32_t start, bool real)
    : TimedDelay(std::move(OnComplete), static_cast<float>(start) + s, real), startFrom(start) {}

// The sequence works on this object's members while the handler lives on, so it must end here.
TimeCounter::~TimeCounter() {
    Stop();
}

engine::Sequence TimeCounter::Behaviour() {
    incr = startFrom;
    while (static_cast<float>(incr) < seconds) {
        // A condition that already holds needs no frame of waiting.
        if (!isPlaying) co_await engine::WaitUntil{[this] { return isPlaying; }};
        // Whole seconds: 1 at speed 1, none (the next frame) at other speeds and at 0.
        const int32_t wait = speed == 0 ? 0 : 1 / speed;
        // Pausing during this wait does not hold back the current tick: incr still rises once, and
        // the loop then holds at the top.
        co_await Wait(static_cast<float>(wait));
        ++incr;
    }
    if (action) action();
}

void TimeCounter::Start(bool isPlay) {
    sequenceHandle = TimedHandler::StartStaticSequence(Behaviour());
    isPlaying = isPlay;
}

void TimeCounter::Stop() {
    // incr is left alone, so Output keeps showing the last count.
    TimedHandler::StopStaticSequence(sequenceHandle);
}

const std::string& TimeCounter::Output(Format format) {
    char buf[48];
    int n = 0;
    switch (format) {
        // Shows the tick in progress: incr 88 becomes 89, printed as "01 : 29".
        case Format::minsecs: {
            const long t = static_cast<long>(incr) + 1;
            n = PrintMinutesSeconds(buf, sizeof buf, t / 60, t % 60);
            break;
        }
        case Format::milisces:
            n = PrintPadded(buf, sizeof buf, incr / 1000, 3);
            break;
        // With seconds 90 and incr 0, 89 are left, "01 : 29". Once incr reaches seconds, left is
        // -1 and prints as "00 : -01".
        case Format::milesecesInverse: {
            const float left = seconds - (static_cast<float>(incr) + 1.0f);
            n = PrintMinutesSeconds(buf, sizeof buf, static_cast<long>(left / 60.0f),
                                    static_cast<long>(std::fmod(left, 60.0f)));
            break;
        }
        default:
            n = PrintPadded(buf, sizeof buf, incr, 2);
            break;
    }
    resultString.assign(buf, static_cast<size_t>(n));
    return resultString;
}

}  // namespace QOVA
