// SceneOccluders: the window rectangles that opaque UI panels cover this frame,
// collected by the UI renderer before the scene is drawn, and their drawing into
// the window camera's depth at the near plane right after its clear. The world
// behind a panel then fails the depth test and is not shaded: a software GPU pays
// for every pixel it shades, and a results card or a medium-rectangle advert
// covers a fifth of the window. The Renderer owns it; the SceneRenderer draws it.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/opengl/GlShader.h"

namespace engine {

class SceneOccluders {
public:
    SceneOccluders() = default;
    ~SceneOccluders();
    SceneOccluders(const SceneOccluders&) = delete;
    SceneOccluders& operator=(const SceneOccluders&) = delete;

    /// Forgets the last frame's rectangles; the new ones are in a window of this size.
    void Begin(int windowWidth, int windowHeight);
    /// A rectangle, in window pixels from the bottom-left corner, that the UI covers
    /// with fully opaque pixels.
    void Add(Vector2 min, Vector2 max);
    /// Off: nothing is added (the pictures with and without must be the same).
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    bool empty() const { return rects_.empty(); }

    /// Writes the nearest depth over the rectangles into the bound framebuffer of
    /// `width` x `height` (the window, or the picture at a render scale), only over
    /// whole pixels inside them. Leaves the viewport on the whole target, the depth
    /// test on with GL_LEQUAL and the colour writes on. Returns the pixels covered.
    int Draw(int width, int height);
    /// Its program (built when first asked for; null when it does not build).
    const GlShader* shader();

private:
    struct Rect {
        Vector2 min, max;
    };
    bool Build();

    GlShader shader_;
    GLint sizeUniform_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    bool built_ = false, failed_ = false, enabled_ = true;
    int windowWidth_ = 1, windowHeight_ = 1;
    std::vector<Rect> rects_;
    std::vector<Vector2> vertices_;
};

}  // namespace engine
