// The sky dome: a gradient from the ground through the horizon to the zenith.
#include "engine/render/opengl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/opengl/GlTextureCache.h"
#include "engine/render/opengl/ScenePass.h"
#include "engine/render/opengl/SceneShaders.h"
#include "engine/render/opengl/SpriteBatch.h"

namespace engine {

using namespace scene_pass;

void SceneRenderer::BuildSkyDome() {
    // Rings of equal height, closer together near the horizon where the gradient
    // bends, from straight down to straight up.
    static constexpr float kHeights[] = {-1.0f, -0.125f, -0.08f, -0.04f, 0.0f, 0.01f, 0.03f, 0.07f,
                                         0.13f, 0.22f,   0.35f,  0.5f,   0.7f, 0.87f, 1.0f};
    constexpr int kRings = static_cast<int>(std::size(kHeights));
    constexpr int kSegments = 24;
    std::vector<Vector3> dirs;
    std::vector<uint16_t> indices;
    // The poles are one corner each; every ring between them has kSegments.
    const auto corner = [](int ring, int seg) {
        if (ring == 0) return 0;
        return 1 + (ring - 1) * kSegments + seg % kSegments;
    };
    dirs.emplace_back(0.0f, -1.0f, 0.0f);
    for (int r = 1; r < kRings - 1; ++r) {
        const float y = kHeights[r];
        const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
        for (int k = 0; k < kSegments; ++k) {
            const float a = static_cast<float>(k) * 2.0f * Mathf::PI / kSegments;
            dirs.emplace_back(std::cos(a) * across, y, std::sin(a) * across);
        }
    }
    const int top = static_cast<int>(dirs.size());
    dirs.emplace_back(0.0f, 1.0f, 0.0f);
    // Below the lowest ring the dome is the ground colour alone, which the camera's
    // clear gives (SkyGround): the fan around the nadir, half the screen of a level
    // view, is not drawn.
    // Ring by ring from the lowest up, so that the part under the horizon is the
    // first run of indices and can be left out.
    for (int r = 1; r < kRings - 1; ++r) {
        if (kHeights[r] >= 0.0f && skyAboveHorizon_ == 0)
            skyAboveHorizon_ = static_cast<GLsizei>(indices.size());
        for (int k = 0; k < kSegments; ++k) {
            const int a = corner(r, k), b = corner(r, k + 1);
            const int c = r + 1 == kRings - 1 ? top : corner(r + 1, k);
            const int d = r + 1 == kRings - 1 ? top : corner(r + 1, k + 1);
            // The top row is a fan: there c and d are the same corner.
            indices.insert(indices.end(), {static_cast<uint16_t>(a), static_cast<uint16_t>(b),
                                           static_cast<uint16_t>(c)});
            if (r + 1 < kRings - 1)
                indices.insert(indices.end(), {static_cast<uint16_t>(b), static_cast<uint16_t>(d),
                                               static_cast<uint16_t>(c)});
        }
    }
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glGenBuffers(1, &skyIbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dirs.size() * sizeof(Vector3)),
                 dirs.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    skyIndexCount_ = static_cast<GLsizei>(indices.size());
}

Color SceneRenderer::SkyGround(const RenderSettings& rs) {
    return rs.fog ? rs.fogColor : rs.groundColor;
}

void SceneRenderer::DrawSky(const Matrix4& viewProj, const RenderSettings& rs, FrameStats& stats) {
    skyShader_.Use();
    glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // In fog the horizon disappears into the fog colour.
    const Color horizon =
        rs.fog ? Color::Lerp(rs.skyHorizonColor, rs.fogColor, 0.8f) : rs.skyHorizonColor;
    const Color ground = SkyGround(rs);
    glUniform3fv(su_.top, 1, glm::value_ptr(Rgb(rs.skyTopColor)));
    glUniform3fv(su_.horizon, 1, glm::value_ptr(Rgb(horizon)));
    glUniform3fv(su_.ground, 1, glm::value_ptr(Rgb(ground)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    // In fog the band under the horizon runs from the fogged horizon to the fog colour
    // the camera cleared to, which differ by a fifth of the horizon's difference to the
    // fog (a few levels of 255 in every lighting): it is left to the clear, and the
    // ground that stands in front of it is not filled a second time.
    const GLsizei first = rs.fog ? skyAboveHorizon_ : 0;
    glDrawElements(GL_TRIANGLES, skyIndexCount_ - first, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint16_t)));
    ++stats.drawCalls;
}

}  // namespace engine
