// The floor of a windowed launch: the game's own window (SDL, an OpenGL 3.3
// core context, the same size) cleared and shown once, then the report of the
// first frame the game prints, and out. The start-up benchmark times it beside
// the game.
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/StartupTiming.h"

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1280;
    const int height = argc > 2 ? std::atoi(argv[2]) : 720;
    engine::Window window;
    if (!window.Open({.width = width, .height = height})) return 1;
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.Swap();
    engine::StartupTiming::FirstFrame();
    return 0;
}
