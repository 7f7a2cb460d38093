#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/app/AudioDevice.h"
#include "engine/app/EventPump.h"
#include "engine/app/Screenshot.h"
#include "engine/app/Window.h"
#include "engine/app/WindowedRun.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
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
#include "engine/render/opengl/GlProgramCache.h"
#include "engine/render/opengl/GlShader.h"
#include "engine/render/opengl/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/Picture.h"

extern char** environ;

namespace engine {
namespace {

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new testing::DisplayEnvironment);

using testing::Picture;

Picture ReadFrame() {
    Picture img;
    Renderer::Current()->ReadPixels(img.px, img.width, img.height);
    return img;
}

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("lanesplit-" + std::to_string(getpid()) + "-" + name);
}

// A plain daytime ride: a road ahead of a camera at rider height, a few boxes
// for cars, and a HUD with the speed and a red panel in the top-right corner.
struct DemoRide {
    MeshLibrary meshes;
    Text* speed = nullptr;
    RectTransform* panel = nullptr;

    void Build() {
        GameObject& settings = GameObject::Create("RenderSettings");
        RenderSettings& rs = settings.AddComponent<RenderSettings>();
        rs.skyTopColor = {0.20f, 0.40f, 0.85f, 1};
        rs.skyHorizonColor = {0.55f, 0.70f, 0.95f, 1};

        GameObject& sun = GameObject::Create({.name = "Sun", .rotation = Quat::Euler(50, 30, 0)});
        Light& light = sun.AddComponent<Light>();
        light.type = LightType::Directional;
        light.intensity = 1.0f;
        rs.sun = &light;

        GameObject& cam =
            GameObject::Create({.name = "Camera", .tag = "MainCamera", .position = {0, 1.4f, 0}});
        cam.AddComponent<Camera>().fieldOfView = 65.0f;

        const auto road =
            MeshLibrary::Get("road", [] { return Mesh::RoadStrip({.lanes = 4, .length = 200}); });
        auto asphalt = std::make_shared<Material>(MaterialKind::Lit, Color{0.3f, 0.3f, 0.32f, 1});
        GameObject& strip = GameObject::Create({.name = "Road", .position = {0, 0, -5}});
        strip.AddComponent<MeshFilter>(road);
        strip.AddComponent<MeshRenderer>(asphalt);

        auto paint = std::make_shared<Material>(MaterialKind::Lit, Color{0.9f, 0.8f, 0.1f, 1});
        for (int i = 0; i < 6; ++i) {
            GameObject& car =
                GameObject::Create({.name = "Car",
                                    .position = {i % 2 ? 3.5f : -3.5f, 0.7f, 20.0f + 12.0f * i},
                                    .scale = {1.8f, 1.4f, 4.2f}});
            car.AddComponent<MeshFilter>(MeshLibrary::Box());
            car.AddComponent<MeshRenderer>(paint);
        }

        GameObject& canvasObject = GameObject::Create({.name = "Canvas", .layer = 5});
        canvasObject.AddComponent<RectTransform>();
        Canvas& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetReferenceResolution({1280, 720});
        canvas.SetMatchWidthOrHeight(0.5f);

        GameObject& label =
            GameObject::Create({.name = "Speed", .parent = &canvasObject.transform(), .layer = 5});
        RectTransform& lr = label.AddComponent<RectTransform>();
        // Bottom-left corner, 400 x 80 units, 40 units in from the edges.
        lr.Set({0, 0}, {0, 0}, {0, 0}, {40, 40}, {400, 80});
        speed = &label.AddComponent<Text>();
        speed->SetText("SPEED 123");
        speed->SetFontSize(56);
        speed->SetAlignment(TextAnchor::MiddleLeft);

        GameObject& box =
            GameObject::Create({.name = "Panel", .parent = &canvasObject.transform(), .layer = 5});
        panel = &box.AddComponent<RectTransform>();
        panel->Set({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {160, 90});
        box.AddComponent<Image>().SetColor({0.9f, 0.1f, 0.1f, 1});
    }
};

TEST(Windowed, ScreenshotShowsSkyRoadAndHudText) {
    LANESPLIT_REQUIRE_DISPLAY();
    const auto shot = TempFile("ride.png");
    {
        Runtime rt;
        InputSystem input;
        UISystem ui;
        DemoRide ride;
        ride.Build();
        ASSERT_EQ(RunWindowed(rt, {.width = 640,
                                   .height = 360,
                                   .frames = 3,
                                   .screenshot = shot,
                                   .audio = false,
                                   .pauseOnFocusLoss = false}),
                  0);
    }
    const Picture img = Picture::LoadPng(shot);
    if (!std::getenv("LANESPLIT_KEEP_SHOT")) std::filesystem::remove(shot);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);

    const Vector3 sky = img.Mean(0.3f, 0.02f, 0.7f, 0.15f);
    EXPECT_GT(sky.z, 150.0f) << "sky is blue at the top";
    EXPECT_GT(sky.z, sky.x + 40.0f);
    const Vector3 road = img.Mean(0.4f, 0.88f, 0.6f, 0.98f);
    EXPECT_LT(std::abs(road.x - road.z), 25.0f) << "the road below the view is grey";
    EXPECT_LT(road.z, 150.0f);
    EXPECT_GT(road.x, 15.0f) << "and lit, not black";

    // The HUD: the scale is 0.5 at 640 x 360 from 1280 x 720, so the label's box is
    // x 20..220, y 280..320 from the top; white text pixels lie in it and not beside it.
    const int inside = img.Bright(20, 280, 220, 320, 200);
    EXPECT_GT(inside, 150) << "text pixels in the speed label";
    EXPECT_LT(inside, 200 * 40 / 2) << "text, not a white block";
    EXPECT_EQ(img.Bright(240, 280, 320, 320, 200), 0) << "nothing past the end of the text";
    const uint8_t* red = img.at(640 - 10 - 40, 10 + 22);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 60);
}

