// What the scene renderer's passes share: the pass order of a surface, the view
// frustum test, blending, the shaders' fog number and colour helpers. Used only by
// the SceneRenderer's pass files (ShadowPass, OpaquePass, SkyPass, GlowPass).
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"

namespace engine::scene_pass {

inline constexpr int kMaxLights = 8;
inline constexpr int kInstanceVec4s = 7;
// Lamps further than this flare too faintly to be worth asking the GPU about.
inline constexpr float kFlareReach = 150.0f;
// Objects whose bounding sphere covers less than this radius in pixels are not drawn.
inline constexpr float kMinPixels = 0.75f;
// Billboards drawn by one call at most (their corners' indices fit 16 bits).
inline constexpr int kBillboardRun = 16384;
// Sprites up to this many pixels wide are drawn as points; a point leaves the view
// whole once its centre does, which at this size the eye does not catch.
inline constexpr float kPointSpritePixels = 24.0f;
// The planes of a projector's frustum its receivers are cut to (sides, near, far).
inline constexpr int kProjectorClipPlanes = 6;

enum Pass : uint8_t { kOpaqueLit = 0, kOpaqueUnlit = 1, kTransparent = 2, kGlow = 3 };
// The bit of a surface's sort key (under its pass) that marks it shiny.
inline constexpr uint64_t kGlossyKey = 1ull << 59;

struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        const auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i)
            planes[i] = p[i] / glm::length(Vector3(p[i]));
    }
    bool Sees(const Vector3& c, float r) const {
        for (const Vector4& p : planes) {
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        }
        return true;
    }
    // Whether a sphere moved in a straight line from a to b passes through the view.
    bool SeesSwept(const Vector3& a, const Vector3& b, float r) const {
        for (const Vector4& p : planes) {
            const Vector3 n(p);
            if (std::max(glm::dot(n, a), glm::dot(n, b)) + p.w < -r) return false;
        }
        return true;
    }
};

// Hands a frame's data to a buffer drawn from this frame only: a fresh store (the
// GPU may still read the last one), grown to twice what is asked when too small so
// that steady frames keep its size, then filled. Leaves `buffer` bound.
inline void StreamToBuffer(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) capacity = bytes * 2;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Glows add onto the picture; transparent surfaces blend over it by their alpha.
inline void SetBlend(bool additive) {
    glEnable(GL_BLEND);
    if (additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

inline Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
inline Vector4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

inline Matrix4 ProjectorViewProj(const Projector& p) {
    const Transform& t = p.transform();
    const Matrix4 view = glm::translate(glm::mat4_cast(glm::inverse(t.rotation())), -t.position());
    const float nearZ = std::max(p.nearClipPlane, 0.01f);
    const float farZ = std::max(p.farClipPlane, nearZ + 0.01f);
    const float fov = Mathf::Clamp(p.fieldOfView, 1.0f, 170.0f) * Mathf::Deg2Rad;
    return glm::perspectiveLH_NO(fov, p.aspectRatio > 0.0f ? p.aspectRatio : 1.0f, nearZ, farZ) *
           view;
}

// The shaders' number for the fog: 0 none, 1 linear, 2 exponential, 3 exponential squared.
inline int FogModeOf(const RenderSettings& rs) {
    return !rs.fog                              ? 0
           : rs.fogMode == FogMode::Linear      ? 1
           : rs.fogMode == FogMode::Exponential ? 2
                                                : 3;
}

inline const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

}  // namespace engine::scene_pass
