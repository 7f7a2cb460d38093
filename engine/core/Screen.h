// Screen: the size of the game's drawable area in pixels. The window sets it
// (and updates it on resize); headless runs keep the configured size. UI layout
// and the cameras' aspect read it.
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
};

}  // namespace engine
