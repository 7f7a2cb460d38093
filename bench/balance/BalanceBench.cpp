// The balance simulator's throughput: `lanesplit balance` riding three runs of
// every OneWay level (30 runs, each a launch of its own) with 1, 4 and one job
// per core (argument 0), timed on the wall clock. The counters are the play it
// simulated (the runs' virtual seconds, countdown and results included) per
// second of wall time, and the same per job.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

void BM_BalanceThroughput(benchmark::State& state) {
    const int jobs = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                        : static_cast<int>(std::thread::hardware_concurrency());
    const auto out = std::filesystem::temp_directory_path() /
                     ("lanesplit-bench-balance-" + std::to_string(getpid()));
    std::filesystem::create_directories(out);
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        const std::string command =
            std::string(LANESPLIT_EXECUTABLE) + " balance --mode OneWay --runs 3 --jobs " +
            std::to_string(jobs) + " --out " + out.string() + " 2>/dev/null";
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot start lanesplit balance");
            return;
        }
        char line[512];
        double seconds = 0.0;
        while (std::fgets(line, sizeof line, pipe)) {
            int runs = 0;
            double play = 0.0, took = 0.0;
            if (std::sscanf(line, "%d runs, %lf s of play simulated in %lf s", &runs, &play,
                            &took) == 3)
                seconds = play;
        }
        const int status = pclose(pipe);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        if (status != 0 || seconds <= 0.0) {
            state.SkipWithError("lanesplit balance failed");
            return;
        }
        simulated += seconds;
        wall += elapsed;
    }
    std::filesystem::remove_all(out);
    state.counters["jobs"] = jobs;
    state.counters["simulated_per_wall_second"] = simulated / wall;
    state.counters["per_job"] = simulated / wall / jobs;
}
BENCHMARK(BM_BalanceThroughput)
    ->Arg(1)
    ->Arg(4)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
