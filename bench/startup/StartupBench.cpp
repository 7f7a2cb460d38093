// Process start to the first frame: the game launched as a player launches it
// (an existing data dir, so the preference store is there already), its first
// frame seen as the report line it prints with $LANESPLIT_STARTUP_REPORT set.
// Each launch is timed beside its floor in the same run, alternately: headless
// beside `lanesplit --version` (starting the process and nothing else), in a
// window (1280 x 720 on a private Xvfb, Mesa's llvmpipe) beside bench_bare_window
// (the same window and context, cleared and shown once).
//
// Counters (medians): first_ms from the spawn to the report line, cpu_ms the main
// thread's processor time by then (the work on the way, whatever the machine's
// load), exit_ms to the process's end; floor_ms and floor_cpu_ms the same for the
// floor; ratio first_ms / floor_ms. With $LANESPLIT_BENCH_BEFORE naming another
// build of the game, it is launched in turn too (before_ms, before_cpu_ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/VirtualDisplay.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
    double firstMs = -1.0;  // to the report line; -1 when none came
    double cpuMs = -1.0;    // the main thread's processor time the line gives
    double exitMs = 0.0;
    int status = -1;
};

// Runs `args` with the report on, standard output dropped and standard error read
// for the report line.
Launch Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env = extraEnv;
    env.push_back("LANESPLIT_STARTUP_REPORT=1");
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp, argv;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = args;
    for (auto& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    Launch launch;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return launch;
    }
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(n));
        if (launch.firstMs < 0.0 && seen.find("first frame after") != std::string::npos) {
            launch.firstMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    waitpid(pid, &launch.status, 0);
    constexpr const char* kCpu = "processor time ";
    if (const size_t at = seen.find(kCpu); at != std::string::npos)
        launch.cpuMs = std::atof(seen.c_str() + at + std::strlen(kCpu));
    launch.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return launch;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::filesystem::path DataDir() {
    const auto dir = std::filesystem::temp_directory_path() / "lanesplit-bench-startup";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cache");
    return dir;
}

// Alternately launches `game` (with the game's path first) and `floor`,
// `state.iterations()` times each, and the build before when one is named.
void Measure(benchmark::State& state, std::vector<std::string> game,
             const std::vector<std::string>& floor, const std::vector<std::string>& env) {
    std::vector<std::string> before = game;
    const char* other = std::getenv("LANESPLIT_BENCH_BEFORE");
    if (other && *other) {
        before[0] = other;
        Run(before, env);
    }
    Run(game, env);  // the store made, the caches warm
    std::vector<double> first, cpu, exit, bare, bareCpu, was, wasCpu;
    for (auto _ : state) {
        const Launch l = Run(game, env);
        if (l.firstMs < 0.0 || l.status != 0) {
            state.SkipWithError("the game did not report its first frame");
            return;
        }
        first.push_back(l.firstMs);
        cpu.push_back(l.cpuMs);
        exit.push_back(l.exitMs);
        const Launch f = Run(floor, env);
        bare.push_back(f.exitMs);
        bareCpu.push_back(f.cpuMs);
        if (other && *other) {
            const Launch b = Run(before, env);
            was.push_back(b.firstMs >= 0.0 ? b.firstMs : b.exitMs);
            wasCpu.push_back(b.cpuMs);
        }
        state.SetIterationTime(l.firstMs / 1000.0);
    }
    state.counters["first_ms"] = Median(first);
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["exit_ms"] = Median(exit);
    state.counters["floor_ms"] = Median(bare);
    state.counters["floor_cpu_ms"] = Median(bareCpu);
    state.counters["ratio"] = Median(first) / std::max(Median(bare), 1e-3);
    if (!was.empty()) {
        state.counters["before_ms"] = Median(was);
        state.counters["before_cpu_ms"] = Median(wasCpu);
    }
}

void BM_HeadlessFirstFrame(benchmark::State& state) {
    const auto dir = DataDir();
    Measure(state,
            {LANESPLIT_EXECUTABLE, "--headless", "--frames", "1", "--data-dir",
             (dir / "data").string()},
            {LANESPLIT_EXECUTABLE, "--version"}, {"XDG_CACHE_HOME=" + (dir / "cache").string()});
}
BENCHMARK(BM_HeadlessFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_WindowedFirstFrame(benchmark::State& state) {
    engine::testing::VirtualDisplay display;
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dir = DataDir();
    Measure(state,
            {LANESPLIT_EXECUTABLE, "--frames", "1", "--width", "1280", "--height", "720",
             "--data-dir", (dir / "data").string()},
            {BARE_WINDOW_EXECUTABLE, "1280", "720"},
            {"XDG_CACHE_HOME=" + (dir / "cache").string()});
    display.Stop();
}
BENCHMARK(BM_WindowedFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
