// The front of house: from a launch's start (the game's files read, the clips
// made, the store opened) to its first frame, headless and in a window; the main
// menu's steady frame, its heap allocations (shared allocation counter) and its
// time drawn at 1280x720; and the menu's load into the gameplay scene (the
// frames from RIDE until the run's scene is up, without the loading bar's wait).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/app/Window.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/opengl/Renderer.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/StartupScenes.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/analytics/BackgroundWriter.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

std::unique_ptr<game::GameHost> MakeHost(const std::filesystem::path& dir, bool headless,
                                         std::string& error) {
    auto made = game::GameHost::Create({.seed = 1, .dataDir = dir, .headless = headless});
    if (auto* problem = std::get_if<std::string>(&made)) {
        error = *problem;
        return nullptr;
    }
    return std::get<std::unique_ptr<game::GameHost>>(std::move(made));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_LaunchToFirstFrameHeadless(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto dir = FreshDir("lanesplit-bench-launch");
        const auto start = Clock::now();
        std::string error;
        auto host = MakeHost(dir, true, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        host->Start(game::StartupScenes::kStartScene);
        host->runtime().Tick(kFrame);
        ms.push_back(Ms(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_LaunchToFirstFrameHeadless)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstFrameWindowed(benchmark::State& state) {
    engine::testing::VirtualDisplay display;
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto dir = FreshDir("lanesplit-bench-launch-window");
        const auto start = Clock::now();
        auto host = MakeHost(dir, false, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Window window;
        if (!window.Open({.width = 1280, .height = 720, .vsync = false})) {
            state.SkipWithError("no window");
            return;
        }
        engine::Screen::SetSize(1280, 720);
        engine::Renderer renderer;
        renderer.SetFramebufferSize(1280, 720);
        host->Start(game::StartupScenes::kStartScene);
        host->runtime().Tick(kFrame);
        glFinish();
        window.Swap();
        ms.push_back(Ms(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    state.counters["median_ms"] = Median(ms);
    display.Stop();
}
BENCHMARK(BM_LaunchToFirstFrameWindowed)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The heap allocations of 600 headless frames of the main menu, once `open` has
// brought up the screen to count (the wipe, the fade and its panel's entry over)
// and the launch's adverts have answered: the network starts, then the app-open
// advert and the banner load, each a second or so later, and the frames that
// carry those one-off replies (the advert made, its log lines) are no steady frame.
// The counter sees every thread, so the log lines already queued are written out
// first rather than counted against the frames the writer's thread happens to overlap.
void CountMenuFrameAllocations(benchmark::State& state, const char* dirName,
                               void (*open)(game::GameHost& host)) {
    const auto dir = FreshDir(dirName);
    std::string error;
    auto host = MakeHost(dir, true, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->Start(game::MainMenuScene::kBuildIndex);
    open(*host);
    host->runtime().RunFrames(120);
    const auto* network = dynamic_cast<const sdk::LocalAdNetwork*>(sdk::AdNetwork::Current());
    for (int i = 0; network && network->answersOwed() && i < 60 * 60; ++i)
        host->runtime().Tick(kFrame);
    if (auto* writer = sdk::BackgroundWriter::Current()) writer->Flush();
    long long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        const bench::AllocationCounter counter;
        for (int i = 0; i < 600; ++i)
            host->runtime().Tick(kFrame);
        allocations += counter.count();
        frames += 600;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_MenuFrameAllocations(benchmark::State& state) {
    CountMenuFrameAllocations(state, "lanesplit-bench-menu", [](game::GameHost&) {});
}
BENCHMARK(BM_MenuFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The garage with its upgrade shop and stat bars up, on an owned bike.
void BM_GarageFrameAllocations(benchmark::State& state) {
    CountMenuFrameAllocations(state, "lanesplit-bench-garage", [](game::GameHost& host) {
        host.runtime().RunFrames(30);
        game::VX_MainMenuHandler* menu = game::VX_MainMenuHandler::Instance();
        menu->EnableMenu(menu->carSelectionMenu.get());
    });
}
BENCHMARK(BM_GarageFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuToGameplayLoad(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        const auto dir = FreshDir("lanesplit-bench-menu-load");
        std::string error;
        auto host = MakeHost(dir, true, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        host->Start(game::MainMenuScene::kBuildIndex);
        engine::Runtime& rt = host->runtime();
        rt.RunFrames(30);
        game::VX_MainMenuHandler* menu = game::VX_MainMenuHandler::Instance();
        const auto start = Clock::now();
        menu->SelectScene(game::VX_MainMenuHandler::kGameplayScene);
        while (engine::SceneManager::GetActiveScene().buildIndex() != 3)
            rt.Tick(kFrame);
        rt.Tick(kFrame);  // the run's first frame starts its pools and spawns the bike
        ms.push_back(Ms(start));
        state.SetIterationTime(ms.back() / 1000.0);
    }
    state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_MenuToGameplayLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MenuFrameWindowed(benchmark::State& state) {
    engine::testing::VirtualDisplay display;
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        const auto dir = FreshDir("lanesplit-bench-menu-window");
        auto host = MakeHost(dir, false, error);
        if (!host) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Window window;
        if (!window.Open({.width = 1280, .height = 720, .vsync = false})) {
            state.SkipWithError("no window");
            return;
        }
        engine::Screen::SetSize(1280, 720);
        engine::Renderer renderer;
        renderer.SetFramebufferSize(1280, 720);
        host->Start(game::MainMenuScene::kBuildIndex);
        for (int i = 0; i < 90; ++i) {
            host->runtime().Tick(kFrame);
            window.Swap();
        }
        std::vector<double> ms;
        for (auto _ : state) {
            const auto start = Clock::now();
            host->runtime().Tick(kFrame);
            glFinish();
            window.Swap();
            ms.push_back(Ms(start));
        }
        state.counters["median_ms"] = Median(ms);
        state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    }
    display.Stop();
}
BENCHMARK(BM_MenuFrameWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
