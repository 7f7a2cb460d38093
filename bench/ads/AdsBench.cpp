// What the house adverts cost the windowed gameplay frame at 1280 x 720 under
// Mesa's software rasteriser in a private Xvfb. BM_BannerFrame draws the real
// gameplay scene held still with its standard banner, its rectangle or both
// shown and hidden in alternate blocks of frames, so both halves see the same
// frame and the same drift, and reports the median of each and the difference,
// in wall-clock time and in the main thread's CPU time (run it with
// LP_NUM_THREADS=0 for the CPU time to hold Mesa's drawing too). Then, with
// the banners shown and a rewarded advert's card playing over the ride, it
// counts the heap allocations of 240 steady frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/app/Window.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupTiming.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/opengl/Renderer.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/BannerScript.h"
#include "game/monetisation/RectBannerScript.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

// The CPU figures are the main thread's own processor time (StartupTiming::ThreadCpuMs):
// with LP_NUM_THREADS=0 Mesa draws on this thread, so it is the frame's whole work and
// not the time it waited for other programs on a busy machine.
using engine::StartupTiming;

double Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

/// The ride the figures are taken in (level 2, no tutorial), started with the advert
/// facade up and given a second to settle.
void StartRideWithAdverts(game::GameHost& host) {
    engine::Prefs::SetInt("TutorialPlayed", 1);
    engine::Prefs::SetInt("ControllerChooiceGiven", 1);
    engine::Prefs::SetInt("CurrentLevelNo", 2);
    host.ads().config().loadLatency = 0.1f;
    host.Start(game::GameplayScene::kBuildIndex);
    host.runtime().RunUntil(
        [] {
            const auto* c = game::VX_GamePlay_Handler::Instance();
            const auto* a = game::AdsManager::Instance();
            return c && c->gameStarted && a && a->IsAdsIntitialized;
        },
        60 * 10);
    host.runtime().RunFrames(60);
}

void BM_BannerFrame(benchmark::State& state) {
    const engine::CapturingLogSink quiet;  // the adverts' log lines stay out of the table
    engine::testing::VirtualDisplay display;
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        const auto dir = std::filesystem::temp_directory_path() / "lanesplit-bench-ads";
        std::filesystem::remove_all(dir);
        auto made = game::GameHost::Create({.seed = 4, .dataDir = dir, .headless = false});
        if (auto* problem = std::get_if<std::string>(&made)) {
            state.SkipWithError(problem->c_str());
            return;
        }
        auto host = std::get<std::unique_ptr<game::GameHost>>(std::move(made));
        engine::Window window;
        if (!window.Open({.width = 1280, .height = 720, .vsync = false})) {
            state.SkipWithError("no window");
            return;
        }
        engine::Screen::SetSize(1280, 720);
        engine::Renderer renderer;
        renderer.SetFramebufferSize(1280, 720);
        StartRideWithAdverts(*host);
        engine::Runtime& rt = host->runtime();
        game::AdsManager* ads = game::AdsManager::Instance();
        sdk::BannerView* strip = ads ? ads->_bannerScript->_bannerView_1.get() : nullptr;
        sdk::BannerView* rect = ads ? ads->_rectbannerScript->_bannerView.get() : nullptr;
        if (!strip || !rect || !strip->loaded() || !rect->loaded()) {
            state.SkipWithError("the banners did not load");
            return;
        }
        engine::Time::SetTimeScale(0.0f);  // the same frame every time
        const auto frame = [&] {
            rt.Tick(kFrame);
            glFinish();
            window.Swap();
        };
        for (int i = 0; i < 60; ++i)
            frame();

        // Blocks of frames with the banners hidden and shown in turn; each block's first
        // frame (the one the change lands in) is not counted, so both medians are of
        // steady frames.
        constexpr int kBlock = 20;
        std::vector<double> hidden, shown, hiddenCpu, shownCpu;
        const bool withStrip = state.range(0) != 1;
        const bool withRect = state.range(0) != 0;
        int n = 0;
        for (auto _ : state) {
            const bool show = (n / kBlock) % 2 == 1;
            const bool first = n % kBlock == 0;
            ++n;
            if (first && show) {
                if (withStrip) ads->ShowSimpleBannerAds();
                if (withRect) ads->ShowRectBannerAds();
            } else if (first) {
                ads->HideSimpleBannerAds();
                ads->HideRectBanner();
            }
            const auto start = Clock::now();
            const double cpu = StartupTiming::ThreadCpuMs();
            frame();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!first) {
                (show ? shown : hidden).push_back(ms);
                (show ? shownCpu : hiddenCpu).push_back(StartupTiming::ThreadCpuMs() - cpu);
            }
        }
        const double h = Median(hidden);
        const double s = Median(shown);
        state.counters["hidden_ms"] = h;
        state.counters["shown_ms"] = s;
        state.counters["banners_ms"] = s - h;
        const double hc = Median(hiddenCpu);
        const double sc = Median(shownCpu);
        state.counters["hidden_cpu_ms"] = hc;
        state.counters["shown_cpu_ms"] = sc;
        state.counters["banners_cpu_ms"] = sc - hc;

        // Steady frames with the banners up and a rewarded advert playing over the ride.
        ads->ShowSimpleBannerAds();
        ads->ShowRectBannerAds();
        host->ads().config().playSeconds[static_cast<size_t>(sdk::AdFormat::Rewarded)] = 60.0f;
        ads->ShowRewardedAds([] {}, "Done", 0);
        rt.RunUntil([&] { return host->ads().showing() != nullptr; }, 60 * 5);
        for (int i = 0; i < 120; ++i)
            frame();
        const bench::AllocationCounter allocations;
        for (int i = 0; i < 240; ++i)
            frame();
        state.counters["card_frame_allocations"] = static_cast<double>(allocations.count());
        state.counters["card_up"] = host->ads().showing() ? 1 : 0;
    }
    display.Stop();
}
// 0: the standard banner alone, 1: the medium rectangle alone, 2: both.
BENCHMARK(BM_BannerFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4.0);

