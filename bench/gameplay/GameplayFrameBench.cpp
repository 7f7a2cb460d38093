// One gameplay frame of a level-10 run (every frame callback, the fixed steps and
// physics) on the headless clock at 60 fps, with the autopilot riding through the
// full traffic pool and the ghost of a best run beside it. The level's distance is
// raised so that the run goes on for as long as the benchmark needs it. Heap allocations are
// counted by the shared allocation counter.
//
// The argument is the traffic's density: the level's pool of vehicles multiplied
// by it (1 is the game's own). Should the autopilot crash inside the measured
// frames, those frames are not counted: a new ride is started and measured
// instead, and the counter "restarts" says how often that happened.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/content/GameData.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/BestRun.h"
#include "game/gameplay/GhostRider.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "game/state/PersonalBests.h"
#include "game/state/ReplayFile.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A level-10 run, live and riding, with every pooled vehicle put down at least once.
class Level10Run {
public:
    explicit Level10Run(int density) {
        dir_ = std::filesystem::temp_directory_path() / "lanesplit-bench-gameplay";
        std::filesystem::remove_all(dir_);
        auto made = game::GameHost::Create({.seed = 10, .dataDir = dir_});
        if (auto* error = std::get_if<std::string>(&made)) {
            error_ = *error;
            return;
        }
        host_ = std::get<std::unique_ptr<game::GameHost>>(std::move(made));
        host_->data().levels.levels[9].distance = 1000.0f;  // km: the run never completes
        for (game::TrafficMixRow& row : host_->data().highway.carsForOtherLevels)
            row.frequence *= density;
        engine::Prefs::SetInt("TutorialPlayed", 1);
        engine::Prefs::SetInt("ControllerChooiceGiven", 1);
        engine::Prefs::SetInt("CurrentLevelNo", 10);
        KeepABestRun();
        host_->Start(game::GameplayScene::kBuildIndex);
        engine::GameObject::Create("Autopilot").AddComponent<game::Autopilot>();
        engine::Runtime& rt = host_->runtime();
        rt.RunUntil(
            [] {
                const auto* c = game::VX_GamePlay_Handler::Instance();
                return c && c->gameStarted;
            },
            60 * 10);
        rt.RunFrames(60 * 30);  // the pool has recycled its vehicles, the road its segments
        if (!Riding()) error_ = "the run did not get going";
        const auto* pool = game::VX_TrafficPooling_Manager::Instance();
        poolSize_ = pool ? static_cast<int>(pool->_trafficCars.size()) : 0;
    }
    ~Level10Run() {
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The ghost of a best run rides along, as it does once a player has one: five
    // minutes beside the bike's lane at 30 m/s.
    static void KeepABestRun() {
        game::ReplayFile best;
        best.score = 1000.0f;
        engine::Prefs::SetInt(game::PersonalBests::Key(0, 10), 1000);
        best.track.sampleSeconds = 0.1f;
        for (int i = 0; i <= 3000; ++i)
            best.track.positions.push_back({1.75f, 0.6f, 3.0f * static_cast<float>(i)});
        const std::vector<uint8_t> bytes = best.Encode();
        engine::AtomicFile::Write(
            game::BestRun::Path(0, 10),
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    bool Riding() const {
        const auto* p = game::VX_PlayerHandler::instance.get();
        return p && !p->gameOver && !p->isCrashedAnimPlayed && engine::Time::timeScale() > 0.0f;
    }
    engine::Runtime& rt() { return host_->runtime(); }
    const std::string& error() const { return error_; }
    int poolSize() const { return poolSize_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<game::GameHost> host_;
    std::string error_;
    int poolSize_ = 0;
};

// Measures one stretch of riding through `measure(ride)` on the current ride of
// `density` (made when there is none). A stretch in which the rider crashed is
// dropped, and measured again on a new ride. False (with the benchmark skipped)
// when no ride could be made, or the rides keep crashing.
template <class Measure>
bool RideMeasured(benchmark::State& state, std::unique_ptr<Level10Run>& run, int density,
                  int& restarts, const Measure& measure) {
    constexpr int kMostRestarts = 20;
    for (;;) {
        if (!run) run = std::make_unique<Level10Run>(density);
        if (!run->error().empty()) {
            state.SkipWithError(run->error().c_str());
            return false;
        }
        measure(*run);
        if (run->Riding()) return true;
        if (++restarts > kMostRestarts) {
            state.SkipWithError("the autopilot keeps crashing");
            return false;
        }
        run.reset();
    }
}

void BM_GameplayFrameAllocations(benchmark::State& state) {
    const int density = static_cast<int>(state.range(0));
    std::unique_ptr<Level10Run> run;
    long long allocations = 0;
    int frames = 0;
    int restarts = 0;
    for (auto _ : state) {
        long long counted = 0;
        const bool ok = RideMeasured(state, run, density, restarts, [&](Level10Run& ride) {
            const bench::AllocationCounter counter;
            for (int i = 0; i < 1000; ++i)
                ride.rt().Tick(kFrame);
            counted = counter.count();
        });
        if (!ok) return;
        allocations += counted;
        frames += 1000;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["traffic_pool"] = run ? run->poolSize() : 0;
    state.counters["restarts"] = restarts;
    state.counters["ghost"] = game::GhostRider::Current() ? 1 : 0;
}
BENCHMARK(BM_GameplayFrameAllocations)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_GameplayFrame(benchmark::State& state) {
    const int density = static_cast<int>(state.range(0));
    std::unique_ptr<Level10Run> run;
    int restarts = 0;
    std::vector<double> micros;
    micros.reserve(4096);
    for (auto _ : state) {
        double seconds = 0.0;
        const bool ok = RideMeasured(state, run, density, restarts, [&](Level10Run& ride) {
            const auto start = std::chrono::steady_clock::now();
            ride.rt().Tick(kFrame);
            const auto end = std::chrono::steady_clock::now();
            seconds = std::chrono::duration<double>(end - start).count();
        });
        if (!ok) return;
        state.SetIterationTime(seconds);
        if (micros.size() < micros.capacity()) micros.push_back(seconds * 1e6);
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty()) {
        state.counters["median_us"] = sorted[sorted.size() / 2];
        state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
    }
    state.counters["traffic_pool"] = run ? run->poolSize() : 0;
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_GameplayFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
