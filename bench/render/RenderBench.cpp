// Gameplay frames at 1280 x 720 under Mesa's software rasteriser in a private
// Xvfb, each timed beside a bare clear and swap of the same window (the floor a
// frame cannot go under), with the fragment shader's runs per pixel counted. BM_GameplaySceneFrame
// draws the real gameplay scene as GameHost builds it: a level-10 run at night, in the rain or by
// day with its whole traffic pool, the autopilot riding. BM_HandBuiltFrame draws a fixed frame
// built here (road segments with barriers, 60 traffic cars with their lamps glowing, the bike's
// first-person parts, the headlight with its projection and flare, rain and a
// HUD), which does not change when the game's content does, so it shows the
// renderer's own cost over time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screenshot.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupTiming.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/opengl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/content/GameData.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/gameplay/VX_TrafficPooling_Manager.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "tests/support/VirtualDisplay.h"

namespace engine {
namespace {

using MaterialPtr = std::shared_ptr<Material>;

MaterialPtr Make(MaterialKind kind, Color c, std::string texture = {}) {
    auto m = std::make_shared<Material>(kind, c);
    m->texture = std::move(texture);
    return m;
}

GameObject& Part(const char* name, Transform* parent, std::shared_ptr<const Mesh> mesh,
                 MaterialPtr mat, Vector3 pos, Vector3 scale, Quaternion rot = IdentityRotation()) {
    GameObject& go = GameObject::Create(
        {.name = name, .parent = parent, .position = pos, .rotation = rot, .scale = scale});
    go.AddComponent<MeshFilter>(std::move(mesh));
    go.AddComponent<MeshRenderer>(std::move(mat));
    return go;
}

void Lamp(Transform* parent, Vector3 pos, Color c, float intensity, MaterialPtr glow) {
    GameObject& go = GameObject::Create({.name = "Lamp", .parent = parent, .position = pos});
    Light& l = go.AddComponent<Light>();
    l.color = c;
    l.intensity = intensity;
    l.cullingMask = 0;  // glows only
    l.drawHalo = true;
    l.haloSize = 0.6f;
    Part("LampQuad", parent, MeshLibrary::Quad(), std::move(glow),
         pos + Vector3(0, 0, pos.z > 0 ? 0.01f : -0.01f), Vector3(0.35f, 0.2f, 1));
}

struct Ride {
    MeshLibrary meshes;
    QualitySettings quality;
    Transform* camera = nullptr;
    std::vector<Transform*> cars;
    std::vector<Text*> texts;