TEST(Windowed, ResizingKeepsTheUiAnchored) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    InputSystem input;
    UISystem ui;
    Window window;
    ASSERT_TRUE(window.Open({.width = 640, .height = 360, .vsync = false}));
    Renderer renderer;
    ASSERT_TRUE(renderer.ok());
    DemoRide ride;
    ride.Build();
    for (const auto& [w, h] : {std::pair{640, 360}, std::pair{960, 360}, std::pair{480, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(window.sdl(), w, h);
        SDL_PumpEvents();
        int dw = 0, dh = 0;
        window.DrawableSize(dw, dh);
        ASSERT_EQ(dw, w);
        Screen::SetSize(dw, dh);
        renderer.SetFramebufferSize(dw, dh);
        // The GL drawable follows the window at the next swap, as in the game's loop.
        rt.RunFrames(1);
        window.Swap();
        rt.RunFrames(1);
        const Picture img = ReadFrame();
        ASSERT_EQ(img.width, w);
        // The red panel hugs the top-right corner at any size, 20 units in.
        const float scale = std::exp2(0.5f * std::log2(w / 1280.0f) + 0.5f * std::log2(h / 720.0f));
        const int inset = static_cast<int>(std::ceil(20 * scale)) + 2;
        const uint8_t* corner = img.at(w - inset, inset);
        EXPECT_GT(corner[0], 200);
        EXPECT_LT(corner[1], 60);
        const uint8_t* outside = img.at(w - 2, 2);
        EXPECT_LT(outside[0] - outside[2], 100) << "the margin is sky, not panel";
        // The label stays in the bottom-left corner.
        const int labelTop = h - static_cast<int>((40 + 80) * scale);
        EXPECT_GT(img.Bright(0, labelTop, static_cast<int>(440 * scale), h, 200), 50);
    }
    window.Swap();
}

// Loses the window's focus in its third frame (as a window manager would say) and
// has a helper thread give it back a while later; records what the game hears.
class FocusProbe final : public Component {
public:
    FocusProbe(std::vector<std::string>& log, std::vector<float>& times)
        : log_(log), times_(times) {}
    void Update() override {
        log_.push_back("update");
        times_.push_back(Time::time());
        if (++frames_ != 3) return;
        Push(SDL_WINDOWEVENT_FOCUS_LOST);
        helper_ = std::thread([] {
            SDL_Delay(300);
            Push(SDL_WINDOWEVENT_FOCUS_GAINED);
        });
    }
    void OnApplicationFocus(bool focused) override { log_.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }
    ~FocusProbe() override {
        if (helper_.joinable()) helper_.join();
    }

private:
    static void Push(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    std::vector<std::string>& log_;
    std::vector<float>& times_;
    int frames_ = 0;
    std::thread helper_;
};

TEST(Windowed, LosingTheFocusPausesAndHoldsTheClock) {
    LANESPLIT_REQUIRE_DISPLAY();
    std::vector<std::string> log;
    std::vector<float> times;  // the game's clock at each update
    {
        Runtime rt;
        GameObject::Create("Probe").AddComponent<FocusProbe>(log, times);
        ASSERT_EQ(
            RunWindowed(rt,
                        {.width = 160, .height = 90, .vsync = false, .frames = 6, .audio = false}),
            0);
    }
    const std::vector<std::string> expected = {"update", "update", "update", "blur",   "pause",
                                               "resume", "focus",  "update", "update", "update"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(times.size(), 6u);
    EXPECT_LT(times[3] - times[2], 0.1f) << "the 300 ms away did not reach the game's clock";
}

// Runs a step of the test's in every frame of a windowed run, with the frame's number.
class EachFrame final : public Component {
public:
    explicit EachFrame(std::function<void(int)> step) : step_(std::move(step)) {}
    void Update() override { step_(++frames); }
    int frames = 0;

private:
    std::function<void(int)> step_;
};

void PushEvent(Uint32 type, SDL_Scancode key = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}

TEST(Windowed, TheScreenFollowsTheWindowsSize) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    std::pair<int, int> seen;
    // Resized in the second frame, as a user dragging the window's edge would.
    GameObject::Create("Probe").AddComponent<EachFrame>([&seen](int frame) {
        if (frame == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
        seen = {Screen::width(), Screen::height()};
    });
    ASSERT_EQ(RunWindowed(
                  rt, {.width = 320, .height = 200, .vsync = false, .frames = 30, .audio = false}),
              0);
    EXPECT_EQ(seen, (std::pair{400, 300}));
}

TEST(Windowed, F12SavesAScreenshotIntoTheDataDir) {
    LANESPLIT_REQUIRE_DISPLAY();
    const auto dir = TempFile("data");
    std::filesystem::create_directories(dir);
    {
        Runtime rt;
        Application::SetPersistentDataPath(dir);
        GameObject::Create("Probe").AddComponent<EachFrame>([](int frame) {
            if (frame == 2) PushEvent(SDL_KEYDOWN, SDL_SCANCODE_F12);
        });
        ASSERT_EQ(
            RunWindowed(rt,
                        {.width = 160, .height = 90, .vsync = false, .frames = 5, .audio = false}),
            0);
    }
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("screenshot-", 0) == 0 && entry.path().extension() == ".png") {
            ++shots;
            EXPECT_EQ(Picture::LoadPng(entry.path()).width, 160);
        }
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(shots, 1);
}

TEST(Windowed, ClosingTheWindowEndsTheRun) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    EachFrame& probe = GameObject::Create("Probe").AddComponent<EachFrame>([](int frame) {
        if (frame == 2) PushEvent(SDL_QUIT);  // as the window's close button would
    });
    ASSERT_EQ(RunWindowed(rt, {.width = 160, .height = 90, .vsync = false, .audio = false}), 0);
    EXPECT_EQ(probe.frames, 2);
    EXPECT_TRUE(Application::isQuitting());
}

TEST(Windowed, ARunWithAPlayingTimeEndsOnceItHasBeenPlayed) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    EachFrame& probe = GameObject::Create("Probe").AddComponent<EachFrame>([](int) {});
    ASSERT_EQ(RunWindowed(
                  rt, {.width = 160, .height = 90, .vsync = false, .seconds = 0.1, .audio = false}),
              0);
    EXPECT_GT(probe.frames, 0);
    EXPECT_GE(Time::unscaledTime(), 0.1);
    EXPECT_FALSE(Application::isQuitting()) << "the game itself did not quit";
}

