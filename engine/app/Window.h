// Window: the game's SDL2 window with its OpenGL 3.3 core context — resizable,
// titled "Lanesplit", with vsync where the driver has it and a full-screen
// toggle. RunWindowed makes one for the length of a windowed run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Lanesplit";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// The window's top-left corner on the desktop; centred when not set.
    std::optional<int> x, y;
    /// A PNG for the window's icon (what the desktop shows in its task list); none when empty.
    std::filesystem::path icon;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window and makes its context current; logs and returns false on failure.
    bool Open(const WindowConfig& config);
    bool isOpen() const { return window_ != nullptr; }

    void Swap();
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    /// True when the driver accepted vsync (so swaps pace the loop).
    bool vsync() const { return vsync_; }
    /// Asks the driver for vsync on or off; false when it refused.
    bool SetVsync(bool on);
    /// The window's top-left corner on the desktop.
    void Position(int& x, int& y) const;

    /// The drawable's size in pixels (can differ from the window's size in points).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    SDL_Window* sdl() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