    /// A rainy night, or a clear day with the sun casting shadows.
    void Build(bool day) {
        RenderSettings& rs = GameObject::Create("RenderSettings").AddComponent<RenderSettings>();
        GameObject& sky = GameObject::Create({.name = "Sun", .rotation = Quat::Euler(40, -20, 0)});
        Light& sun = sky.AddComponent<Light>();
        sun.type = LightType::Directional;
        if (day) {
            sun.shadows = LightShadows::Soft;
            rs.fog = true;
            rs.fogStartDistance = 100;
            rs.fogEndDistance = 450;
        } else {
            rs.skyTopColor = {0.05f, 0.06f, 0.10f, 1};
            rs.skyHorizonColor = {0.15f, 0.16f, 0.20f, 1};
            rs.fog = true;
            rs.fogColor = {0.12f, 0.13f, 0.16f, 1};
            rs.fogStartDistance = 20;
            rs.fogEndDistance = 250;
            rs.ambientLight = {0.25f, 0.26f, 0.32f, 1};
            sun.intensity = 0.3f;
        }

        const auto road =
            MeshLibrary::Get("Road", [] { return Mesh::RoadStrip({.lanes = 4, .length = 100}); });
        const auto asphalt = Make(MaterialKind::Lit, {0.26f, 0.26f, 0.28f, 1}, "asphalt");
        const auto barrier = Make(MaterialKind::Lit, {0.6f, 0.6f, 0.62f, 1});
        const auto grass = Make(MaterialKind::Lit, {0.12f, 0.22f, 0.10f, 1});
        for (int s = 0; s < 6; ++s) {
            GameObject& seg =
                GameObject::Create({.name = "Segment", .position = {0, 0, -20.0f + 100.0f * s}});
            seg.AddComponent<MeshFilter>(road);
            seg.AddComponent<MeshRenderer>(asphalt);
            for (float side : {-7.5f, 7.5f}) {
                Part("Barrier", &seg.transform(), MeshLibrary::Box(), barrier, {side, 0.4f, 50},
                     {0.3f, 0.8f, 100});
                Part("Verge", &seg.transform(), MeshLibrary::Plane(), grass,
                     {side * 2.5f, -0.02f, 50}, {2.0f, 1, 10});
            }
        }

        const Color paints[] = {{0.7f, 0.1f, 0.1f, 1},
                                {0.1f, 0.3f, 0.7f, 1},
                                {0.8f, 0.8f, 0.8f, 1},
                                {0.1f, 0.1f, 0.1f, 1}};
        const auto glass = Make(MaterialKind::Lit, {0.1f, 0.12f, 0.15f, 1});
        const auto tyre = Make(MaterialKind::Lit, {0.05f, 0.05f, 0.05f, 1});
        const auto white = Make(MaterialKind::Glow, {1, 0.95f, 0.8f, 1}, "radial");
        const auto red = Make(MaterialKind::Glow, {1, 0.1f, 0.05f, 1}, "radial");
        for (int i = 0; i < 60; ++i) {
            const float lane = -5.25f + 3.5f * static_cast<float>(i % 4);
            GameObject& car = GameObject::Create(
                {.name = "Traffic", .layer = 8, .position = {lane, 0, 15.0f + 9.0f * i}});
            Transform* t = &car.transform();
            Part("Body", t, MeshLibrary::Box(), Make(MaterialKind::Lit, paints[i % 4]),
                 {0, 0.75f, 0}, {1.8f, 0.8f, 4.2f});
            Part("Cabin", t, MeshLibrary::Box(), glass, {0, 1.45f, -0.2f}, {1.6f, 0.6f, 2.2f});
            for (int w = 0; w < 4; ++w) {
                Part("Wheel", t, MeshLibrary::Cylinder(), tyre,
                     {w % 2 ? 0.85f : -0.85f, 0.35f, w < 2 ? 1.4f : -1.4f}, {0.7f, 0.25f, 0.7f},
                     Quat::Euler(0, 0, 90));
            }
            for (float x : {-0.65f, 0.65f}) {
                Lamp(t, {x, 0.8f, 2.11f}, {1, 0.95f, 0.8f, 1}, 1.5f, white);
                Lamp(t, {x, 0.8f, -2.11f}, {1, 0.1f, 0.05f, 1}, 1.0f, red);
            }
            cars.push_back(t);
        }

        GameObject& cam =
            GameObject::Create({.name = "Camera", .tag = "MainCamera", .position = {0, 1.3f, 0}});
        camera = &cam.transform();
        Camera& c = cam.AddComponent<Camera>();
        c.fieldOfView = 65;
        c.farClipPlane = 600;
        // The bike's first-person parts in front of the camera.
        const auto chrome = Make(MaterialKind::Lit, {0.75f, 0.75f, 0.78f, 1});
        const auto dial = Make(MaterialKind::Unlit, {0.05f, 0.05f, 0.05f, 1});
        const auto needle = Make(MaterialKind::Unlit, {1, 0.3f, 0.1f, 1});
        const auto glove = Make(MaterialKind::Lit, {0.15f, 0.15f, 0.15f, 1});
        Part("Handlebar", camera, MeshLibrary::Cylinder(), chrome, {0, -0.36f, 0.7f},
             {0.04f, 0.8f, 0.04f}, Quat::Euler(0, 0, 90));
        Part("Dial", camera, MeshLibrary::Cylinder(), dial, {0, -0.26f, 0.8f},
             {0.16f, 0.02f, 0.16f}, Quat::Euler(-60, 0, 0));
        Part("Needle", camera, MeshLibrary::Box(), needle, {0, -0.25f, 0.79f},
             {0.005f, 0.06f, 0.005f}, Quat::Euler(-60, 0, 40));
        for (float x : {-0.38f, 0.38f})
            Part("Hand", camera, MeshLibrary::Box(), glove, {x, -0.34f, 0.68f},
                 {0.1f, 0.07f, 0.14f});
        // The headlight, its pool on the road and its flare.
        GameObject& head = GameObject::Create({.name = "Headlight",
                                               .parent = camera,
                                               .position = {0, -0.6f, 0.8f},
                                               .rotation = Quat::Euler(12, 0, 0)});
        Light& beam = head.AddComponent<Light>();
        beam.type = LightType::Spot;
        beam.range = 60;
        beam.spotAngle = 50;
        beam.intensity = 2;
        Projector& pool = head.AddComponent<Projector>();
        pool.material = Make(MaterialKind::Glow, {0.5f, 0.48f, 0.4f, 1}, "radial");
        pool.fieldOfView = 35;
        pool.farClipPlane = 40;
        pool.ignoreLayers = Layers::MaskOf(8);
        GameObject::Create({.name = "Flare", .position = {1.75f, 1.0f, 120}})
            .AddComponent<LensFlare>()
            .brightness = 0.8f;
        // Rain around the rider.
        GameObject& rain =
            GameObject::Create({.name = "Rain", .parent = camera, .position = {0, 5, 14}});
        ParticleSystem& ps = rain.AddComponent<ParticleSystem>();
        ps.maxParticles = day ? 0 : 2000;  // rain only at night
        ps.emissionRate = 3000;
        ps.startLifetime = 0.6f;
        ps.startSpeed = 18;
        ps.startSize = 0.02f;
        ps.shape = ParticleShape::Box;
        ps.shapeSize = {16, 1, 24};  // the part of the air in view
        ps.startDirection = {0, -1, 0};
        ps.simulationSpace = ParticleSpace::World;
        ps.renderMode = ParticleRenderMode::Stretched;
        ps.lengthScale = 0.04f;
        ps.startColor = ps.endColor = {0.7f, 0.75f, 0.85f, 0.5f};

        BuildHud();
    }

