/*
 * Keeps one set of display settings for the whole process and clamps sizes and scale as they are
 * written, so readers need no checks of their own. Settings outlive a Runtime, so one test's
 * values are still there in the next.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
// One display per process: the window owns it.
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vSync = true;
    float renderScale = 1.0f;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
void Screen::SetSize(int width, int height) {
    // Zero or negative sizes become 1, so dividing by the height stays defined.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    S().fullScreen = fullScreen;
}
bool Screen::vSync() {
    return S().vSync;
}
void Screen::SetVSync(bool on) {
    S().vSync = on;
}
float Screen::renderScale() {
    return S().renderScale;
}
void Screen::SetRenderScale(float scale) {
    // For example, 0.3 is stored as 0.5 and 1.5 as 1.
    S().renderScale = scale < 0.5f ? 0.5f : (scale > 1.0f ? 1.0f : scale);
}
float Screen::dpi() {
    return 96.0f;
}

}  // namespace engine
