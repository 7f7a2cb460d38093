// The cost of the preference store's two hot operations: a durable write (one
// transaction, WAL journal) under each sync level, and a read from the cache.
// The store lives in a fresh directory beside the system's temporary files, on
// the same disk as a player's data dir on this machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

/// A data dir removed when the benchmark is done.
struct ScratchDir {
    fs::path path =
        fs::temp_directory_path() / ("lanesplit-bench-prefs-" + std::to_string(getpid()));
    ScratchDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

// About as many keys as the game keeps, so lookups see a realistic table.
constexpr int kKeys = 120;

std::vector<std::string> KeyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("SomeStoredKeyNumber" + std::to_string(i));
    return keys;
}

/// One SetInt per iteration; reports the median and the 99th percentile of
/// the individual writes besides Google Benchmark's mean.
void BM_PrefsWrite(benchmark::State& state) {
    ScratchDir dir;
    const auto sync =
        state.range(0) == 0 ? PreferenceStore::Sync::Full : PreferenceStore::Sync::Normal;
    PreferenceStore store(dir.path, sync);
    const auto keys = KeyNames();
    for (const auto& k : keys)
        store.SetInt(k, 0);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store.SetInt(keys[static_cast<size_t>(i % kKeys)], i);
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ++i;
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
    state.SetLabel(sync == PreferenceStore::Sync::Full ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_PrefsWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// Prefs::GetInt through the facade, as the game calls it, on a warm cache.
void BM_PrefsCachedRead(benchmark::State& state) {
    ScratchDir dir;
    PreferenceStore store(dir.path);
    const auto keys = KeyNames();
    for (int k = 0; k < kKeys; ++k)
        store.SetInt(keys[static_cast<size_t>(k)], k);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[static_cast<size_t>(i % kKeys)], -1));
        ++i;
    }
}
BENCHMARK(BM_PrefsCachedRead);

}  // namespace