// The game's own part of showing the banners: the same blocks headless, where no
// renderer draws, so what is left is the layout, the draw list and the banners'
// components.
void BM_BannerFrameHeadless(benchmark::State& state) {
    const engine::CapturingLogSink quiet;
    const auto dir = std::filesystem::temp_directory_path() / "lanesplit-bench-ads-headless";
    std::filesystem::remove_all(dir);
    auto made = game::GameHost::Create({.seed = 4, .dataDir = dir, .headless = true});
    if (auto* problem = std::get_if<std::string>(&made)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    auto host = std::get<std::unique_ptr<game::GameHost>>(std::move(made));
    engine::Screen::SetSize(1280, 720);
    StartRideWithAdverts(*host);
    engine::Runtime& rt = host->runtime();
    game::AdsManager* ads = game::AdsManager::Instance();
    if (!ads || !ads->_bannerScript->_bannerView_1 ||
        !ads->_bannerScript->_bannerView_1->loaded()) {
        state.SkipWithError("the banners did not load");
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    constexpr int kBlock = 20;
    std::vector<double> hidden, shown;
    int n = 0;
    for (auto _ : state) {
        const bool show = (n / kBlock) % 2 == 1;
        const bool first = n % kBlock == 0;
        ++n;
        if (first && show) {
            ads->ShowSimpleBannerAds();
            ads->ShowRectBannerAds();
        } else if (first) {
            ads->HideSimpleBannerAds();
            ads->HideRectBanner();
        }
        const double cpu = StartupTiming::ThreadCpuMs();
        rt.Tick(kFrame);
        if (!first) (show ? shown : hidden).push_back(StartupTiming::ThreadCpuMs() - cpu);
    }
    const double h = Median(hidden);
    const double s = Median(shown);
    state.counters["hidden_cpu_ms"] = h;
    state.counters["shown_cpu_ms"] = s;
    state.counters["banners_cpu_ms"] = s - h;
}
BENCHMARK(BM_BannerFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