// A 640 x 360 window with a renderer and a mesh library, for scenes drawn in the test body.
class Drawn : public ::testing::Test {
protected:
    void SetUp() override {
        LANESPLIT_REQUIRE_DISPLAY();
        ASSERT_TRUE(window.Open({.width = 640, .height = 360, .vsync = false}));
        renderer = std::make_unique<Renderer>();
        renderer->SetFramebufferSize(640, 360);
        Screen::SetSize(640, 360);
    }
    Runtime rt;
    QualitySettings quality;  // starts at the highest level
    Window window;
    MeshLibrary meshes;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(Drawn, SixtyCarsOfOneMeshAreOneInstancedDraw) {
    GameObject::Create(
        {.name = "Camera", .position = {0, 20, -30}, .rotation = Quat::Euler(30, 0, 0)})
        .AddComponent<Camera>();
    auto paint = std::make_shared<Material>(MaterialKind::Lit, Color::Red());
    for (int i = 0; i < 60; ++i) {
        GameObject& car = GameObject::Create(
            {.name = "Car", .position = {(i % 6) * 3.0f - 8.0f, 0.7f, (i / 6) * 6.0f}});
        car.AddComponent<MeshFilter>(MeshLibrary::Box());
        MeshRenderer& mr = car.AddComponent<MeshRenderer>(paint);
        if (i % 2) mr.material().color = Color::Green();  // own materials still batch
    }
    rt.RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().instances, 60);
    // At the highest level the picture is also filtered onto the window: one more call.
    const int filter = QualitySettings::antiAliased() ? 1 : 0;
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2 + filter) << "the sky and one call for every car";
}

TEST(Windowed, ASteadyFrameAllocatesNothing) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    InputSystem input;
    UISystem ui;
    Window window;
    ASSERT_TRUE(window.Open({.width = 320, .height = 180, .vsync = false}));
    Screen::SetSize(320, 180);
    Renderer renderer;
    renderer.SetFramebufferSize(320, 180);
    DemoRide ride;
    ride.Build();
    // Everything a ride draws: rain, a lamp's glow, the headlight's pool and a flare.
    GameObject& cam = *GameObject::Find("Camera");
    ParticleSystem& rain =
        GameObject::Create({.name = "Rain", .parent = &cam.transform(), .position = {0, 4, 8}})
            .AddComponent<ParticleSystem>();
    rain.renderMode = ParticleRenderMode::Stretched;
    rain.shape = ParticleShape::Box;
    rain.shapeSize = {10, 1, 10};
    rain.startDirection = {0, -1, 0};
    rain.emissionRate = 500;
    Light& lamp =
        GameObject::Create({.name = "Lamp", .position = {1, 1, 15}}).AddComponent<Light>();
    lamp.drawHalo = true;
    lamp.gameObject().AddComponent<LensFlare>();
    GameObject& head = GameObject::Create(
        {.name = "Head", .parent = &cam.transform(), .rotation = Quat::Euler(20, 0, 0)});
    head.AddComponent<Projector>().material = std::make_shared<Material>(MaterialKind::Glow);
    for (int i = 0; i < 20; ++i)
        rt.Tick(1.0 / 60.0);  // pools, buffers and shaders settle

    const bench::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i) {
        ride.speed->SetText(i % 2 ? "SPEED 124" : "SPEED 123");
        rt.Tick(1.0 / 60.0);
    }
    const long long made = allocations.count();
    EXPECT_GT(renderer.lastFrame().particles, 0);
    EXPECT_EQ(made, 0);
}

TEST_F(Drawn, SmallSpritesDrawnAsPointsKeepTheSizeOfTheSpritesTheyStandFor) {
    Camera& cam = GameObject::Create("Camera").AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    GameObject& spark = GameObject::Create({.name = "Spark", .position = {0, 0, 4}});
    ParticleSystem& ps = spark.AddComponent<ParticleSystem>();
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 0.0f;
    ps.startSpeed = 0.0f;
    ps.emissionRate = 0.0f;
    ps.startLifetime = 100.0f;
    ps.startSize = 0.5f;
    ps.additive = true;
    ps.Emit(1);
    // Lit pixels across the middle row: the glow's width at the particle's depth.
    const auto width = [&](float depth) {
        spark.transform().SetPosition({0, 0, depth});
        rt.RunFrames(1);
        const Picture img = ReadFrame();
        int lit = 0;
        for (int x = 0; x < 640; ++x)
            lit += img.at(x, 180)[0] > 8 ? 1 : 0;
        return static_cast<float>(lit);
    };
    // About 39 pixels wide at 4 units (two triangles), 16 at 10 (a point): the
    // width times the depth stays the same.
    const float near = width(4.0f);
    const float far = width(10.0f);
    EXPECT_GT(near, 20.0f);
    EXPECT_NEAR(far * 10.0f, near * 4.0f, near * 4.0f * 0.15f);
    EXPECT_EQ(renderer->lastFrame().particles, 1);
}

TEST_F(Drawn, AFlareHidesBehindWhatStandsInFrontOfItsLamp) {
    Camera& cam = GameObject::Create("Camera").AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    GameObject::Create({.name = "Lamp", .position = {0, 0, 10}}).AddComponent<LensFlare>();
    GameObject& wall =
        GameObject::Create({.name = "Wall", .position = {0, 0, 5}, .scale = {3, 3, 0.2f}});
    wall.AddComponent<MeshFilter>(MeshLibrary::Box());
    wall.AddComponent<MeshRenderer>(
        std::make_shared<Material>(MaterialKind::Unlit, Color::Black()));
    const auto centre = [&] {
        // The answer comes a frame late (after the swap) and the flare fades in and out.
        for (int i = 0; i < 24; ++i) {
            rt.Tick(1.0 / 60.0);
            if (i < 23) window.Swap();
        }
        return ReadFrame().at(320, 180)[0];
    };
    wall.SetActive(false);
    EXPECT_GT(centre(), 100) << "in plain view it flares";
    wall.SetActive(true);
    EXPECT_LT(centre(), 10) << "behind the wall it does not";
    wall.SetActive(false);
    EXPECT_GT(centre(), 100);
}

