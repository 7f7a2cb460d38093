// The engine's per-frame overhead: the Update pass over many behaviours, and
// resuming many timed sequences that each wait for the next frame. The time
// scale is 0 throughout, so no fixed step runs and a Tick is the frame passes
// alone.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Waits.h"

namespace {

struct Ticker : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

struct Idle : engine::Behaviour {};

engine::Sequence EveryFrame(int& resumes) {
    for (;;) {
        co_await engine::NextFrame{};
        ++resumes;
    }
}

void Warm(engine::Runtime& rt) {
    engine::Time::SetTimeScale(0.0f);
    rt.RunFrames(3);  // Start has run, lists are compact, pools are warm
}

/// One frame with `range(0)` behaviours overriding Update (0: the bare frame).
void BM_UpdatePass(benchmark::State& state) {
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        engine::GameObject::Create("T").AddComponent<Ticker>();
    Warm(rt);
    for (auto _ : state)
        rt.Tick(1.0 / 60.0);
    if (n > 0) {
        state.counters["per_behaviour"] = benchmark::Counter(
            n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}
BENCHMARK(BM_UpdatePass)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// One frame that resumes `range(0)` sequences, each awaiting NextFrame.
void BM_SequenceResume(benchmark::State& state) {
    int resumes = 0;
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject::Create("S").AddComponent<Idle>().StartCoroutine(EveryFrame(resumes));
    }
    Warm(rt);
    for (auto _ : state)
        rt.Tick(1.0 / 60.0);
    benchmark::DoNotOptimize(resumes);
    state.counters["per_resume"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
