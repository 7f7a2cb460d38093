// StartupTiming: how long a launch takes to its first frame. The front ends
// (the window's loop, the headless loop) call FirstFrame once a frame has been
// drawn, or run headless; with $LANESPLIT_STARTUP_REPORT set the first call
// prints "lanesplit: first frame after N ms (main thread's processor time C
// ms)" on standard error, counted from the engine's own start (before main), so
// that the start-up benchmark and anyone tuning the launch can see it without a
// profiler.
#pragma once

namespace engine {

class StartupTiming {
public:
    /// Milliseconds since the engine's code was loaded.
    static double Elapsed();
    /// Reports the first frame (the first call only).
    static void FirstFrame();
    /// The calling thread's processor time so far, in milliseconds: the work it did,
    /// whatever else the machine was busy with (the benchmarks read it too).
    static double ThreadCpuMs();
};

}  // namespace engine
