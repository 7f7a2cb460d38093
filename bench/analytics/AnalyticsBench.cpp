// What an analytics event costs the frame that logs it: VtAnalytics::LogEvent
// once the service is up — the queue, its debug line for the event log, and the
// event handed to the service — with the writer thread taking the disk work on
// another core. Reports the median and 99th percentile of single calls, the
// heap allocations per call and the write calls the main thread made (from
// /proc/thread-self/io), which must stay 0.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/VtAnalytics.h"
#include "game/util/Logger.h"
#include "sdk/analytics/BackgroundWriter.h"
#include "sdk/analytics/LocalAnalytics.h"

namespace {

namespace fs = std::filesystem;

bool Consented() {
    return true;
}

/// Write calls this thread has made, as the kernel counts them.
long long ThreadWriteCalls() {
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "syscw:") return value;
    return -1;
}

struct Game {
    fs::path dir =
        fs::temp_directory_path() / ("lanesplit-bench-analytics-" + std::to_string(getpid()));
    engine::Runtime runtime{{.dataPath = Fresh(dir)}};
    engine::PreferenceStore store{dir, engine::PreferenceStore::Sync::Normal};
    sdk::BackgroundWriter writer;
    sdk::LocalAnalytics analytics{writer, dir};
    game::VtAnalytics* logger = nullptr;

    Game() {
        analytics.SetConsentSource(&Consented);
        logger = &game::VtAnalytics::Instance();
        writer.Flush();
        runtime.Tick(0.016);  // the dependency check's answer: initialised
    }
    ~Game() {
        writer.Flush();
        fs::remove_all(dir);
    }
    static const fs::path& Fresh(const fs::path& d) {
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }
};

void BM_AnalyticsEventInTheFrame(benchmark::State& state) {
    Game game;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long allocations = 0;
    long long calls = 0;
    const long long writesBefore = ThreadWriteCalls();
    for (auto _ : state) {
        const bench::AllocationCounter counter;
        const auto t0 = std::chrono::steady_clock::now();
        game.logger->LogEvent("_Level_3_Paused");
        const auto t1 = std::chrono::steady_clock::now();
        allocations += counter.count();
        ++calls;
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // Keep the writer's backlog as it would be in play: drained between frames.
        if (calls % 1024 == 0) {
            state.PauseTiming();
            game.writer.Flush();
            state.ResumeTiming();
        }
    }
    const long long writes = ThreadWriteCalls() - writesBefore;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["allocs_per_event_all_threads"] =
        static_cast<double>(allocations) / static_cast<double>(calls);
    state.counters["main_thread_writes"] = static_cast<double>(writes);
    if (!game.logger->logEvents.empty()) state.SkipWithError("events left in the queue");
}
BENCHMARK(BM_AnalyticsEventInTheFrame);

/// The event log's line alone (Logger::Log), as every debug line of the logger pays it.
void BM_EventLogLine(benchmark::State& state) {
    Game game;
    long long calls = 0;
    const long long writesBefore = ThreadWriteCalls();
    for (auto _ : state) {
        QO_Logger::Logger::Log(*game.logger, "Logging a login event.");
        if (++calls % 1024 == 0) {
            state.PauseTiming();
            game.writer.Flush();
            state.ResumeTiming();
        }
    }
    state.counters["main_thread_writes"] = static_cast<double>(ThreadWriteCalls() - writesBefore);
}
BENCHMARK(BM_EventLogLine);

}  // namespace
