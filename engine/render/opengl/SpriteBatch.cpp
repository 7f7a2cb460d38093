/*
 * Gathers 2D triangles in a CPU-side vertex list and sends them to the GPU in one draw for as long
 * as the texture, blend and clip stay the same. The shape calls only append vertices; a setter
 * that really changes state calls Flush first, so pending triangles are drawn with the state they
 * were added under. Init must succeed before the first draw, and Begin sets the target size that
 * the vertex shader divides by.
 */
#include "engine/render/opengl/SpriteBatch.h"

#include <cstddef>

namespace engine {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = texture(u_tex, v_uv) * v_color;
}
)";

// The inside of an opaque panel is its colour alone: no texture read, no blending.
constexpr const char* kFlatFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

}  // namespace

// The ids are still 0 if Init never got past its shader, hence the checks. The GL context must
// still be current here.
SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::Init() {
    if (!shader_.Build("sprite", kVertex, kFragment)) return false;
    uScreen_ = shader_.Uniform("u_screen");
    uTex_ = shader_.Uniform("u_tex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer is bound while the attributes are set, so the vertex array remembers it; Flush
    // can replace the buffer's storage without describing the layout again.
    constexpr GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 1024);
    return true;
}

void SpriteBatch::Begin(int width, int height) {
    // Leftover triangles were placed for the old size, so they are drawn before it changes. A size
    // of 0 becomes 1 because the shader divides by it.
    Flush();
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    clip_[2] = -1;
}

void SpriteBatch::SetTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void SpriteBatch::SetBlend(SpriteBlend blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
}

void SpriteBatch::SetClip(int x, int y, int width, int height) {
    if (clip_[0] == x && clip_[1] == y && clip_[2] == width && clip_[3] == height) return;
    // Any negative width means no clip, so going from one to another changes nothing and need not
    // break the batch. A width of 0 is a real clip that hides everything.
    if (width < 0 && clip_[2] < 0) return;
    Flush();
    clip_[0] = x;
    clip_[1] = y;
    clip_[2] = width;
    clip_[3] = height;
}

void SpriteBatch::Quad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color) {
    const Vector2 corners[4] = {p0, {p1.x, p0.y}, p1, {p0.x, p1.y}};
    const Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    Quad(corners, uvs, color);
}

void SpriteBatch::Quad(const Vector2 (&c)[4], const Vector2 (&uv)[4], const Color& color) {
    const SpriteVertex v[4] = {
        {c[0], uv[0], color}, {c[1], uv[1], color}, {c[2], uv[2], color}, {c[3], uv[3], color}};
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad in order.
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void SpriteBatch::Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

bool SpriteBatch::BuildFlat() {
    // One attempt only: a failed build is remembered, and Flush then draws opaque quads with the
    // textured shader, still unblended.
    if (flatBuilt_ || flatFailed_) return flatBuilt_;
    flatBuilt_ = flat_.Build("sprite-flat", kVertex, kFlatFragment);
    flatFailed_ = !flatBuilt_;
    if (flatBuilt_) flatScreen_ = flat_.Uniform("u_screen");
    return flatBuilt_;
}

const GlShader* SpriteBatch::flatShader() {
    return BuildFlat() ? &flat_ : nullptr;
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    if (blend_ == SpriteBlend::Opaque && BuildFlat()) {
        flat_.Use();
        glUniform2f(flatScreen_, static_cast<float>(width_), static_cast<float>(height_));
    } else {
        shader_.Use();
        glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
        glUniform1i(uTex_, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (blend_ == SpriteBlend::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        if (blend_ == SpriteBlend::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            // Alpha is added with factor one so the target keeps true coverage: 0.5 over an empty
            // pixel stores 0.5, where the colour's factor would store 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    if (clip_[2] >= 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip_[0], clip_[1], clip_[2], clip_[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(SpriteVertex);
    // Doubling leaves room to grow: 3000 bytes reserve 6000, and a later flush of 5000 keeps that
    // size. It never shrinks.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage each flush, so the driver need not wait for the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    glBindVertexArray(0);
    // The scissor would also cut later clears and passes, so it is switched off. Depth test, depth
    // writes and culling stay off for whoever draws next.
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
}

}  // namespace engine