    void BuildHud() {
        GameObject& root = GameObject::Create({.name = "Canvas", .layer = 5});
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetReferenceResolution({1280, 720});
        const auto widget = [&root](const char* name, Vector2 anchor, Vector2 pos,
                                    Vector2 size) -> GameObject& {
            GameObject& go =
                GameObject::Create({.name = name, .parent = &root.transform(), .layer = 5});
            go.AddComponent<RectTransform>().Set(anchor, anchor, anchor, pos, size);
            return go;
        };
        const auto label = [&](const char* text, Vector2 anchor, Vector2 pos, int size) {
            Text& t = widget("Label", anchor, pos, {320, 60}).AddComponent<Text>();
            t.SetText(text);
            t.SetFontSize(size);
            t.SetAlignment(TextAnchor::MiddleCenter);
            texts.push_back(&t);
        };
        const auto panel = [&](Vector2 anchor, Vector2 pos, Vector2 size, Color c,
                               const char* sprite) -> Image& {
            Image& im = widget("Panel", anchor, pos, size).AddComponent<Image>();
            im.SetColor(c);
            im.SetSprite(sprite);
            im.SetType(ImageType::Sliced);
            return im;
        };
        panel({0, 1}, {20, -20}, {360, 140}, {0, 0, 0, 0.5f}, "rounded");
        panel({1, 1}, {-20, -20}, {360, 140}, {0, 0, 0, 0.5f}, "rounded");
        label("SCORE 12,480", {0, 1}, {40, -30}, 34);
        label("DISTANCE 3.2 km", {0, 1}, {40, -80}, 26);
        label("TIME 01:23", {1, 1}, {-40, -30}, 34);
        label("BEST 48,200", {1, 1}, {-40, -80}, 26);
        label("NEAR MISS x3", {0.5f, 0.7f}, {0, 0}, 44);
        label("+350", {0.5f, 0.62f}, {0, 0}, 36);
        Image& gauge = panel({0.5f, 0}, {0, 20}, {220, 220}, {1, 0.6f, 0.1f, 0.9f}, "radial");
        gauge.SetType(ImageType::Filled);
        gauge.SetFillMethod(FillMethod::Radial360);
        gauge.SetFillAmount(0.62f);
        label("123", {0.5f, 0}, {0, 90}, 64);
        label("km/h", {0.5f, 0}, {0, 50}, 24);
        Image& distance = panel({0.5f, 1}, {0, -20}, {500, 16}, {0.2f, 0.9f, 0.3f, 1}, "");
        distance.SetType(ImageType::Filled);
        distance.SetFillAmount(0.4f);
        panel({0, 0}, {30, 30}, {160, 160}, {1, 1, 1, 0.35f}, "rounded");
        panel({1, 0}, {-30, 30}, {160, 160}, {1, 1, 1, 0.35f}, "rounded");
        label("<", {0, 0}, {30, 80}, 72);
        label(">", {1, 0}, {-30, 80}, 72);
        panel({1, 1}, {-400, -30}, {70, 70}, {1, 1, 1, 0.6f}, "rounded");
        label("II", {1, 1}, {-285, -35}, 40);
    }

