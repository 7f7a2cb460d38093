// SceneTarget: an off-screen picture (colour and depth) the 3D scene is drawn
// into at a fraction of the window's size, then stretched onto the window
// before the UI is drawn at full size. The renderer keeps one and uses it only
// while Screen's render scale is below 1, so a slow GPU can trade sharpness
// for frames without the HUD turning blurred.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Makes (or remakes, when the size changed) the picture and draws into it from
    /// now on; false when the GPU cannot, and the scene is then drawn straight on.
    bool Begin(int width, int height);
    /// Stretches the picture over the window's `width` x `height` and draws on the
    /// window again.
    void End(int width, int height);

private:
    void Release();

    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace engine
