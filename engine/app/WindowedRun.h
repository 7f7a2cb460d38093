// The windowed run: the entry point app/main.cpp calls to play the game in a
// real window on the real clock — window, event pump, renderer, sound device,
// screenshots — and the check for a display so the app can fall back to a
// headless ride on a machine without one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Runtime;

/// How the window was when a windowed run ended, for the game to remember.
struct WindowState {
    /// The size and place of the window when not full screen (while full screen at the
    /// end: as it was before it went full screen, or as it opened).
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    bool vsync = true;
};

struct WindowedOptions {
    int width = 1280;
    int height = 720;
    /// The window's top-left corner on the desktop; centred when not set.
    std::optional<int> x, y;
    bool fullscreen = false;
    bool vsync = true;
    /// Stop after this many frames (tests, screenshots); none: until the game quits.
    std::optional<int> frames;
    /// Stop once this much time has been played (the real clock, time in the
    /// background not counted); none: until the game quits.
    std::optional<double> seconds;
    /// Write the last frame here as a PNG before returning.
    std::filesystem::path screenshot;
    /// Where the UI's fonts are.
    std::filesystem::path fontDirectory = "/usr/share/fonts/truetype/dejavu";
    /// A PNG shown as the window's icon; none when empty or unreadable.
    std::filesystem::path icon;
    /// Where F12 saves its pictures (made when the first is taken); empty: the data dir.
    std::filesystem::path screenshotDir;
    /// Filled in with the window's state when the run ends (when not null).
    WindowState* finalState = nullptr;
    /// The game's cache directory (linked programs are kept in it); empty: none.
    std::filesystem::path cacheDirectory;
    /// The game's version, which what is cached holds for.
    std::string version;
    /// Open the sound device (off: silent, as headless).
    bool audio = true;
    /// Hold the game while the window does not have the focus.
    bool pauseOnFocusLoss = true;
    /// The time each frame is given, from the real time since the last one (a replay
    /// gives every frame the time it had when it was recorded); none: the real time.
    std::function<double(double realSeconds)> frameTime;
};

/// Runs frames of `runtime` on the real clock, drawing each one, until the game
/// quits, the window closes, `frames` ran or `seconds` were played. Needs the Runtime (and whatever
/// input, UI and audio systems the app made) to exist; makes the window, the
/// renderer and the sound device itself. Returns 0, or 1 when no window opened or
/// the screenshot asked for could not be written.
int RunWindowed(Runtime& runtime, const WindowedOptions& options);

/// Empty when `fontDirectory` holds the UI's default font in a form the renderer
/// takes; else what is wrong, naming the file. Needs no window.
std::string FontProblem(const std::filesystem::path& fontDirectory);

/// True when a window can be opened: a display is named ($DISPLAY or
/// $WAYLAND_DISPLAY, or an SDL video driver is chosen) and SDL's video starts
/// (it is then left started, for the window).
bool DisplayAvailable();

}  // namespace engine