// Runs a program with an argument list (no shell) and returns its exit status.
int Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Drawn, EveryShaderIsAlsoValidGlslEs300) {
    const std::string validator = "/usr/bin/glslangValidator";
    if (access(validator.c_str(), X_OK) != 0)
        GTEST_SKIP() << "glslang-tools is not installed (make deps)";
    const auto shaders = renderer->shaders();
    ASSERT_GE(shaders.size(), 6u);
    for (const GlShader* shader : shaders) {
        for (const auto& [stage, body] :
             {std::pair{"vert", shader->vertexBody()}, std::pair{"frag", shader->fragmentBody()}}) {
            SCOPED_TRACE(shader->name() + "." + stage);
            const auto file = TempFile(shader->name() + "." + stage);
            std::ofstream(file) << GlShader::EsPrelude() << body;
            EXPECT_EQ(Spawn({validator, file.string()}), 0)
                << "run glslangValidator " << file << " to see why";
            std::filesystem::remove(file);
        }
    }
}

TEST_F(Drawn, LinkedProgramsAreKeptForOneDriverAndOneVersionOfTheGame) {
    const auto dir = TempFile("programs");
    std::filesystem::remove_all(dir);
    const char* vertex =
        "layout(location = 0) in vec3 a_pos;\n"
        "void main() { gl_Position = vec4(a_pos, 1.0); }\n";
    const char* fragment = "out vec4 o_color;\nvoid main() { o_color = vec4(1.0); }\n";
    const auto files = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            n += e.path().extension() == ".bin" ? 1 : 0;
        return n;
    };
    {
        GlProgramCache cache(dir, "1.0");
        if (!cache.enabled()) GTEST_SKIP() << "the driver keeps no program binaries";
        EXPECT_EQ(cache.Load(vertex, fragment), 0u);
        GlShader built;
        ASSERT_TRUE(built.Build("kept", vertex, fragment));
        EXPECT_EQ(files(), 1);
    }
    {
        // The next launch links it from the file.
        GlProgramCache cache(dir, "1.0");
        const GLuint loaded = cache.Load(vertex, fragment);
        EXPECT_NE(loaded, 0u);
        glDeleteProgram(loaded);
        GlShader again;
        EXPECT_TRUE(again.Build("kept", vertex, fragment));
        // A damaged file is not used, and the program is compiled and kept anew.
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().extension() == ".bin")
                std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "LSPBnot a program";
        }
        EXPECT_EQ(cache.Load(vertex, fragment), 0u);
        EXPECT_EQ(files(), 0);
        GlShader compiled;
        EXPECT_TRUE(compiled.Build("kept", vertex, fragment));
        EXPECT_EQ(files(), 1);
    }
    {
        // Another version of the game keeps nothing of the last one's.
        GlProgramCache cache(dir, "1.1");
        EXPECT_EQ(files(), 0);
        EXPECT_EQ(cache.Load(vertex, fragment), 0u);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Drawn, SmallRoundShapesAreDrawnWithFewerTriangles) {
    GameObject::Create("Camera").AddComponent<Camera>();  // 60 degrees: 312 pixels a unit at 1
    GameObject& wheel = GameObject::Create("Wheel");
    wheel.AddComponent<MeshFilter>(MeshLibrary::Cylinder());
    wheel.AddComponent<MeshRenderer>();
    // The cylinder's bounding radius is 0.87: 54, 13.5 and 2.7 pixels at these distances.
    for (const auto& [distance, triangles] :
         {std::pair{5.0f, 64}, std::pair{20.0f, 32}, std::pair{100.0f, 16}}) {
        wheel.transform().SetPosition({0, 0, distance});
        rt.RunFrames(1);
        EXPECT_EQ(renderer->lastFrame().triangles, triangles) << "at " << distance;
    }
    wheel.transform().SetPosition({0, 0, 500});  // under a pixel: not drawn at all
    rt.RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().instances, 0);
}

/// A camera looking straight down from 15 units on a plain ground (+z up the picture,
/// 20.8 pixels a unit) and a sun pitched `pitch` degrees down that casts soft shadows.
Light& SunlitGroundFromAbove(float pitch) {
    GameObject::Create(
        {.name = "Camera", .position = {0, 15, 0}, .rotation = Quat::Euler(90, 0, 0)})
        .AddComponent<Camera>();
    GameObject& sunObject =
        GameObject::Create({.name = "Sun", .rotation = Quat::Euler(pitch, 0, 0)});
    Light& sun = sunObject.AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.shadows = LightShadows::Soft;
    GameObject& ground = GameObject::Create({.name = "Ground", .scale = {2, 1, 2}});
    ground.AddComponent<MeshFilter>(MeshLibrary::Plane());
    ground.AddComponent<MeshRenderer>(std::make_shared<Material>());
    return sun;
}

void PlainBox(Vector3 at, float size) {
    GameObject& go = GameObject::Create({.name = "Box", .position = at, .scale = Vector3(size)});
    go.AddComponent<MeshFilter>(MeshLibrary::Box());
    go.AddComponent<MeshRenderer>(std::make_shared<Material>());
}