    void Advance() {
        // The rider and the traffic move on, as in a run.
        camera->Translate({0, 0, 0.5f}, Space::World);
        for (Transform* car : cars)
            car->Translate({0, 0, 0.3f}, Space::World);
    }
};

// $LANESPLIT_BENCH_COUNTED_FRAMES=N draws N more frames here (after 20 to warm up), before the
// timed ones, for an instruction count that the machine's load does not move: with llvmpipe held to
// the calling thread (LP_NUM_THREADS=0) a frame's whole work runs inside this function, e.g.
//   LP_NUM_THREADS=0 LANESPLIT_BENCH_COUNTED_FRAMES=20 valgrind --tool=callgrind
//     --collect-atstart=no --toggle-collect='*CountedFrames*' bench_render ...
template <class Advance>
[[gnu::noinline]] void CountedFrames(Runtime& rt, Window& window, Advance& advance, int frames) {
    for (int i = 0; i < frames; ++i) {
        advance();
        rt.Tick(1.0 / 60.0);
        glFinish();
        window.Swap();
    }
}

// Times whole frames (the game's Tick, in which the renderer draws, glFinish and
// the swap), each followed by the floor: a bare clear and swap of the same
// framebuffer, timed the same way, so that the ratio of the two comes from the
// same moments of the machine's load. Then, untimed, a few frames whose fragment
// shader runs are counted pass by pass (overdraw: the window's cameras' runs per
// pixel). Reports medians and what the last frame drew.
template <class Advance>
void MeasureFrames(benchmark::State& state, Runtime& rt, Window& window, Renderer& renderer,
                   Advance&& advance) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    std::vector<double> times, floors, calls, triangles, cpu, mainCpu;
    // Processor time of the whole process (llvmpipe's threads included): the frame's
    // work, which the machine's load moves far less than its wall-clock time.
    const auto cpuMs = [] { return static_cast<double>(std::clock()) * 1e3 / CLOCKS_PER_SEC; };
    // LANESPLIT_BENCH_SHOT=FILE keeps a picture of one more frame (read before its swap):
    // right after the counted frames when there are some, the same moment of the ride
    // for every build (the timed frames' number follows the machine's speed).
    const char* shot = std::getenv("LANESPLIT_BENCH_SHOT");
    const auto keepShot = [&] {
        advance();
        rt.Tick(1.0 / 60.0);
        Screenshot::Capture(shot);
        window.Swap();
        shot = nullptr;
    };
    if (const char* counted = std::getenv("LANESPLIT_BENCH_COUNTED_FRAMES")) {
        const int frames = std::atoi(counted);
        // Warmed up first, uncounted: llvmpipe compiles a program's machine code for each
        // new combination of state the first time it draws with it.
        for (int i = 0; i < 20; ++i) {
            advance();
            rt.Tick(1.0 / 60.0);
            glFinish();
            window.Swap();
        }
        CountedFrames(rt, window, advance, frames);
        state.counters["counted_frames"] = frames;
        if (shot) keepShot();
    }
    for (auto _ : state) {
        auto start = Clock::now();
        const double cpuStart = cpuMs();
        // The calling thread's alone: the game, the GL calls and what llvmpipe does on
        // that thread (vertex shading, clipping, triangle set-up and binning). Its
        // workers cannot start a frame's pixels before it has binned them, so this is
        // the part no number of cores shortens.
        const double threadStart = StartupTiming::ThreadCpuMs();
        advance();
        rt.Tick(1.0 / 60.0);
        glFinish();
        window.Swap();
        times.push_back(since(start));
        cpu.push_back(cpuMs() - cpuStart);
        mainCpu.push_back(StartupTiming::ThreadCpuMs() - threadStart);
        calls.push_back(renderer.lastFrame().drawCalls);
        triangles.push_back(renderer.lastFrame().triangles);

        start = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.3f, 0.4f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        window.Swap();
        floors.push_back(since(start));
    }
    if (shot) keepShot();
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double frameMs = median(times);
    const double floorMs = median(floors);
    state.counters["median_ms"] = frameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["cpu_ms"] = median(cpu);
    state.counters["main_cpu_ms"] = median(mainCpu);
    state.counters["ratio"] = floorMs > 0.0 ? frameMs / floorMs : 0.0;
    state.counters["draw_calls"] = median(calls);
    state.counters["instances"] = renderer.lastFrame().instances;
    state.counters["triangles"] = median(triangles);
    state.counters["triangles_per_s"] = frameMs > 0.0 ? median(triangles) / frameMs * 1e3 : 0.0;
    state.counters["particles"] = renderer.lastFrame().particles;

