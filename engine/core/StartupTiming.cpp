#include "engine/core/StartupTiming.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Set as the program's statics are made, before main.
const std::chrono::steady_clock::time_point g_loaded = std::chrono::steady_clock::now();
bool g_reported = false;

}  // namespace

double StartupTiming::Elapsed() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_loaded)
        .count();
}

void StartupTiming::FirstFrame() {
    if (g_reported) return;
    g_reported = true;
    const char* report = std::getenv("LANESPLIT_STARTUP_REPORT");
    if (!report || !*report) return;
    // The main thread's own processor time says how much work lay on the way.
    std::fprintf(stderr,
                 "lanesplit: first frame after %.1f ms (main thread's processor time %.1f ms)\n",
                 Elapsed(), ThreadCpuMs());
    std::fflush(stderr);
}

double StartupTiming::ThreadCpuMs() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6;
}

}  // namespace engine