TEST_F(Drawn, TheSkyRunsFromTheGroundColourBelowToTheTopColourAbove) {
    // With nothing else in view: straight down is the ground colour (the camera's clear,
    // the dome is not drawn there), straight up the top colour, and the counted
    // fragments say the dome covered only what it showed.
    auto& rs = GameObject::Create("RenderSettings").AddComponent<RenderSettings>();
    rs.fog = false;
    Camera& cam = GameObject::Create({.name = "Camera", .rotation = Quat::Euler(90, 0, 0)})
                      .AddComponent<Camera>();
    const auto centre = [&] {
        rt.RunFrames(1);
        const Picture img = ReadFrame();
        return img.Mean(0.45f, 0.45f, 0.55f, 0.55f) / 255.0f;
    };
    const bool counting = renderer->SetCountFragments(true);
    const Vector3 down = centre();
    EXPECT_NEAR(down.x, rs.groundColor.r, 0.02f);
    EXPECT_NEAR(down.y, rs.groundColor.g, 0.02f);
    EXPECT_NEAR(down.z, rs.groundColor.b, 0.02f);
    if (counting) {
        EXPECT_EQ(renderer->lastFrame().sceneFragments, 0u);
    }
    cam.transform().SetRotation(Quat::Euler(-90, 0, 0));
    const Vector3 up = centre();
    EXPECT_NEAR(up.x, rs.skyTopColor.r, 0.02f);
    EXPECT_NEAR(up.y, rs.skyTopColor.g, 0.02f);
    EXPECT_NEAR(up.z, rs.skyTopColor.b, 0.02f);
    if (counting) {
        EXPECT_GE(renderer->lastFrame().sceneFragments, 640u * 360u);
    }
    renderer->SetCountFragments(false);
}

TEST_F(Drawn, TheEdgeFilterSoftensSlantedEdgesAndKeepsFlatAreas) {
    // A white plate turned 20 degrees against black: without the filter its edges are
    // stair steps of pure black and white; with it the steps take in-between shades,
    // while the plate's inside and the background keep their colour exactly.
    std::vector<QualityLevel> levels(2);
    levels[1].antiAliasing = true;
    QualitySettings filterLevels(levels, 0);
    Camera& cam =
        GameObject::Create({.name = "Camera", .position = {0, 0, -10}}).AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    GameObject& plate = GameObject::Create(
        {.name = "Plate", .rotation = Quat::Euler(0, 0, 20), .scale = {4, 4, 0.1f}});
    plate.AddComponent<MeshFilter>(MeshLibrary::Box());
    plate.AddComponent<MeshRenderer>(
        std::make_shared<Material>(MaterialKind::Unlit, Color::White()));
    const auto between = [](const Picture& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x)
                n += img.at(x, y)[1] > 30 && img.at(x, y)[1] < 225 ? 1 : 0;
        }
        return n;
    };
    rt.RunFrames(1);
    const Picture plain = ReadFrame();
    QualitySettings::SetQualityLevel(1);
    rt.RunFrames(1);
    const Picture filtered = ReadFrame();
    EXPECT_LT(between(plain), 10);
    EXPECT_GT(between(filtered), 150) << "the plate's four edges are some 450 pixels long";
    for (const Picture* img : {&plain, &filtered}) {
        EXPECT_EQ(img->at(320, 180)[1], 255) << "the inside";
        EXPECT_EQ(img->at(20, 20)[1], 0) << "the background";
    }
}

TEST_F(Drawn, AnEdgeBlurStreaksThePictureTowardsItsEdgesOnly) {
    // Two upright white bars against black, one through the middle and one near the
    // left edge: the streaks towards the edges soften the outer bar's sides and leave
    // the middle one sharp; without them (the default) both are sharp.
    std::vector<QualityLevel> levels(1);  // no anti-aliasing: only the streaks filter
    QualitySettings plainLevel(levels, 0);
    Camera& cam =
        GameObject::Create({.name = "Camera", .position = {0, 0, -10}}).AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::Black();
    const auto white = std::make_shared<Material>(MaterialKind::Unlit, Color::White());
    for (float x : {0.0f, -9.0f}) {
        GameObject& bar =
            GameObject::Create({.name = "Bar", .position = {x, 0, 0}, .scale = {1, 20, 0.1f}});
        bar.AddComponent<MeshFilter>(MeshLibrary::Box());
        bar.AddComponent<MeshRenderer>(white);
    }
    const auto soft = [](const Picture& img, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += img.at(x, 180)[1] > 30 && img.at(x, 180)[1] < 225 ? 1 : 0;
        return n;
    };
    rt.RunFrames(1);
    const Picture sharp = ReadFrame();
    cam.edgeBlur = 1.0f;
    rt.RunFrames(1);
    const Picture streaked = ReadFrame();
    EXPECT_LE(soft(sharp, 0, 200), 2);
    EXPECT_LE(soft(sharp, 280, 360), 2);
    EXPECT_GE(soft(streaked, 0, 200), 6) << "the outer bar's sides blur";
    EXPECT_LE(soft(streaked, 280, 360), 2) << "the middle stays sharp";
}

TEST_F(Drawn, TheSunCastsShadowsAtHighQualityOnly) {
    Light& sun = SunlitGroundFromAbove(60);
    PlainBox({0, 1, 0}, 1.0f);

    // The sunlight falls towards +z, so the box's shadow lies just above it in the picture.
    const auto shade = [&] {
        rt.RunFrames(1);
        const Picture img = ReadFrame();
        const Vector3 inShadow = img.Mean(0.49f, (180 - 21) / 360.0f, 0.51f, (180 - 17) / 360.0f);
        const Vector3 lit = img.Mean(0.49f, (180 + 40) / 360.0f, 0.51f, (180 + 44) / 360.0f);
        return inShadow.x / std::max(lit.x, 1.0f);
    };
    EXPECT_LT(shade(), 0.75f);
    QualitySettings::SetQualityLevel(0);
    EXPECT_GT(shade(), 0.95f);
    QualitySettings::SetQualityLevel(2);
    sun.shadows = LightShadows::None;
    EXPECT_GT(shade(), 0.95f);
}

TEST_F(Drawn, ShadowsComeFromEveryCasterInTheSunsBoxSeenOrNot) {
    SunlitGroundFromAbove(70);
    PlainBox({0, 1, 0}, 1.0f);    // in view
    PlainBox({-5, 20, 0}, 2.0f);  // above and behind the camera: out of view, its shadow in it
    // Boxes of the same mesh in view (hidden under the ground) but far beyond the
    // sun's box: they must not take the others' shadows with them.
    for (int i = 0; i < 30; ++i)
        PlainBox({static_cast<float>(i) * 0.3f - 4.5f, -400, 0}, 1.0f);

    rt.RunFrames(1);
    const Picture img = ReadFrame();
    const float lit =
        std::max(img.Mean(0.49f, (180 + 40) / 360.0f, 0.51f, (180 + 44) / 360.0f).x, 1.0f);
    // The sunlight falls steeply towards +z: each box's shadow lies just beyond it.
    EXPECT_LT(img.Mean(0.49f, (180 - 18) / 360.0f, 0.51f, (180 - 14) / 360.0f).x / lit, 0.75f)
        << "the box in view";
    EXPECT_LT(img.Mean(0.325f, 0.075f, 0.355f, 0.115f).x / lit, 0.75f) << "the box out of view";
}