    if (!renderer.SetCountFragments(true)) return;
    constexpr int kCounted = 10;
    double scene = 0, shadow = 0, target = 0, ui = 0, vertices = 0, primitives = 0;
    // Vertex shader runs and the triangles handed to the clipper, every pass: the work
    // llvmpipe does on the calling thread before its workers fill anything.
    GLuint geometry[2] = {0, 0};
    glGenQueries(2, geometry);
    for (int i = 0; i < kCounted; ++i) {
        advance();
        glBeginQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB, geometry[0]);
        glBeginQuery(GL_CLIPPING_INPUT_PRIMITIVES_ARB, geometry[1]);
        rt.Tick(1.0 / 60.0);
        glEndQuery(GL_CLIPPING_INPUT_PRIMITIVES_ARB);
        glEndQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB);
        GLuint64 counts[2] = {0, 0};
        glGetQueryObjectui64v(geometry[0], GL_QUERY_RESULT, &counts[0]);
        glGetQueryObjectui64v(geometry[1], GL_QUERY_RESULT, &counts[1]);
        vertices += static_cast<double>(counts[0]) / kCounted;
        primitives += static_cast<double>(counts[1]) / kCounted;
        window.Swap();
        const FrameStats& f = renderer.lastFrame();
        scene += static_cast<double>(f.sceneFragments) / kCounted;
        shadow += static_cast<double>(f.shadowFragments) / kCounted;
        target += static_cast<double>(f.targetFragments) / kCounted;
        ui += static_cast<double>(f.uiFragments) / kCounted;
    }
    renderer.SetCountFragments(false);
    glDeleteQueries(2, geometry);
    // The passes one by one (each waits for the GPU: with LP_NUM_THREADS=0 its whole work).
    renderer.SetTimePasses(true);
    FrameStats sum;
    for (int i = 0; i < kCounted; ++i) {
        advance();
        rt.Tick(1.0 / 60.0);
        window.Swap();
        const auto& p = renderer.lastFrame().passMs;
        sum.passMs.collect += p.collect / kCounted;
        sum.passMs.shadow += p.shadow / kCounted;
        sum.passMs.opaque += p.opaque / kCounted;
        sum.passMs.sky += p.sky / kCounted;
        sum.passMs.glow += p.glow / kCounted;
        sum.passMs.mirrors += p.mirrors / kCounted;
        sum.passMs.post += p.post / kCounted;
        sum.passMs.ui += p.ui / kCounted;
    }
    renderer.SetTimePasses(false);
    state.counters["ms_collect"] = sum.passMs.collect;
    state.counters["ms_shadow"] = sum.passMs.shadow;
    state.counters["ms_opaque"] = sum.passMs.opaque;
    state.counters["ms_sky"] = sum.passMs.sky;
    state.counters["ms_glow"] = sum.passMs.glow;
    state.counters["ms_mirrors"] = sum.passMs.mirrors;
    state.counters["ms_post"] = sum.passMs.post;
    state.counters["ms_ui"] = sum.passMs.ui;
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    state.counters["overdraw"] = pixels > 0.0 ? scene / pixels : 0.0;
    state.counters["shadow_fragments"] = shadow;
    state.counters["mirror_fragments"] = target;
    state.counters["ui_fragments"] = ui;
    state.counters["vertex_shader_runs"] = vertices;
    state.counters["clipped_primitives"] = primitives;
}

