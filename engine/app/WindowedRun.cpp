#include "engine/app/WindowedRun.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/app/AudioDevice.h"
#include "engine/app/EventPump.h"
#include "engine/app/Screenshot.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupTiming.h"
#include "engine/input/InputSystem.h"
#include "engine/render/opengl/FontAtlas.h"
#include "engine/render/opengl/Renderer.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Without vsync (or under a virtual display) the loop would spin; this keeps it
// near a display's rate unless the game asks for another.
constexpr int kFallbackFrameRate = 120;

void ApplySize(Window& window, Renderer& renderer) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    Screen::SetSize(w, h);
    renderer.SetFramebufferSize(w, h);
}

}  // namespace

std::string FontProblem(const std::filesystem::path& fontDirectory) {
    return FontAtlas::Problem(fontDirectory / RendererOptions{}.defaultFont);
}

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const auto set = [](const char* v) { return v && *v; };
    if (!set(x11) && !set(wayland) && !set(driver)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ok = SDL_GetNumVideoDisplays() > 0;
    // Found, SDL's video stays up for the window that follows: connecting to the
    // display again took a few tens of milliseconds of the launch.
    if (!ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int RunWindowed(Runtime& runtime, const WindowedOptions& options) {
    Window window;
    if (!window.Open({.width = options.width,
                      .height = options.height,
                      .fullscreen = options.fullscreen,
                      .vsync = options.vsync,
                      .x = options.x,
                      .y = options.y,
                      .icon = options.icon})) {
        return 1;
    }
    Application::SetHeadless(false);
    Screen::SetFullScreen(window.fullscreen());
    Screen::SetVSync(options.vsync);
    // The window's size and place while it is not full screen, for the next launch.
    WindowState windowed{.width = options.width,
                         .height = options.height,
                         .x = options.x.value_or(0),
                         .y = options.y.value_or(0)};
    const auto noteWindowed = [&] {
        if (window.fullscreen()) return;
        window.WindowSize(windowed.width, windowed.height);
        window.Position(windowed.x, windowed.y);
    };
    noteWindowed();
    RendererOptions looks{.fontDirectory = options.fontDirectory, .version = options.version};
    if (!options.cacheDirectory.empty()) looks.programCache = options.cacheDirectory / "programs";
    auto renderer = std::make_unique<Renderer>(std::move(looks));
    ApplySize(window, *renderer);
    EventPump pump(window);
    AudioDevice audio;
    if (options.audio) {
        if (AudioSystem* sound = AudioSystem::Current()) audio.OpenInBackground(sound->mixer());
    }

    bool focused = true;
    bool screenshotAsked = false;
    int frames = 0;
    double played = 0.0;
    bool stoppedByLimit = false;
    bool screenshotWritten = true;
    auto last = SteadyClock::now();
    while (!Application::isQuitting()) {
        EventPump::Result ev = pump.Poll(options.pauseOnFocusLoss && !focused ? 100 : 0);
        audio.Poll();
        if (ev.quit) {
            Application::Quit();  // closing the window ends the game as its own quit would
            break;
        }
        if (ev.resized) {
            ApplySize(window, *renderer);
            noteWindowed();
        }
        if (ev.moved) noteWindowed();
        // F11 toggles full screen; the options ask through Screen, applied here alike.
        if (ev.toggleFullscreen) Screen::SetFullScreen(!window.fullscreen());
        if (Screen::fullScreen() != window.fullscreen()) {
            noteWindowed();
            window.SetFullscreen(Screen::fullScreen());
            Screen::SetFullScreen(window.fullscreen());
            ApplySize(window, *renderer);
        }
        if (Screen::vSync() != window.vsync() && !window.SetVsync(Screen::vSync()))
            Screen::SetVSync(window.vsync());  // the driver said no: show what is in effect
        if (options.pauseOnFocusLoss && ev.focusLost && focused) {
            focused = false;
            if (InputSystem* input = InputSystem::Current()) input->ReleaseAll();
            Application::NotifyFocus(false);
            Application::NotifyPause(true);
        } else if (ev.focusGained && !focused) {
            focused = true;
            Application::NotifyPause(false);
            Application::NotifyFocus(true);
            last = SteadyClock::now();  // the time away does not count
        }
        // Pictures are read from a freshly drawn frame before it is shown: after a swap
        // the back buffer's content is undefined.
        if (ev.screenshot) screenshotAsked = true;
        const auto takeAskedScreenshot = [&] {
            if (!screenshotAsked) return;
            screenshotAsked = false;
            const std::filesystem::path dir = options.screenshotDir.empty()
                                                  ? Application::persistentDataPath()
                                                  : options.screenshotDir;
            std::error_code ec;
            std::filesystem::create_directories(dir, ec);
            Screenshot::Capture(Screenshot::NameIn(dir));
        };
        if (!focused) {
            // Held: no frames run; the window keeps showing the last picture.
            renderer->DrawFrame();
            takeAskedScreenshot();
            window.Swap();
            continue;
        }

        const auto now = SteadyClock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (options.frameTime) dt = options.frameTime(dt);
        runtime.Tick(dt);  // the renderer draws in the frame's Render step
        ++frames;
        played += dt;
        const bool done = (options.frames && frames >= *options.frames) ||
                          (options.seconds && played >= *options.seconds);
        stoppedByLimit = done;
        takeAskedScreenshot();
        if (done && !options.screenshot.empty())
            screenshotWritten = Screenshot::Capture(options.screenshot);
        window.Swap();
        StartupTiming::FirstFrame();
        if (done) break;

        const int fps = Application::targetFrameRate() > 0
                            ? Application::targetFrameRate()
                            : (window.vsync() ? 0 : kFallbackFrameRate);
        if (fps > 0 && !options.frames) {
            const auto next = now + std::chrono::duration_cast<SteadyClock::duration>(
                                        std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
    if (!options.screenshot.empty() && !stoppedByLimit) {
        renderer->DrawFrame();  // the game quit: its last state, drawn once more
        screenshotWritten = Screenshot::Capture(options.screenshot);
    }
    if (options.finalState) {
        noteWindowed();
        *options.finalState = windowed;
        options.finalState->fullscreen = window.fullscreen();
        options.finalState->vsync = Screen::vSync();
    }
    audio.Close();
    renderer.reset();
    return screenshotWritten ? 0 : 1;
}

}  // namespace engine