TEST_F(Drawn, CastersWhoseShadowCannotReachTheViewStayOutOfTheShadowMap) {
    SunlitGroundFromAbove(70);
    PlainBox({0, 1, 0}, 1.0f);
    if (!renderer->SetCountFragments(true)) GTEST_SKIP() << "no fragment counts here";
    rt.RunFrames(1);
    const uint64_t alone = renderer->lastFrame().shadowFragments;
    EXPECT_GT(alone, 0u);
    // Inside the sun's box, beside the view: the sunlight carries its shadow along +z,
    // past the view's side, so the map is drawn as before.
    PlainBox({-20, 1, 0}, 1.0f);
    rt.RunFrames(1);
    EXPECT_EQ(renderer->lastFrame().shadowFragments, alone);
    renderer->SetCountFragments(false);
}

TEST_F(Drawn, LampsLightOnlyTheLayersOfTheirMask) {
    GameObject& cam = GameObject::Create({.name = "Camera", .position = {0, 0, -6}});
    Camera& c = cam.AddComponent<Camera>();
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color::Black();
    RenderSettings& rs = GameObject::Create("Settings").AddComponent<RenderSettings>();
    rs.ambientLight = Color::Black();
    // Two boxes side by side, the left one on layer 8, and a lamp just in front of both.
    for (const auto& [x, layer] : {std::pair{-1.5f, 8}, std::pair{1.5f, 0}}) {
        GameObject& box =
            GameObject::Create({.name = "Box", .layer = layer, .position = {x, 0, 0}});
        box.AddComponent<MeshFilter>(MeshLibrary::Box());
        box.AddComponent<MeshRenderer>(std::make_shared<Material>());
    }
    Light& lamp =
        GameObject::Create({.name = "Lamp", .position = {0, 0, -2}}).AddComponent<Light>();
    lamp.range = 10;
    lamp.intensity = 2;
    const auto brightness = [&](float x) {
        rt.RunFrames(1);
        return ReadFrame().Mean(x - 0.02f, 0.48f, x + 0.02f, 0.52f).x;
    };
    EXPECT_GT(brightness(0.35f), 60.0f);
    EXPECT_GT(brightness(0.65f), 60.0f);
    lamp.cullingMask = Layers::MaskOf(8);
    EXPECT_GT(brightness(0.35f), 60.0f);
    EXPECT_LT(brightness(0.65f), 5.0f);
    lamp.cullingMask = 0;  // a glow only, like the traffic's lamps
    EXPECT_LT(brightness(0.35f), 5.0f);
}

TEST_F(Drawn, OpaquePanelsLeaveTheWorldBehindThemUndrawnAndThePictureAsItWas) {
    InputSystem input;
    UISystem ui;
    DemoRide ride;
    ride.Build();
    // A panel over the middle of the view, in front of the road and the cars.
    GameObject& go = GameObject::Create(
        {.name = "Card", .parent = ride.panel->transform().parent(), .layer = 5});
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {540, 450});
    Image& card = go.AddComponent<Image>();
    card.SetOccludesScene(true);

    struct Case {
        const char* name;
        const char* sprite;
        float alpha;
        float turn;         // degrees
        float renderScale;  // the scene drawn smaller and stretched
        bool occludes;
    };
    const Case cases[] = {
        {"a rounded opaque panel", "rounded", 1.0f, 0.0f, 1.0f, true},
        {"a plain opaque panel", "", 1.0f, 0.0f, 1.0f, true},
        {"at a render scale of 0.7", "rounded", 1.0f, 0.0f, 0.7f, true},
        {"a see-through panel", "rounded", 0.9f, 0.0f, 1.0f, false},
        {"a turned panel", "", 1.0f, 10.0f, 1.0f, false},
        {"a picture, which may have holes", "disc", 1.0f, 0.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card.SetSprite(c.sprite);
        card.SetColor({0.1f, 0.12f, 0.19f, c.alpha});
        go.transform().SetLocalRotation(Quat::Euler(0, 0, c.turn));
        Screen::SetRenderScale(c.renderScale);
        renderer->SetOccludeScene(false);
        rt.RunFrames(1);
        const Picture whole = ReadFrame();
        EXPECT_EQ(renderer->lastFrame().occludedPixels, 0);
        renderer->SetOccludeScene(true);
        rt.RunFrames(1);
        const Picture occluded = ReadFrame();
        if (c.occludes) {
            // The scale is 0.5 at 640 x 360: 270 x 225 pixels less the rounded corners.
            EXPECT_GT(renderer->lastFrame().occludedPixels,
                      200 * 150 * c.renderScale * c.renderScale);
        } else {
            EXPECT_EQ(renderer->lastFrame().occludedPixels, 0);
        }
        EXPECT_TRUE(whole.px == occluded.px) << "the picture changed";
    }
    Screen::SetRenderScale(1.0f);
}

