/*
 * Opens an SDL window with an OpenGL 3.3 core context and holds both until destruction. Open has
 * to succeed first: without a window the other methods do nothing, return false or report zeros.
 * The vsync_ and fullscreen_ fields hold the state in effect, so a caller can compare them with
 * what it asked for after a refused change.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#define STB_IMAGE_STATIC  // the tests' picture reader has its own copy
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the PNG holds, which is what the w * 4 row
    // length below relies on.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Warning("No window icon: cannot read " + file.string());
        return;
    }
    // RGBA bytes in memory order, whatever the machine's byte order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // The surface borrows `pixels` instead of copying them, so they are freed only after it; SDL
    // keeps its own copy of the icon.
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
}

}  // namespace

Window::~Window() {
    // The context goes before its window, and video last. After a failed Open both pointers are
    // null, so the video start that Open already gave back is not given back twice.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowConfig& config) {
    // SDL counts the starts of a subsystem: each failure path below undoes just this one, and
    // video started earlier by DisplayAvailable stays up.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No display for a window: ") + SDL_GetError());
        return false;
    }
    // These must be set before the window is created, because they decide its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = config.x ? *config.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = config.y ? *config.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        // Cleared so that isOpen() is false and the destructor does not destroy the window again.
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!config.icon.empty()) SetIcon(window_, config.icon);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. A refusal
    // leaves vsync_ false but does not fail Open.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    fullscreen_ = config.fullscreen;
    return true;
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    // On failure fullscreen_ keeps its old value, which RunWindowed copies back into Screen.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    } else {
        Log::Warning(std::string("Cannot change full-screen mode: ") + SDL_GetError());
    }
}

bool Window::SetVsync(bool on) {
    if (!window_) return false;
    // Asking for on returns false when the driver refuses; asking for off clears vsync_ whatever
    // the driver answers, so it returns true.
    vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!on) SDL_GL_SetSwapInterval(0);
    return vsync_ == on;
}

void Window::Position(int& x, int& y) const {
    x = y = 0;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
}

void Window::DrawableSize(int& width, int& height) const {
    // Zeros stand for no window; ApplySize skips such a size.
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

}  // namespace engine
