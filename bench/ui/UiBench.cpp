// The cost of the UI, the input and the tweens in a gameplay frame, and whether a
// steady-state frame touches the heap (counted by the shared allocation counter).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

/// A gameplay HUD: a dozen panels of images, buttons, sliders and labels, 240 graphics.
struct Hud {
    // Raw pointers to the 60 labels; the struct has no destructor and doesn't free what it built.
    std::vector<Text*> texts;
    // Each of the 12 panels adds its own image, 14 widget images and 5 labels, so 12 * (1 + 14 +
    // 5) gives the 240 graphics. Changing a loop bound changes the "graphics" counter too.
    explicit Hud() {
        Screen::SetSize(1280, 720);
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        for (int p = 0; p < 12; ++p) {
            // Panel p spans the p-th twelfth of the width: p = 3 passes 3/12 = 0.25 to 4/12 =
            // 0.333.
            GameObject& panel = GameObject::Create("Panel", &canvas.transform());
            panel.AddComponent<RectTransform>().Set({p / 12.0f, 0}, {(p + 1) / 12.0f, 1},
                                                    {0.5f, 0.5f}, {0, 0}, {-4, -4});
            panel.AddComponent<Image>();
            for (int w = 0; w < 14; ++w) {
                GameObject& go = GameObject::Create("W", &panel.transform());
                go.AddComponent<RectTransform>().Set({0, w / 14.0f}, {1, (w + 1) / 14.0f},
                                                     {0.5f, 0.5f}, {0, 0}, {-2, -2});
                go.AddComponent<Image>();
                if (w % 3 == 0) go.AddComponent<Button>();
                // Rows 1, 4, 7, 10 and 13 get a label, on a child object of its own because the
                // row already carries an Image. Row 13 also gets the slider.
                if (w % 3 == 1) {
                    GameObject& label = GameObject::Create("Label", &go.transform());
                    label.AddComponent<RectTransform>().Stretch();
                    texts.push_back(&label.AddComponent<Text>());
                }
                if (w == 13) go.AddComponent<Slider>();
            }
        }
    }
};

void BM_HudFrame(benchmark::State& state) {
    Runtime rt;
    InputSystem input;
    UISystem ui;
    TweenSystem tweens;
    Hud hud;
    std::vector<Graphic*> drawn;
    // Room for more than the 240 graphics, so that growing this vector doesn't show up as an
    // allocation in the measured frames.
    drawn.reserve(512);
    input.PointerDown(0, {100, 100});  // a finger held on the steering button
    // A few frames run before the loop so that first-time work stays out of the figures.
    rt.RunFrames(3);
    double value = 0;
    long long allocations = 0;
    const bool moving = state.range(0) != 0;
    for (auto _ : state) {
        if (moving)
            input.PointerMove(0, {100.0f + static_cast<float>(state.iterations() % 2), 100});
        // A step of 1.25 changes the one-decimal text on every pass (1.25, 2.5, 3.75), so each
        // label gets a new number each frame.
        value += 1.25;
        for (Text* t : hud.texts)
            t->SetNumber(value, "F1");
        // The counter starts after the labels are set: allocs/frame covers Tick and
        // CollectDrawList only, while the measured time covers SetNumber as well.
        const bench::AllocationCounter counter;
        rt.Tick(1.0 / 60.0);
        ui.CollectDrawList(drawn);
        allocations += counter.count();
        benchmark::DoNotOptimize(drawn.data());
    }
    // kAvgIterations divides the sum by the number of iterations, which turns the total into a
    // per-frame figure.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["graphics"] = static_cast<double>(drawn.size());
}
// Argument 0: the finger rests on the steering button; 1: it moves every frame.
BENCHMARK(BM_HudFrame)->Arg(0)->Arg(1);

// Starts 20 tweens in every frame while older ones are finishing, and counts allocations over both
// the starts and the tick that follows.
void BM_TweenStartsInASteadyFrame(benchmark::State& state) {
    Runtime rt;
    TweenSystem tweens;
    std::vector<Transform*> targets;
    for (int i = 0; i < 40; ++i)
        targets.push_back(&GameObject::Create("T").transform());
    int fired = 0;
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const bench::AllocationCounter counter;
        // Twenty tweens a frame, each living a tenth of a second: about 120 alive at once.
        for (int i = 0; i < 20; ++i) {
            // Even frames use targets 0 to 19 and odd frames 20 to 39, so a target gets a new
            // tween every second frame while its earlier ones, six frames long, are still running.
            Transform& t = *targets[static_cast<size_t>((frames * 20 + i) % 40)];
            Tween::Scale(t, Vector3(1.2f), 0.1f).SetEase(Ease::OutBack).OnComplete([&fired] {
                ++fired;
            });
        }
        rt.Tick(1.0 / 60.0);
        // The old value of frames is compared, so frames 0 to 60 add nothing and frame 61 is the
        // first one counted.
        if (frames++ > 60) allocations += counter.count();  // after the pool has warmed up
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["alive"] = tweens.activeCount();
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TweenStartsInASteadyFrame);

// Formats one value in five ways per iteration into the same string, which is reserved up front so
// that its buffer can be reused.
void BM_NumberFormat(benchmark::State& state) {
    std::string out;
    out.reserve(64);
    const char* formats[] = {"F0", "F2", "N0", "D2", "#.#"};
    double v = 1234.567;
    long long allocations = 0;
    for (auto _ : state) {
        const bench::AllocationCounter counter;
        for (const char* f : formats)
            NumberFormat::Format(v, f, out);
        allocations += counter.count();
        // Moves the value on so that the digits differ from one iteration to the next.
        v += 0.37;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NumberFormat);

}  // namespace
}  // namespace engine