TEST_F(Drawn, FilledImagesShowTheirShareInTheirDirection) {
    InputSystem input;
    UISystem ui;
    GameObject& root = GameObject::Create({.name = "Canvas", .layer = 5});
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetReferenceResolution({640, 360});
    GameObject& go = GameObject::Create({.name = "Gauge", .parent = &root.transform(), .layer = 5});
    go.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                         {200, 200});
    Image& image = go.AddComponent<Image>();
    image.SetType(ImageType::Filled);

    // Which quarters of the 200 x 200 square are drawn: top-left, top-right, bottom-left,
    // bottom-right.
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::array<bool, 4> shown;
    };
    const Case cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {true, false, true, false}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.5f,
         {false, true, false, true}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0,
         true,
         0.5f,
         {false, false, true, true}},
        {"radial from the top, clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {false, true, false, false}},
        {"radial from the top, anticlockwise",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {true, false, false, false}},
        {"radial from the bottom, three quarters",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         {true, true, true, false}},
        {"half circle from the bottom",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         {true, false, true, false}},
        {"60% of a quarter sweep from the bottom-left corner",
         FillMethod::Radial90,
         0,
         true,
         0.6f,
         {true, true, true, false}},
        {"nothing", FillMethod::Radial360, 0, true, 0.0f, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        rt.RunFrames(1);
        const Picture img = ReadFrame();
        // Samples at the middle of each quarter (the square spans x 220..420, y 80..280).
        const int xs[2] = {270, 370}, ys[2] = {130, 230};
        for (int q = 0; q < 4; ++q) {
            const uint8_t* p = img.at(xs[q % 2], ys[q / 2]);
            EXPECT_EQ(p[0] > 240 && p[1] > 240 && p[2] > 240, c.shown[static_cast<size_t>(q)])
                << "quarter " << q;
        }
    }
}

TEST(Windowed, EventsReachTheInputAsTheGameSeesThem) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    InputSystem input;
    Window window;
    ASSERT_TRUE(window.Open({.width = 640, .height = 360, .vsync = false}));
    EventPump pump(window);
    EventPump::Result result;

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    pump.Handle(e, result);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    pump.Handle(e, result);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LEFT;
    pump.Handle(e, result);
    rt.Tick(0.02);

    // The mouse is pointer 0 and a finger the next free one; both count from the
    // bottom-left corner, as the UI does.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[0].position, Vector2(10, 340));
    EXPECT_EQ(input.touches()[1].fingerId, 1);
    EXPECT_EQ(input.touches()[1].position, Vector2(320, 270));
    EXPECT_TRUE(input.GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(input.GetMouseButton(0));

    struct Case {
        SDL_Scancode key;
        bool EventPump::Result::*flag;
    };
    for (const Case& c : {Case{SDL_SCANCODE_F11, &EventPump::Result::toggleFullscreen},
                          Case{SDL_SCANCODE_F12, &EventPump::Result::screenshot}}) {
        EventPump::Result r;
        e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = c.key;
        pump.Handle(e, r);
        EXPECT_TRUE(r.*(c.flag));
    }
    EventPump::Result focus;
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pump.Handle(e, focus);
    EXPECT_TRUE(focus.focusLost);
}

TEST(Windowed, AnUnpluggedPadReleasesWhatItHeldAndIsReported) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    InputSystem input;
    UISystem ui;
    Window window;
    ASSERT_TRUE(window.Open({.width = 320, .height = 180, .vsync = false}));
    EventPump pump(window);
    const auto feed = [&](SDL_Event e) {
        EventPump::Result r;
        pump.Handle(e, r);
    };
    const auto button = [&](int pad, Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = which;
        feed(e);
    };
    const auto axis = [&](int pad, Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = which;
        e.caxis.value = value;
        feed(e);
    };
    // Pad 7 holds A (Return and its own key), X and the stick and right trigger;
    // pad 8 holds Y.
    button(7, SDL_CONTROLLER_BUTTON_A, true);
    button(7, SDL_CONTROLLER_BUTTON_X, true);
    button(8, SDL_CONTROLLER_BUTTON_Y, true);
    axis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    rt.Tick(0.02);
    EXPECT_TRUE(input.GetKey(KeyCode::Return));
    EXPECT_TRUE(input.GetKey(KeyCode::GamepadA));
    EXPECT_TRUE(input.GetKey(KeyCode::GamepadX));
    EXPECT_FLOAT_EQ(input.gamepadAxes().x, 1.0f);
    EXPECT_FLOAT_EQ(input.gamepadTriggers().y, 1.0f);
    EXPECT_FALSE(input.deviceLost());

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    feed(removed);
    rt.Tick(0.02);
    for (KeyCode k : {KeyCode::Return, KeyCode::GamepadA, KeyCode::GamepadX})
        EXPECT_FALSE(input.GetKey(k)) << KeyCodeName(k);
    EXPECT_TRUE(input.GetKey(KeyCode::GamepadY)) << "the other pad keeps its button";
    EXPECT_EQ(input.gamepadAxes(), Vector2(0.0f));
    EXPECT_EQ(input.gamepadTriggers(), Vector2(0.0f));
    EXPECT_TRUE(input.deviceLost());
    rt.Tick(0.02);
    EXPECT_FALSE(input.deviceLost()) << "reported for one frame";
}

TEST(Windowed, PadsPluggedInWhileRunningAreOpenedOnceAndTheirButtonsHeard) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    InputSystem input;
    UISystem ui;
    Window window;
    ASSERT_TRUE(window.Open({.width = 320, .height = 180, .vsync = false}));
    // Another test's window may hold the display's focus, and SDL keeps pad events
    // from a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    EventPump pump(window);
    const size_t before = pump.padCount();
    // Two pads of SDL's own making, plugged in one after the other.
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    if (first < 0 || second < 0) GTEST_SKIP() << "no virtual pads here: " << SDL_GetError();
    pump.Poll();
    pump.Poll();  // SDL may announce a pad again; it is opened once
    EXPECT_EQ(pump.padCount(), before + 2);

    SDL_Joystick* pad = SDL_JoystickOpen(second);
    ASSERT_NE(pad, nullptr);
    // SDL turns the pad's state into events over a pump or two.
    const auto settle = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 20 && !done(); ++i) {
            SDL_JoystickUpdate();
            pump.Poll();
            rt.Tick(0.02);
        }
        return done();
    };
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
    EXPECT_TRUE(settle([&] { return input.GetKey(KeyCode::GamepadX); }));

    // The second pad pulled out: its button is let go, the first stays open.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(second);
    bool lost = false;
    EXPECT_TRUE(settle([&] {
        lost = lost || input.deviceLost();
        return !input.GetKey(KeyCode::GamepadX) && lost;
    }));
    EXPECT_EQ(pump.padCount(), before + 1);
    SDL_JoystickDetachVirtual(first);
    pump.Poll();
    EXPECT_EQ(pump.padCount(), before);
}

