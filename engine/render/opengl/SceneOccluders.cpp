/*
 * Fills the depth buffer at the nearest depth where opaque window rectangles will cover the
 * picture, so that scene fragments behind them fail the depth test. Begin empties the list and
 * sets the window size the rectangles are measured in, Add collects them, and Draw scales them to
 * the size being drawn. The shader and buffers are built on first need.
 */
#include "engine/render/opengl/SceneOccluders.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Depth only: the colour writes are off while it draws.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
uniform vec2 u_size;
void main() {
    gl_Position = vec4(a_position / u_size * 2.0 - 1.0, -1.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
out vec4 o_color;
void main() {
    o_color = vec4(0.0);
}
)";

}  // namespace

SceneOccluders::~SceneOccluders() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SceneOccluders::Begin(int windowWidth, int windowHeight) {
    rects_.clear();
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
}

void SceneOccluders::Add(Vector2 min, Vector2 max) {
    // While disabled nothing is collected, so Draw finds an empty list and returns 0. Empty or
    // inverted rectangles are dropped too.
    if (!enabled_ || max.x <= min.x || max.y <= min.y) return;
    rects_.push_back({min, max});
}

bool SceneOccluders::Build() {
    // One attempt only: a failed build is remembered and not repeated every frame.
    if (built_ || failed_) return built_;
    if (!shader_.Build("occluders", kVertex, kFragment)) {
        failed_ = true;
        return false;
    }
    sizeUniform_ = shader_.Uniform("u_size");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
    glBindVertexArray(0);
    built_ = true;
    return true;
}

const GlShader* SceneOccluders::shader() {
    return Build() ? &shader_ : nullptr;
}

int SceneOccluders::Draw(int width, int height) {
    if (rects_.empty() || width <= 0 || height <= 0 || !Build()) return 0;
    // Only pixels wholly inside a rectangle: a pixel the panel's edge only partly
    // covers still shows the world through it.
    const float sx = static_cast<float>(width) / static_cast<float>(windowWidth_);
    // The scene may be drawn smaller than the window, so window pixels are scaled to target
    // pixels.
    const float sy = static_cast<float>(height) / static_cast<float>(windowHeight_);
    vertices_.clear();
    int pixels = 0;
    for (const Rect& r : rects_) {
        // Rounds inwards after clamping to the target. At half scale, a rectangle from x 101 to
        // 301 becomes 50.5 to 150.5, and covers 51 to 150.
        const float x0 = std::ceil(std::max(0.0f, r.min.x * sx));
        const float y0 = std::ceil(std::max(0.0f, r.min.y * sy));
        const float x1 = std::floor(std::min(static_cast<float>(width), r.max.x * sx));
        const float y1 = std::floor(std::min(static_cast<float>(height), r.max.y * sy));
        // A sliver without one whole pixel ends up inverted, as 10.2 to 10.9 gives 11 to 10.
        if (x1 <= x0 || y1 <= y0) continue;
        // Overlapping rectangles are each counted in full, so the sum can exceed the pixels really
        // covered.
        pixels += static_cast<int>((x1 - x0) * (y1 - y0));
        vertices_.insert(vertices_.end(),
                         {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
    }
    if (vertices_.empty()) return 0;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Depth is written only while the test is enabled, so it stays on but passes everything.
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    shader_.Use();
    glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);
    // The vertex array does not restore this binding, and glBufferData below writes to whichever
    // buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vector2)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Without this, everything drawn afterwards would leave no colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    return pixels;
}

}  // namespace engine