void BM_HandBuiltFrame(benchmark::State& state) {
    testing::VirtualDisplay display;
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Runtime rt;
        InputSystem input;
        UISystem ui;
        Window window;
        if (!window.Open({.width = 1280, .height = 720, .vsync = false})) {
            state.SkipWithError("no window");
            return;
        }
        Screen::SetSize(1280, 720);
        Renderer renderer;
        renderer.SetFramebufferSize(1280, 720);
        Ride ride;
        ride.Build(state.range(1) != 0);
        QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
        for (int i = 0; i < 30; ++i) {  // warm up: shaders, buffers, the rain at full density
            ride.Advance();
            rt.Tick(1.0 / 60.0);
            window.Swap();
        }
        MeasureFrames(state, rt, window, renderer, [&ride] { ride.Advance(); });
    }
    display.Stop();
}
// Arguments: the quality level, and 1 for the day (sun shadows) instead of the rainy night.
BENCHMARK(BM_HandBuiltFrame)
    ->Args({2, 0})
    ->Args({0, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A level-10 run as the game builds it, its lighting set to night, rain or day; the
// level's distance is raised so the run outlasts the benchmark.
void BM_GameplaySceneFrame(benchmark::State& state) {
    testing::VirtualDisplay display;
    std::string error;
    if (!display.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "lanesplit-bench-render";
    std::filesystem::remove_all(dir);
    {
        auto made = game::GameHost::Create({.seed = 10, .dataDir = dir, .headless = false});
        if (auto* problem = std::get_if<std::string>(&made)) {
            state.SkipWithError(problem->c_str());
            return;
        }
        auto host = std::get<std::unique_ptr<game::GameHost>>(std::move(made));
        game::LevelData& level = host->data().levels.levels[9];
        level.distance = 1000.0f;
        using Lighting = game::VX_GamePlay_Handler::DayOrNight;
        const Lighting lighting[] = {Lighting::Night, Lighting::Rainy, Lighting::Day};
        level.dayOrNight = static_cast<int>(lighting[state.range(0)]);
        Prefs::SetInt("TutorialPlayed", 1);
        Prefs::SetInt("ControllerChooiceGiven", 1);
        Prefs::SetInt("CurrentLevelNo", 10);
        Window window;  // the GL context first: the scene's meshes are uploaded as they draw
        if (!window.Open({.width = 1280, .height = 720, .vsync = false})) {
            state.SkipWithError("no window");
            return;
        }
        Screen::SetSize(1280, 720);
        host->Start(game::GameplayScene::kBuildIndex);
        GameObject::Create("Autopilot").AddComponent<game::Autopilot>();
        Runtime& rt = host->runtime();
        // Undrawn until the run is live and has put every pooled vehicle down and
        // recycled the road, as in the gameplay frame benchmark.
        rt.RunUntil(
            [] {
                const auto* c = game::VX_GamePlay_Handler::Instance();
                return c && c->gameStarted;
            },
            60 * 10);
        rt.RunFrames(60 * 30);
        const auto riding = [] {
            const auto* p = game::VX_PlayerHandler::instance.get();
            return p && !p->gameOver && !p->isCrashedAnimPlayed && Time::timeScale() > 0.0f;
        };
        if (!riding()) {
            state.SkipWithError("the run did not get going");
            return;
        }
        QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
        // The third argument, 1, turns the edge filter on at the level asked for.
        std::vector<QualityLevel> levels = QualitySettings::Current()->levels();
        levels[static_cast<size_t>(state.range(1))].antiAliasing = state.range(2) != 0;
        QualitySettings filtered(std::move(levels), static_cast<int>(state.range(1)));
        Renderer renderer;
        renderer.SetFramebufferSize(1280, 720);
        for (int i = 0; i < 60; ++i) {  // shaders, buffers and the rain settle
            rt.Tick(1.0 / 60.0);
            window.Swap();
        }
        MeasureFrames(state, rt, window, renderer, [] {});
        if (!riding()) state.SkipWithError("the run ended within the measured frames");
        const auto* pool = game::VX_TrafficPooling_Manager::Instance();
        state.counters["traffic_pool"] = pool ? static_cast<double>(pool->_trafficCars.size()) : 0;
        state.counters["quality"] = QualitySettings::GetQualityLevel();
    }
    std::filesystem::remove_all(dir);
    display.Stop();
}
// Arguments: night (0), rain (1) or day with the sun's shadows (2), the quality
// level (2 is where the game starts), and 1 for the edge filter on.
BENCHMARK(BM_GameplaySceneFrame)
    ->Args({0, 2, 0})
    ->Args({1, 2, 0})
    ->Args({1, 0, 0})
    ->Args({2, 2, 0})
    ->Args({2, 0, 0})
    ->Args({0, 2, 1})
    ->Args({2, 2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace engine
