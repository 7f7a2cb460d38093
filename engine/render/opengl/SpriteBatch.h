// SpriteBatch: collects textured, coloured 2D triangles in window pixels
// (origin at the bottom-left) and draws them in as few calls as the texture
// and blend changes allow. The UI renderer draws every widget through it; the
// scene renderer draws lens flares with it.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/opengl/GlShader.h"

namespace engine {

struct SpriteVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Opaque writes the vertices' colour as it is, without the texture: for the inside
// of panels of alpha 1 (a plain colour), which a software GPU then fills without
// reading a texture or the pixels back.
enum class SpriteBlend { Alpha, Additive, Opaque };

class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Init();

    /// Starts a batch over a `width` x `height` pixel target.
    void Begin(int width, int height);
    void SetTexture(GLuint texture);
    void SetBlend(SpriteBlend blend);
    /// Pixels outside the rectangle are not drawn (UI masks); a negative width clears it.
    void SetClip(int x, int y, int width, int height);
    /// An axis-aligned quad from (x0, y0) to (x1, y1) with texture coordinates (u0, v0) to (u1,
    /// v1).
    void Quad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color);
    /// A quad from four corners in order (rotated widgets, the speedometer needle).
    void Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color);
    void Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
    /// Draws what is pending; Begin and state changes call it too.
    void Flush();
    void End() { Flush(); }

    int drawCalls() const { return drawCalls_; }
    const GlShader& shader() const { return shader_; }
    /// The opaque quads' program, built when first needed (null when it does not build).
    const GlShader* flatShader();
    void ResetCounters() { drawCalls_ = 0; }

private:
    bool BuildFlat();

    GlShader shader_;
    GlShader flat_;
    GLint flatScreen_ = -1;
    bool flatBuilt_ = false, flatFailed_ = false;
    GLuint vao_ = 0, vbo_ = 0;
    GLint uScreen_ = -1, uTex_ = -1;
    std::vector<SpriteVertex> vertices_;
    GLuint texture_ = 0;
    SpriteBlend blend_ = SpriteBlend::Alpha;
    int width_ = 1, height_ = 1;
    int clip_[4] = {0, 0, -1, -1};
    int drawCalls_ = 0;
    size_t capacity_ = 0;
};

}  // namespace engine
