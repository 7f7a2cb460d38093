// Screen: the size of the game's drawable area in pixels. The window sets it
// (and updates it on resize); headless runs keep the configured size. UI layout
// and the cameras' aspect read it. Full screen, vsync and the render scale are
// also asked for here (by the options): the window applies them at its next
// frame, and the renderer draws the 3D scene at the render scale's share of
// the pixels.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    static float dpi();
    static bool vSync();
    static void SetVSync(bool on);
    /// 0.5 to 1: the share of the width and height the 3D scene is drawn at.
    static float renderScale();
    static void SetRenderScale(float scale);
};

}  // namespace engine
