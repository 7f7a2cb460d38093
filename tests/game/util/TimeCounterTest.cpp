/*
 * Checks a counter that raises a whole number once per second of game time and calls back on
 * reaching its end value. Start runs the count as a sequence of the Runtime, so the Runtime is
 * made first and the count moves only as frames are run. Pausing, extending, changing speed and
 * stopping act on that running count, while Output just formats the current fields and needs
 * neither Start nor a Runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/util/TimeCounter.h"

namespace QOVA {
namespace {

using Format = TimeCounter::Format;

TEST(TimeCounter, TicksOnceASecondAndCompletesAtTheEndValue) {
    std::vector<std::pair<int, float>> ticks;  // (incr, time of the change)
    int done = 0;
    engine::Runtime rt;
    TimeCounter counter([&] { ++done; }, 3.0f, 0, false);
    counter.Start(true);
    // The starting value is recorded too, so an end value of 3 gives four entries, 0 to 3.
    ticks.emplace_back(counter.incr, engine::Time::time());
    // The limit of 300 frames, 5 s, keeps a counter that never completes from hanging the test.
    for (int frame = 0; frame < 300 && !done; ++frame) {
        rt.Tick(1.0 / 60.0);
        if (counter.incr != ticks.back().first)
            ticks.emplace_back(counter.incr, engine::Time::time());
    }
    ASSERT_EQ(ticks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ticks[static_cast<size_t>(i)].first, i);
        // A change can only fall on a frame, so it may be up to one frame off.
        EXPECT_NEAR(ticks[static_cast<size_t>(i)].second, static_cast<float>(i), 1.0f / 60.0f);
    }
    EXPECT_EQ(done, 1);
}

TEST(TimeCounter, PauseHoldsPlusExtendsSpeedSkipsTheWait) {
    int done = 0;
    engine::Runtime rt;
    TimeCounter counter([&] { ++done; }, 5.0f, 10, true);
    // With true as the last argument the end is counted from the start value: 10 + 5.
    EXPECT_EQ(counter.seconds, 15.0f);
    counter.Start(true);
    rt.RunFrames(30);
    EXPECT_EQ(counter.incr, 10);
    counter.Pause();
    rt.RunFrames(180);
    EXPECT_EQ(counter.incr, 11);  // the tick under way ends, then the count holds
    counter.Plus(3.0f);
    counter.Speed(0);  // no wait between ticks: one a frame
    counter.Play();
    rt.RunFrames(10);
    // Plus moved the end from 15 to 18, so 7 ticks remained after 11, and 10 frames at one tick
    // each are enough.
    EXPECT_EQ(counter.incr, 18);
    EXPECT_EQ(done, 1);
}

TEST(TimeCounter, StopEndsTheCountAndDestructionStopsIt) {
    int done = 0;
    engine::Runtime rt;
    {
        TimeCounter counter([&] { ++done; }, 1.0f, 0, false);
        counter.Start(true);
        EXPECT_EQ(rt.sequences().runningCount(), 1);
    }
    EXPECT_EQ(rt.sequences().runningCount(), 0);
    TimeCounter stopped([&] { ++done; }, 1.0f, 0, false);
    stopped.Start(true);
    stopped.Stop();
    stopped.Stop();  // a second stop does nothing
    rt.RunFrames(120);
    EXPECT_EQ(done, 0);
}

TEST(TimeCounter, OutputFormats) {
    struct Case {
        Format format;
        int incr;
        float end;
        const char* text;
    };
    // minsecs shows incr + 1, so 59 gives a full minute, and 3600 s stay 60 minutes without hours.
    // The inverse form shows end - incr - 1: 90 - 0 - 1 is 89, or 1:29.
    const Case cases[] = {
        {Format::minsecs, 59, 100.0f, "01 : 00"},
        {Format::minsecs, 0, 100.0f, "00 : 01"},
        {Format::minsecs, 3599, 5000.0f, "60 : 00"},
        {Format::milesecesInverse, 0, 90.0f, "01 : 29"},
        {Format::milesecesInverse, 90, 90.0f, "00 : -01"},  // past the end
        {Format::milisces, 12345, 0.0f, "012"},
        {Format::secs, 7, 0.0f, "07"},
        {static_cast<Format>(9), 123, 0.0f, "123"},
    };
    TimeCounter counter(nullptr, 0.0f, 0, false);
    for (const Case& c : cases) {
        counter.incr = c.incr;
        counter.seconds = c.end;
        EXPECT_EQ(counter.Output(c.format), c.text) << static_cast<int>(c.format) << " " << c.incr;
        EXPECT_EQ(counter.resultString, c.text);
    }
}

}  // namespace
}  // namespace QOVA
