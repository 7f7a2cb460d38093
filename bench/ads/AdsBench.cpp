// What the house adverts cost the windowed gameplay frame at 1280 x 720 under
// Mesa's software rasteriser in a private Xvfb. BM_BannerFrame draws the real
// gameplay scene held still with its standard banner and its rectangle shown
// and hidden on alternate frames, so both halves see the same frame and the
// same drift, and reports the median of each and the difference. Then, with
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
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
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

double Median(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_BannerFrame(benchmark::State& state) {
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
        engine::Prefs::SetInt("TutorialPlayed", 1);
        engine::Prefs::SetInt("ControllerChooiceGiven", 1);
        engine::Prefs::SetInt("CurrentLevelNo", 2);
        engine::Window window;
        if (!window.Open({.width = 1280, .height = 720, .vsync = false})) {
            state.SkipWithError("no window");
            return;
        }
        engine::Screen::SetSize(1280, 720);
        engine::Renderer renderer;
        renderer.SetFramebufferSize(1280, 720);
        host->ads().config().loadLatency = 0.1f;
        host->Start(game::GameplayScene::kBuildIndex);
        engine::Runtime& rt = host->runtime();
        rt.RunUntil(
            [] {
                const auto* c = game::VX_GamePlay_Handler::Instance();
                const auto* a = game::AdsManager::Instance();
                return c && c->gameStarted && a && a->IsAdsIntitialized;
            },
            60 * 10);
        rt.RunFrames(60);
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

        std::vector<double> hidden, shown;
        bool show = false;
        for (auto _ : state) {
            show = !show;
            if (show) {
                ads->ShowSimpleBannerAds();
                ads->ShowRectBannerAds();
            } else {
                ads->HideSimpleBannerAds();
                ads->HideRectBanner();
            }
            const auto start = Clock::now();
            frame();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            (show ? shown : hidden).push_back(ms);
        }
        const double h = Median(hidden);
        const double s = Median(shown);
        state.counters["hidden_ms"] = h;
        state.counters["shown_ms"] = s;
        state.counters["banners_ms"] = s - h;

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
BENCHMARK(BM_BannerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

}  // namespace