TEST(Windowed, GamePadButtonsArriveAsKeys) {
    LANESPLIT_REQUIRE_DISPLAY();
    Runtime rt;
    InputSystem input;
    UISystem ui;
    Window window;
    ASSERT_TRUE(window.Open({.width = 320, .height = 180, .vsync = false}));
    EventPump pump(window);
    const auto button = [&](Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = which;
        EventPump::Result r;
        pump.Handle(e, r);
        rt.Tick(0.02);
    };
    struct Case {
        Uint8 button;
        KeyCode key;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
                          {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape},
                          {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},  // nothing focused
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyCodeName(c.key));
        button(c.button, true);
        EXPECT_TRUE(input.GetKey(c.key));
        button(c.button, false);
        EXPECT_FALSE(input.GetKey(c.key));
    }

    // While a panel's button has the focus, start presses it as Enter does, and its
    // release lifts that same key even when the panel has gone meanwhile.
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = GameObject::Create("Panel", &canvas.transform());
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<FocusPanel>();
    GameObject& ok = GameObject::Create("Ok", &panel.transform());
    ok.AddComponent<RectTransform>();
    ok.AddComponent<Image>();
    int clicks = 0;
    ok.AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });
    rt.Tick(0.02);
    ASSERT_NE(ui.navigation().focused(), nullptr);
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(input.GetKey(KeyCode::Return));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    panel.SetActive(false);
    button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_FALSE(input.GetKey(KeyCode::Return));
    panel.SetActive(true);
    rt.Tick(0.02);
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(clicks, 1) << "A presses the focused button";

    // With a slider focused there is nothing to press: start backs out as Escape.
    GameObject& volume = GameObject::Create("Volume", &panel.transform());
    volume.AddComponent<RectTransform>();
    volume.AddComponent<Slider>();
    ok.SetActive(false);
    rt.Tick(0.02);
    ASSERT_NE(dynamic_cast<Slider*>(ui.navigation().focused()), nullptr);
    button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Return));
    button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
}

TEST(Windowed, MixerPlaysThroughTheSoundDevice) {
    // SDL's disk driver writes what the device would play into a file.
    const auto out = TempFile("sound.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        Runtime rt;
        AudioSystem audio;
        GameObject& listener = GameObject::Create("Listener");
        listener.AddComponent<AudioListener>();
        std::vector<float> tone(48000);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(2.0f * Mathf::PI * 440.0f * i / 48000.0f);
        GameObject& go = GameObject::Create("Horn");
        AudioSource& src = go.AddComponent<AudioSource>();
        src.clip = AudioClip::Create("tone", 1, 48000, tone);
        src.loop = true;
        src.Play();
        AudioDevice device;
        ASSERT_TRUE(device.Open(audio.mixer()));
        for (int i = 0; i < 30; ++i) {
            rt.Tick(0.01);
            SDL_Delay(10);
        }
        device.Close();
    }
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    float s = 0.0f;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s))
        samples.push_back(s);
    std::filesystem::remove(out);
    ASSERT_GT(samples.size(), 4800u) << "the device pulled at least 50 ms";
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.1f) << "the tone reached the device";
    EXPECT_LE(peak, 1.0f);
}

TEST(Windowed, NoDisplayIsReportedAndRunWindowedFailsCleanly) {
    const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland) GTEST_SKIP() << "a Wayland display is present";
    EXPECT_FALSE(DisplayAvailable());
    if (!saved.empty()) {
        setenv("DISPLAY", saved.c_str(), 1);
        EXPECT_TRUE(DisplayAvailable());
    }
}

// Small text reads the font atlas's smaller mip levels, where too little room
// round a glyph let its neighbour's edge in: a thin bar stood beside "PRIVACY
// POLICY"'s last letter. A "Y" has nothing but its stem in its lower half, so
// at every size and sub-pixel place the columns right of the stem stay dark.
TEST_F(Drawn, SmallTextKeepsItsNeighboursInTheAtlasOut) {
    UISystem ui;
    GameObject& canvasObject = GameObject::Create({.name = "Canvas", .layer = 5});
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().SetReferenceResolution({640, 360});
    GameObject& back =
        GameObject::Create({.name = "Back", .parent = &canvasObject.transform(), .layer = 5});
    back.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back.AddComponent<Image>().SetColor({0, 0, 0, 1});
    struct Letter {
        float x, y, size;
    };
    std::vector<Letter> letters;
    for (int i = 0; i < 40; ++i)
        letters.push_back(
            {30.0f + 60.0f * static_cast<float>(i % 10) + 0.25f * static_cast<float>(i / 10),
             50.0f + 80.0f * static_cast<float>(i / 10), 12.0f + 0.5f * static_cast<float>(i)});
    for (const Letter& l : letters) {
        GameObject& go =
            GameObject::Create({.name = "Y", .parent = &canvasObject.transform(), .layer = 5});
        go.AddComponent<RectTransform>().Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {l.x, -l.y}, {60, 60});
        Text& text = go.AddComponent<Text>();
        text.SetText("Y");
        text.SetFontSize(static_cast<int>(l.size));
        text.SetAlignment(TextAnchor::MiddleCenter);
    }
    rt.RunFrames(1);
    const Picture img = ReadFrame();
    ASSERT_EQ(img.width, 640);
    for (const Letter& l : letters) {
        SCOPED_TRACE(l.size);
        // The stem is about a tenth of the size wide, at the box's middle; the
        // band beside it runs from a fifth to nine tenths of the size to the right,
        // over the lower part of the capital (centred on the box's middle).
        const int x0 = static_cast<int>(l.x + 0.2f * l.size) + 1;
        const int x1 = static_cast<int>(l.x + 0.9f * l.size) + 1;
        const int y0 = static_cast<int>(l.y + 0.05f * l.size);
        const int y1 = static_cast<int>(l.y + 0.25f * l.size) + 1;
        EXPECT_EQ(img.Bright(x0, y0, x1, y1, 20), 0) << "at " << l.x << ", " << l.y;
    }
}

}  // namespace
}  // namespace engine
