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
#include "engine/render/opengl/SceneShaders.h"
#include "engine/render/opengl/SpriteBatch.h"

namespace engine {
namespace {

constexpr int kMaxLights = 8;
constexpr int kInstanceVec4s = 7;
// Lamps further than this flare too faintly to be worth asking the GPU about.
constexpr float kFlareReach = 150.0f;
// Objects whose bounding sphere covers less than this radius in pixels are not drawn.
constexpr float kMinPixels = 0.75f;

enum Pass : uint8_t { kOpaqueLit = 0, kOpaqueUnlit = 1, kTransparent = 2, kGlow = 3 };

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
};

// Glows add onto the picture; transparent surfaces blend over it by their alpha.
void SetBlend(bool additive) {
    glEnable(GL_BLEND);
    if (additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
Vector4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Matrix4 ProjectorViewProj(const Projector& p) {
    const Transform& t = p.transform();
    const Matrix4 view = glm::translate(glm::mat4_cast(glm::inverse(t.rotation())), -t.position());
    const float nearZ = std::max(p.nearClipPlane, 0.01f);
    const float farZ = std::max(p.farClipPlane, nearZ + 0.01f);
    const float fov = Mathf::Clamp(p.fieldOfView, 1.0f, 170.0f) * Mathf::Deg2Rad;
    return glm::perspectiveLH_NO(fov, p.aspectRatio > 0.0f ? p.aspectRatio : 1.0f, nearZ, farZ) *
           view;
}

// The shaders' number for the fog: 0 none, 1 linear, 2 exponential, 3 exponential squared.
int FogModeOf(const RenderSettings& rs) {
    return !rs.fog                              ? 0
           : rs.fogMode == FogMode::Linear      ? 1
           : rs.fogMode == FogMode::Exponential ? 2
                                                : 3;
}

const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    for (auto& [uid, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, state] : flareStates_)
        glDeleteQueries(1, &state.query);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    const GLuint buffers[] = {instanceVbo_,  billboardQuadVbo_, billboardVbo_,
                              billboardIbo_, skyVbo_,           skyIbo_};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {billboardVao_, skyVao_};
    glDeleteVertexArrays(2, arrays);
}

bool SceneRenderer::Init(GlTextureCache& textures, SpriteBatch& sprites) {
    textures_ = &textures;
    sprites_ = &sprites;
    using namespace scene_shaders;
    const std::string fog = kFog;
    const std::string normal = std::string(kModelInputs) + kNormal;
    if (!MeshVariant(false, false, 0) || !skyShader_.Build("sky", kSkyVertex, kSkyFragment) ||
        !projectorShader_.Build("projector", normal + fog + kProjectorVertex, kProjectorFragment) ||
        !billboardShader_.Build("billboard", kBillboardVertex, fog + kBillboardFragment) ||
        !shadowShader_.Build("shadow", std::string(kModelInputs) + kShadowVertex,
                             kShadowFragment)) {
        return false;
    }
    shadowViewProjUniform_ = shadowShader_.Uniform("u_viewProj");
    su_ = {skyShader_.Uniform("u_viewProj"), skyShader_.Uniform("u_top"),
           skyShader_.Uniform("u_horizon"), skyShader_.Uniform("u_ground")};
    const auto& p = projectorShader_;
    pu_ = {p.Uniform("u_viewProj"),  p.Uniform("u_projViewProj"), p.Uniform("u_projPos"),
           p.Uniform("u_color"),     p.Uniform("u_tex"),          p.Uniform("u_fogMode"),
           p.Uniform("u_fogParams"), p.Uniform("u_fogColor"),     p.Uniform("u_cameraPos")};
    const auto& b = billboardShader_;
    bu_ = {b.Uniform("u_viewProj"),  b.Uniform("u_cameraPos"), b.Uniform("u_camRight"),
           b.Uniform("u_camUp"),     b.Uniform("u_tex"),       b.Uniform("u_fogMode"),
           b.Uniform("u_fogParams"), b.Uniform("u_fogColor")};

    glGenBuffers(1, &instanceVbo_);
    BuildSkyDome();

    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardQuadVbo_);
    glGenBuffers(1, &billboardVbo_);
    glBindVertexArray(billboardVao_);
    // Four corners and six indices: each sprite's corners are shaded once, not six times.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    glBindBuffer(GL_ARRAY_BUFFER, billboardQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glGenBuffers(1, &billboardIbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    for (int k = 0; k < 3; ++k) {
        glEnableVertexAttribArray(static_cast<GLuint>(1 + k));
        glVertexAttribDivisor(static_cast<GLuint>(1 + k), 1);
    }
    glBindVertexArray(0);

    items_.reserve(4096);
    casters_.reserve(4096);
    upload_.reserve(4096);
    billboards_.reserve(8192);
    return true;
}

SceneRenderer::MeshProgram* SceneRenderer::MeshVariant(bool textured, bool shadows, int fogMode) {
    const size_t index = (textured ? 1u : 0u) | (shadows ? 2u : 0u) |
                         (static_cast<size_t>(std::clamp(fogMode, 0, 3)) << 2);
    std::unique_ptr<MeshProgram>& slot = meshPrograms_[index];
    if (!slot) {
        slot = std::make_unique<MeshProgram>();
        using namespace scene_shaders;
        std::string defines;
        if (textured) defines += "#define TEXTURED 1\n";
        if (shadows) defines += "#define SHADOWS 1\n";
        defines += "#define FOG_MODE " + std::to_string(std::clamp(fogMode, 0, 3)) + "\n";
        const std::string name = std::string("mesh") + (textured ? ".textured" : "") +
                                 (shadows ? ".shadows" : "") + ".fog" +
                                 std::to_string(std::clamp(fogMode, 0, 3));
        GlShader& sh = slot->shader;
        if (!sh.Build(name, defines + kModelInputs + kNormal + kMeshVertex,
                      defines + kFog + kMeshFragment)) {
            slot->failed = true;
            return nullptr;
        }
        slot->u = {
            sh.Uniform("u_viewProj"),    sh.Uniform("u_cameraPos"), sh.Uniform("u_lit"),
            sh.Uniform("u_sunDir"),      sh.Uniform("u_sunColor"),  sh.Uniform("u_ambient"),
            sh.Uniform("u_lightCount"),  sh.Uniform("u_lightPos"),  sh.Uniform("u_lightColor"),
            sh.Uniform("u_lightDir"),    sh.Uniform("u_lightMask"), sh.Uniform("u_sunMask"),
            sh.Uniform("u_fogParams"),   sh.Uniform("u_fogColor"),  sh.Uniform("u_shadowMatrix"),
            sh.Uniform("u_shadowOffset")};
        // The shadow map has a texture unit of its own: two kinds of sampler may not share one.
        sh.Use();
        glUniform1i(sh.Uniform("u_tex"), 0);
        glUniform1i(sh.Uniform("u_shadowMap"), 1);
    }
    return slot->failed ? nullptr : slot.get();
}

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
    for (int k = 0; k < kSegments; ++k) {
        for (int r = 0; r < kRings - 1; ++r) {
            const int a = corner(r, k), b = corner(r, k + 1);
            const int c = r + 1 == kRings - 1 ? top : corner(r + 1, k);
            const int d = r + 1 == kRings - 1 ? top : corner(r + 1, k + 1);
            // The poles' rows are fans: there a and b, or c and d, are the same corner.
            if (r > 0)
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

SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->indices().empty()) return nullptr;
    auto [it, fresh] = meshes_.try_emplace(mesh->uid());
    GpuMesh& g = it->second;
    g.lastUsed = frame_;
    if (!fresh) return &g;
    g.mesh = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, paint)));
    for (int k = 0; k < kInstanceVec4s; ++k) {
        glEnableVertexAttribArray(static_cast<GLuint>(4 + k));
        glVertexAttribDivisor(static_cast<GLuint>(4 + k), 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices().size());
    return &g;
}

void SceneRenderer::PurgeMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::Gather() {
    cameras_.clear();
    lights_.clear();
    renderers_.clear();
    particles_.clear();
    projectors_.clear();
    flares_.clear();
    settings_ = nullptr;
    filters_.clear();
    for (Scene* scene : World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->destroyQueued() || !go->activeInHierarchy()) continue;
            MeshRenderer* renderer = nullptr;
            const MeshFilter* filter = nullptr;
            for (const auto& c : go->components()) {
                Component* comp = c.get();
                const std::type_info& type = typeid(*comp);
                if (type == typeid(MeshFilter)) {
                    filter = static_cast<MeshFilter*>(comp);
                    continue;
                }
                if (!comp->isActiveAndEnabled()) continue;
                if (type == typeid(MeshRenderer)) {
                    renderer = static_cast<MeshRenderer*>(comp);
                } else if (type == typeid(Light)) {
                    lights_.push_back(static_cast<Light*>(comp));
                } else if (type == typeid(Camera)) {
                    cameras_.push_back(static_cast<Camera*>(comp));
                } else if (type == typeid(ParticleSystem)) {
                    particles_.push_back(static_cast<ParticleSystem*>(comp));
                } else if (type == typeid(Projector)) {
                    projectors_.push_back(static_cast<Projector*>(comp));
                } else if (type == typeid(LensFlare)) {
                    flares_.push_back(static_cast<LensFlare*>(comp));
                } else if (type == typeid(RenderSettings) && !settings_) {
                    settings_ = static_cast<RenderSettings*>(comp);  // the first one counts
                }
            }
            if (renderer && filter && filter->mesh) {
                renderers_.push_back(renderer);
                filters_.push_back(filter);
            }
        }
    }
    // In depth order, equal depths in scene order; insertion keeps that without the
    // temporary buffer std::stable_sort would allocate every frame.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) {
            std::swap(cameras_[j], cameras_[j - 1]);
        }
    }
}

void SceneRenderer::CollectShaders(std::vector<const GlShader*>& out) {
    for (int v = 0; v < static_cast<int>(meshPrograms_.size()); ++v) {
        if (MeshProgram* p = MeshVariant((v & 1) != 0, (v & 2) != 0, v >> 2))
            out.push_back(&p->shader);
    }
    out.insert(out.end(), {&skyShader_, &projectorShader_, &billboardShader_, &shadowShader_});
}

void SceneRenderer::Draw(int width, int height, FrameStats& stats) {
    ++frame_;
    if (frame_ % 300 == 0) {
        PurgeMeshes();
        for (auto it = flareStates_.begin(); it != flareStates_.end();) {
            if (it->second.seen + 300 < frame_) {
                glDeleteQueries(1, &it->second.query);
                it = flareStates_.erase(it);
            } else {
                ++it;
            }
        }
    }
    Gather();
    stats.cameras += static_cast<int>(cameras_.size());
    windowCleared_ = false;
    for (Camera* cam : cameras_)
        DrawCamera(*cam, width, height, stats);
    if (!windowCleared_) ClearWindow(width, height);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::ClearWindow(int width, int height) {
    // Whatever no camera covers stays black.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    windowCleared_ = true;
}

void SceneRenderer::ApplyFog(GLint mode, GLint params, GLint color,
                             const RenderSettings& rs) const {
    glUniform1i(mode, FogModeOf(rs));
    glUniform3f(params, rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity);
    glUniform3f(color, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
}

void SceneRenderer::DrawSky(const Matrix4& viewProj, const RenderSettings& rs, FrameStats& stats) {
    skyShader_.Use();
    glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // In fog the horizon disappears into the fog colour.
    const Color horizon =
        rs.fog ? Color::Lerp(rs.skyHorizonColor, rs.fogColor, 0.8f) : rs.skyHorizonColor;
    const Color ground = rs.fog ? rs.fogColor : rs.groundColor;
    glUniform3fv(su_.top, 1, glm::value_ptr(Rgb(rs.skyTopColor)));
    glUniform3fv(su_.horizon, 1, glm::value_ptr(Rgb(horizon)));
    glUniform3fv(su_.ground, 1, glm::value_ptr(Rgb(ground)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
}

void SceneRenderer::ChooseLights(const Camera& cam, const RenderSettings& rs) {
    const Vector3 eye = cam.transform().position();
    Light* sun = rs.sun.get();
    if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
    chosenLights_.clear();
    for (Light* l : lights_) {
        if (l->cullingMask == 0 || l->intensity <= 0.0f) continue;
        if (l->type == LightType::Directional) {
            if (!sun) sun = l;
            continue;
        }
        chosenLights_.push_back(l);
    }
    const int budget = std::min(kMaxLights, std::max(QualitySettings::current().maxLights, 0));
    const auto nearer = [&eye](const Light* a, const Light* b) {
        return Vec3::Distance(a->transform().position(), eye) - a->range <
               Vec3::Distance(b->transform().position(), eye) - b->range;
    };
    if (static_cast<int>(chosenLights_.size()) > budget) {
        std::partial_sort(chosenLights_.begin(), chosenLights_.begin() + budget,
                          chosenLights_.end(), nearer);
        chosenLights_.resize(static_cast<size_t>(budget));
    }
    sun_ = sun;
    lightCount_ = static_cast<int>(chosenLights_.size());
}

void SceneRenderer::PrepareMesh(MeshProgram& p, const Matrix4& viewProj, const Vector3& eye,
                                const RenderSettings& rs, bool shadows) {
    const auto& u = p.u;
    p.shader.Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
    glUniform3f(u.fogParams, rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity);
    Vector4 pos[kMaxLights], col[kMaxLights], dir[kMaxLights];
    GLuint masks[kMaxLights];
    int n = 0;
    for (const Light* l : chosenLights_) {
        const Transform& t = l->transform();
        pos[n] = Vector4(t.position(), 1.0f / std::max(l->range, 1e-3f));
        col[n] = Vector4(Rgb(l->color) * l->intensity, 1.0f);
        dir[n] = l->type == LightType::Spot
                     ? Vector4(t.forward(), std::cos(Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) *
                                                     0.5f * Mathf::Deg2Rad))
                     : Vector4(0, 0, 1, -2.0f);
        masks[n] = l->cullingMask;
        ++n;
    }
    if (n > 0) {
        glUniform4fv(u.lightPos, n, glm::value_ptr(pos[0]));
        glUniform4fv(u.lightColor, n, glm::value_ptr(col[0]));
        glUniform4fv(u.lightDir, n, glm::value_ptr(dir[0]));
        glUniform1uiv(u.lightMask, n, masks);
    }
    const Light* sun = sun_;
    glUniform1ui(u.sunMask, sun ? sun->cullingMask : 0u);
    const Vector3 sunDir = sun ? -sun->transform().forward() : Vector3(0, 1, 0);
    const Vector3 sunColor = sun ? Rgb(sun->color) * sun->intensity : Vector3(0.0f);
    glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(Rgb(rs.ambientLight) * rs.ambientIntensity));
    if (shadows) {
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
        glUniform1f(u.shadowOffset, shadowTexelUnits_ * 1.5f);
    }
}

void SceneRenderer::BindInstances(int firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(Instance);
    for (int k = 0; k < kInstanceVec4s; ++k) {
        glVertexAttribPointer(
            static_cast<GLuint>(4 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(base + static_cast<size_t>(k) * sizeof(Vector4)));
    }
}

void SceneRenderer::DrawItems(int begin, int end, FrameStats& stats) {
    int lastPass = -1;
    GLuint lastTex = 0;
    MeshProgram* program = nullptr;
    for (int i = begin; i < end;) {
        const Item& first = items_[static_cast<size_t>(i)];
        int j = i + 1;
        while (j < end && items_[static_cast<size_t>(j)].key == first.key)
            ++j;
        // Plain surfaces have a program without the texture fetch: filtering is dear
        // on a software GPU.
        MeshProgram* wanted = first.texture != textures_->white() ? texturedMesh_ : plainMesh_;
        if (wanted != program || first.pass != lastPass) {
            if (wanted != program) wanted->shader.Use();
            program = wanted;
            const bool lit = first.pass == kOpaqueLit;
            glUniform1i(program->u.lit, lit ? 1 : 0);
            glUniform1i(program->u.lightCount, lit ? lightCount_ : 0);
            const Color fog = first.pass == kGlow ? Color(0, 0, 0, 1) : fogColor_;
            glUniform3f(program->u.fogColor, fog.r, fog.g, fog.b);
        }
        if (first.pass != lastPass) {
            lastPass = first.pass;
            if (first.pass >= kTransparent) {
                SetBlend(first.pass == kGlow);
                glDepthMask(GL_FALSE);
                glDisable(GL_CULL_FACE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                glEnable(GL_CULL_FACE);
            }
        }
        if (first.texture != lastTex) {
            lastTex = first.texture;
            glBindTexture(GL_TEXTURE_2D, first.texture);
        }
        glBindVertexArray(first.mesh->vao);
        BindInstances(i);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                j - i);
        ++stats.drawCalls;
        stats.instances += j - i;
        stats.triangles += first.mesh->indexCount / 3 * (j - i);
        i = j;
    }
}

void SceneRenderer::DrawCamera(Camera& cam, int width, int height, FrameStats& stats) {
    const int vx = static_cast<int>(std::floor(cam.rect.x * static_cast<float>(width)));
    const int vy = static_cast<int>(std::floor(cam.rect.y * static_cast<float>(height)));
    const int vw =
        std::max(1, static_cast<int>(std::lround(cam.rect.width * static_cast<float>(width))));
    const int vh =
        std::max(1, static_cast<int>(std::lround(cam.rect.height * static_cast<float>(height))));
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    const RenderSettings& rs = settings_ ? *settings_ : defaults_;
    const Matrix4 viewProj = cam.projectionMatrix(aspect) * cam.worldToCameraMatrix();
    const Vector3 eye = cam.transform().position();

    // Collect what this camera sees.
    const Frustum frustum(viewProj);
    const float drawDistance = std::min(cam.farClipPlane, QualitySettings::current().drawDistance);
    const float pixelsPerUnitAtOne = pixelsPerUnitAtOne_ =
        static_cast<float>(vh) * 0.5f /
        std::tan(Mathf::Clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    items_.clear();
    casters_.clear();
    ChooseLights(cam, rs);
    const bool shadowBox = PlaceShadowBox(cam);
    const Frustum box(shadowViewProj_);
    for (size_t r = 0; r < renderers_.size(); ++r) {
        MeshRenderer* mr = renderers_[r];
        const int layer = mr->gameObject().layer();
        if ((cam.cullingMask & Layers::MaskOf(layer)) == 0) continue;
        const std::shared_ptr<const Mesh>& mesh = filters_[r]->mesh;
        const Matrix4 model = mr->transform().localToWorldMatrix();
        const Vector3 center = Vector3(model * Vector4(mesh->bounds().center(), 1.0f));
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                      glm::length(Vector3(model[2]))});
        const float radius = glm::length(mesh->bounds().extents()) * scale;
        const Material& mat = mr->sharedMaterial ? *mr->sharedMaterial : DefaultMaterial();
        const bool opaque = mat.kind == MaterialKind::Lit || mat.kind == MaterialKind::Unlit;
        const Instance instance{
            model, Rgba(mat.color),
            Vector4(mat.emission.r, mat.emission.g, mat.emission.b,
                    static_cast<float>(layer * 2 + (mr->receiveShadows ? 1 : 0))),
            Vector4(mat.textureScale, mat.textureOffset)};
        // What casts a shadow into the view may itself be out of it (the bike under
        // the rider, a lamp post beside the road).
        if (shadowBox && opaque && mr->castShadows && box.Sees(center, radius))
            AddCaster(mesh, instance, radius);
        const float distance = Vec3::Distance(center, eye);
        if (distance - radius > drawDistance || !frustum.Sees(center, radius)) continue;
        // Parts smaller than a pixel (a far car's wheels) cost vertices and show nothing.
        const float pixels = distance > radius ? radius * pixelsPerUnitAtOne / distance : 1e9f;
        if (pixels < kMinPixels) continue;
        const std::shared_ptr<const Mesh>* drawn = &mesh;
        while ((*drawn)->lod() && pixels < (*drawn)->lodPixels())
            drawn = &(*drawn)->lod();
        GpuMesh* gpu = Upload(*drawn);
        if (!gpu) continue;
        const uint8_t pass = mat.kind == MaterialKind::Lit           ? kOpaqueLit
                             : mat.kind == MaterialKind::Unlit       ? kOpaqueUnlit
                             : mat.kind == MaterialKind::Transparent ? kTransparent
                                                                     : kGlow;
        const GLuint tex = textures_->Get(mat.texture);
        Item item;
        item.key = (static_cast<uint64_t>(pass) << 60) |
                   (static_cast<uint64_t>(tex & 0xFFFFF) << 40) |
                   ((*drawn)->uid() & 0xFFFFFFFFFFull);
        item.mesh = gpu;
        item.texture = tex;
        item.pass = pass;
        item.layer = layer;
        item.center = center;
        item.radius = radius;
        item.distance = distance;
        item.instance = instance;
        items_.push_back(item);
    }
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.key < b.key; });
    OrderOpaqueFrontToBack();

    // Surfaces each headlight projector falls on follow the camera's own instances.
    receivers_.clear();
    for (Projector* p : projectors_) {
        if (!p->material) continue;
        const Frustum pf(ProjectorViewProj(*p));
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            if (it.pass > kOpaqueUnlit || (p->ignoreLayers & Layers::MaskOf(it.layer))) continue;
            if (pf.Sees(it.center, it.radius)) receivers_.push_back(static_cast<int>(i));
        }
        receivers_.push_back(-1);  // end of this projector's list
    }

    upload_.clear();
    for (const Item& it : items_)
        upload_.push_back(it.instance);
    for (int r : receivers_) {
        if (r >= 0) upload_.push_back(items_[static_cast<size_t>(r)].instance);
    }
    // Casters of one mesh are one instanced call.
    std::sort(casters_.begin(), casters_.end(),
              [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
    casterBase_ = static_cast<int>(upload_.size());
    for (const Caster& c : casters_)
        upload_.push_back(c.instance);
    if (!upload_.empty()) {
        const size_t bytes = upload_.size() * sizeof(Instance);
        if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
    }

    // Opaque surfaces, then glows and transparent ones.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes are wound clockwise seen from the front in the left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const int count = static_cast<int>(items_.size());
    int firstBlended = 0;
    while (firstBlended < count && items_[static_cast<size_t>(firstBlended)].pass <= kOpaqueUnlit)
        ++firstBlended;
    const bool shadows = shadowBox && DrawShadows(stats);
    // The window and the camera are cleared after the shadow map is drawn: a software
    // GPU then draws the picture in one go from its clear, instead of storing the
    // cleared picture away and loading it back around the shadow map.
    if (!windowCleared_) ClearWindow(width, height);
    glViewport(vx, vy, vw, vh);
    // Clears keep to the camera's rect; a scissored clear is slow on software
    // rasterisers, so the whole-window camera of a ride clears without one.
    if (vx > 0 || vy > 0 || vw < width || vh < height) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky is drawn after the opaque surfaces, only where they left the far plane.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                         cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const int fogMode = FogModeOf(rs);
    plainMesh_ = MeshVariant(false, shadows, fogMode);
    texturedMesh_ = MeshVariant(true, shadows, fogMode);
    if (!plainMesh_ || !texturedMesh_) return;
    fogColor_ = rs.fogColor;
    PrepareMesh(*texturedMesh_, viewProj, eye, rs, shadows);
    PrepareMesh(*plainMesh_, viewProj, eye, rs, shadows);
    DrawItems(0, firstBlended, stats);
    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(viewProj, rs, stats);
    TestFlares(cam, viewProj, aspect, stats);
    const int viewport[4] = {vx, vy, vw, vh};
    DrawProjectors(cam, viewProj, viewport, stats);
    DrawItems(firstBlended, count, stats);
    DrawBillboards(cam, viewProj, rs, stats);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    DrawFlares(cam, aspect, vx, vy, vw, vh, stats);
    glDisable(GL_BLEND);
}

void SceneRenderer::OrderOpaqueFrontToBack() {
    // Instanced groups of opaque surfaces, nearest group first, so that the depth test
    // spares the shading of what is hidden (the fill rate is what a software GPU lacks).
    groups_.clear();
    const int count = static_cast<int>(items_.size());
    int end = 0;
    for (int i = 0; i < count && items_[static_cast<size_t>(i)].pass <= kOpaqueUnlit;) {
        int j = i + 1;
        float nearest = items_[static_cast<size_t>(i)].distance;
        while (j < count &&
               items_[static_cast<size_t>(j)].key == items_[static_cast<size_t>(i)].key) {
            nearest = std::min(nearest, items_[static_cast<size_t>(j)].distance);
            ++j;
        }
        groups_.push_back({i, j, nearest});
        end = i = j;
    }
    if (groups_.size() < 2) return;
    std::sort(groups_.begin(), groups_.end(),
              [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    scratch_.assign(items_.begin(), items_.begin() + end);
    size_t out = 0;
    for (const Group& g : groups_) {
        for (int k = g.begin; k < g.end; ++k)
            items_[out++] = scratch_[static_cast<size_t>(k)];
    }
}

bool SceneRenderer::PlaceShadowBox(const Camera& cam) {
    const QualityLevel& q = QualitySettings::current();
    if (!q.shadows || q.shadowDistance <= 0.0f || !sun_ || sun_->shadows == LightShadows::None ||
        sun_->intensity <= 0.0f) {
        return false;
    }
    // Hard shadows get a sharper, larger map. A soft one's texels are the blur of its
    // edges; on a software GPU the map's size is much of the pass's cost.
    const int size = sun_->shadows == LightShadows::Hard ? 1024 : 512;
    if (size != shadowSize_ && shadowSize_ >= 0) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                               0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warning("No shadow map on this GPU; drawing without shadows");
            shadowSize_ = -1;
            return false;
        }
        shadowSize_ = size;
    }
    if (shadowSize_ <= 0) return false;

    // An orthographic box along the sunlight around the part of the view near the camera,
    // moved in whole texels so the shadows' edges do not crawl as the camera moves. Its
    // centre lies less than its half-width ahead, so that whatever the sun's direction
    // the camera stays inside and the rider's own bike casts too.
    const float radius = q.shadowDistance * 0.5f;
    const float depth = 300.0f;
    const Vector3 dir = Vec3::Normalized(sun_->transform().forward());
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 focus = cam.transform().position() + cam.transform().forward() * radius * 0.75f;
    Matrix4 view = glm::lookAtLH(Vector3(0.0f), dir, up);
    Vector3 f = Vector3(view * Vector4(focus, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(shadowSize_);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    const Matrix4 proj = glm::orthoLH_NO(f.x - radius, f.x + radius, f.y - radius, f.y + radius,
                                         f.z - depth, f.z + depth);
    shadowViewProj_ = proj * view;
    shadowTexelUnits_ = texel;
    const Matrix4 bias =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    shadowMatrix_ = bias * shadowViewProj_;
    return true;
}

void SceneRenderer::AddCaster(const std::shared_ptr<const Mesh>& mesh, const Instance& instance,
                              float radius) {
    // A soft shadow blurs away what a coarser mesh leaves out, and parts smaller than a
    // texel of the map show nothing.
    const float texels = radius / shadowTexelUnits_;
    if (texels < kMinPixels) return;
    const std::shared_ptr<const Mesh>* drawn = &mesh;
    while ((*drawn)->lod() && texels < (*drawn)->lodPixels())
        drawn = &(*drawn)->lod();
    if (GpuMesh* gpu = Upload(*drawn)) casters_.push_back({gpu, instance});
}

bool SceneRenderer::DrawShadows(FrameStats& stats) {
    if (casters_.empty()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin parts (quads, planes) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    shadowShader_.Use();
    glUniformMatrix4fv(shadowViewProjUniform_, 1, GL_FALSE, glm::value_ptr(shadowViewProj_));
    const int count = static_cast<int>(casters_.size());
    for (int i = 0; i < count;) {
        const GpuMesh* mesh = casters_[static_cast<size_t>(i)].mesh;
        int j = i + 1;
        while (j < count && casters_[static_cast<size_t>(j)].mesh == mesh)
            ++j;
        glBindVertexArray(mesh->vao);
        BindInstances(casterBase_ + i);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, j - i);
        ++stats.drawCalls;
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    return true;
}

bool SceneRenderer::ScissorToProjector(const Projector& p, const Matrix4& viewProj, int vx, int vy,
                                       int vw, int vh) const {
    // The projector's frustum in the camera's clip space; its edges that cross the
    // camera's near plane end there, so what lies behind the camera does not count.
    const Matrix4 toClip = viewProj * glm::inverse(ProjectorViewProj(p));
    Vector4 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector4 c(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        corners[i] = toClip * c;
    }
    Vector2 lo(1.0f), hi(-1.0f);
    const auto add = [&lo, &hi](const Vector4& c) {
        const Vector2 ndc = Vector2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    const auto inFront = [](const Vector4& c) { return c.z + c.w; };  // >= 0 before the near plane
    for (int i = 0; i < 8; ++i) {
        if (inFront(corners[i]) > 0.0f) add(corners[i]);
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (i & bit) continue;
            const Vector4& a = corners[i];
            const Vector4& b = corners[i | bit];
            const float da = inFront(a), db = inFront(b);
            if ((da > 0.0f) != (db > 0.0f)) {
                Vector4 m = a + (b - a) * (da / (da - db));
                m.w = std::max(m.w, 1e-6f);
                add(m);
            }
        }
    }
    lo = glm::max(lo, Vector2(-1.0f));
    hi = glm::min(hi, Vector2(1.0f));
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    const float w = static_cast<float>(vw), h = static_cast<float>(vh);
    const int x0 = vx + static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * w));
    const int y0 = vy + static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * h));
    const int x1 = vx + static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * w));
    const int y1 = vy + static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * h));
    glScissor(x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1));
    return true;
}

void SceneRenderer::DrawProjectors(const Camera& cam, const Matrix4& viewProj,
                                   const int (&viewport)[4], FrameStats& stats) {
    if (projectors_.empty()) return;
    projectorShader_.Use();
    glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(pu_.cameraPos, 1, glm::value_ptr(cam.transform().position()));
    glUniform1i(pu_.tex, 0);
    ApplyFog(pu_.fogMode, pu_.fogParams, pu_.fogColor, settings_ ? *settings_ : defaults_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    const GLint axisLoc = projectorShader_.Uniform("u_projAxis");
    // Each projector fills only the part of the view its frustum covers: most of a
    // receiver (the road) lies outside it and would be shaded for nothing.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    int instance = static_cast<int>(items_.size());
    size_t r = 0;
    for (Projector* p : projectors_) {
        if (!p->material) continue;
        const Material& mat = *p->material;
        if (!ScissorToProjector(*p, viewProj, viewport[0], viewport[1], viewport[2], viewport[3])) {
            // Its receivers are skipped, and their instances with them.
            while (r < receivers_.size() && receivers_[r] >= 0) {
                ++instance;
                ++r;
            }
            ++r;
            continue;
        }
        glUniformMatrix4fv(pu_.projViewProj, 1, GL_FALSE, glm::value_ptr(ProjectorViewProj(*p)));
        glUniform3fv(pu_.projPos, 1, glm::value_ptr(p->transform().position()));
        glUniform4f(axisLoc, p->transform().forward().x, p->transform().forward().y,
                    p->transform().forward().z, 1.0f / std::max(p->farClipPlane, 0.01f));
        glUniform4fv(pu_.color, 1, glm::value_ptr(Rgba(mat.color)));
        glBindTexture(GL_TEXTURE_2D, textures_->Get(mat.texture.empty() ? "radial" : mat.texture));
        // Runs of receivers with the same mesh share one instanced call.
        while (r < receivers_.size() && receivers_[r] >= 0) {
            const GpuMesh* mesh = items_[static_cast<size_t>(receivers_[r])].mesh;
            size_t e = r + 1;
            while (e < receivers_.size() && receivers_[e] >= 0 &&
                   items_[static_cast<size_t>(receivers_[e])].mesh == mesh) {
                ++e;
            }
            glBindVertexArray(mesh->vao);
            BindInstances(instance);
            const int n = static_cast<int>(e - r);
            glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, n);
            ++stats.drawCalls;
            instance += n;
            r = e;
        }
        ++r;  // past the end marker
    }
    // The camera's own rect, as it was.
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawBillboards(const Camera& cam, const Matrix4& viewProj,
                                   const RenderSettings& rs, FrameStats& stats) {
    billboards_.clear();
    billboardBatches_.clear();
    const Vector3 eye = cam.transform().position();
    const float drawDistance = std::min(cam.farClipPlane, QualitySettings::current().drawDistance);
    // Sprites out of view or under a pixel are left out: each one costs the
    // rasteriser two triangles whatever it covers.
    const Frustum frustum(viewProj);
    const float pixelsPerUnit = pixelsPerUnitAtOne_;
    const auto visible = [&](const Vector3& p, float reach) {
        const float d = Vec3::Distance(p, eye);
        return d <= drawDistance + reach && frustum.Sees(p, reach) &&
               reach * pixelsPerUnit >= kMinPixels * d;
    };
    // Lamp glows: one batch for all of them.
    const int haloStart = 0;
    for (const Light* l : lights_) {
        if (!l->drawHalo || l->intensity <= 0.0f) continue;
        if ((cam.cullingMask & Layers::MaskOf(l->gameObject().layer())) == 0) continue;
        const Vector3 p = l->transform().position();
        const float size = l->haloSize * rs.lampGlowSize;
        if (!visible(p, size * 0.5f)) continue;
        const float k = std::min(l->intensity * rs.lampGlowIntensity, 4.0f);
        billboards_.push_back({Vector4(p, size), Vector4(Rgb(l->color) * k, 1.0f), Vector4(0.0f)});
    }
    if (!billboards_.empty()) {
        billboardBatches_.push_back(
            {haloStart, static_cast<int>(billboards_.size()), textures_->Get("radial"), true});
    }
    const float budget = Mathf::Clamp01(QualitySettings::current().particleBudget);
    for (const ParticleSystem* ps : particles_) {
        if (ps->particleCount() == 0) continue;
        if ((cam.cullingMask & Layers::MaskOf(ps->gameObject().layer())) == 0) continue;
        const int n = static_cast<int>(std::ceil(static_cast<float>(ps->particleCount()) * budget));
        const bool local = ps->simulationSpace == ParticleSpace::Local;
        const float stretch =
            ps->renderMode == ParticleRenderMode::Stretched ? ps->lengthScale : 0.0f;
        const Matrix4 model = ps->transform().localToWorldMatrix();
        const bool stretched = ps->renderMode == ParticleRenderMode::Stretched;
        const int start = static_cast<int>(billboards_.size());
        const Particle* parts = ps->particles();
        for (int i = 0; i < n; ++i) {
            const Particle& p = parts[i];
            const float t = Mathf::Clamp01(p.age / p.lifetime);
            const Color c = Color::Lerp(ps->startColor, ps->endColor, t);
            const float size = p.size * Mathf::LerpUnclamped(1.0f, ps->endSizeScale, t);
            const Vector3 pos = local ? Vector3(model * Vector4(p.position, 1.0f)) : p.position;
            const Vector3 vel = local ? Vector3(model * Vector4(p.velocity, 0.0f)) : p.velocity;
            if (!visible(pos, size + glm::length(vel) * stretch)) continue;
            billboards_.push_back({Vector4(pos, size), Rgba(c), Vector4(vel, stretch)});
        }
        const int drawn = static_cast<int>(billboards_.size()) - start;
        stats.particles += drawn;
        if (drawn > 0) {
            billboardBatches_.push_back(
                {start, drawn, textures_->Get(stretched ? "" : "radial"), ps->additive});
        }
    }
    if (billboards_.empty()) return;

    UploadBillboards(cam, viewProj);
    glUniform1i(bu_.tex, 0);
    ApplyFog(bu_.fogMode, bu_.fogParams, bu_.fogColor, rs);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const BillboardBatch& b : billboardBatches_) {
        SetBlend(b.additive);
        const Color fog = b.additive ? Color(0, 0, 0, 1) : rs.fogColor;
        glUniform3f(bu_.fogColor, fog.r, fog.g, fog.b);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        const size_t base = static_cast<size_t>(b.first) * sizeof(Billboard);
        for (int k = 0; k < 3; ++k) {
            glVertexAttribPointer(
                static_cast<GLuint>(1 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                reinterpret_cast<void*>(base + static_cast<size_t>(k) * sizeof(Vector4)));
        }
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, b.count);
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::UploadBillboards(const Camera& cam, const Matrix4& viewProj) {
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    const size_t bytes = billboards_.size() * sizeof(Billboard);
    if (bytes > billboardCapacity_) billboardCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), billboards_.data());
    billboardShader_.Use();
    glUniformMatrix4fv(bu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(bu_.cameraPos, 1, glm::value_ptr(cam.transform().position()));
    glUniform3fv(bu_.camRight, 1, glm::value_ptr(cam.transform().right()));
    glUniform3fv(bu_.camUp, 1, glm::value_ptr(cam.transform().up()));
}

void SceneRenderer::TestFlares(const Camera& cam, const Matrix4& viewProj, float aspect,
                               FrameStats& stats) {
    if (flares_.empty()) return;
    const Vector3 eye = cam.transform().position();
    billboards_.clear();
    probeFlares_.clear();
    for (size_t i = 0; i < flares_.size(); ++i) {
        const LensFlare* f = flares_[i];
        if (f->brightness <= 0.0f) continue;
        if ((cam.cullingMask & Layers::MaskOf(f->gameObject().layer())) == 0) continue;
        const Vector3 p = f->transform().position();
        const Vector3 v = cam.WorldToViewportPoint(p, aspect);
        if (v.z <= cam.nearClipPlane || v.z > kFlareReach || v.x < 0.0f || v.x > 1.0f ||
            v.y < 0.0f || v.y > 1.0f) {
            continue;
        }
        const ObjectId id = f->id();
        FlareState& st = flareStates_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
        st.seen = frame_;
        if (st.pending) {
            GLuint available = 0;
            glGetQueryObjectuiv(st.query, GL_QUERY_RESULT_AVAILABLE, &available);
            if (!available) continue;  // still on its way: keep the last answer
            GLuint any = 0;
            glGetQueryObjectuiv(st.query, GL_QUERY_RESULT, &any);
            st.visible = any != 0;
            st.pending = false;
        }
        if (!st.query) glGenQueries(1, &st.query);
        // A speck just in front of the lamp, so the lamp's own glass does not hide it.
        const Vector3 probe = p + Vec3::Normalized(eye - p) * 0.15f;
        billboards_.push_back({Vector4(probe, 0.08f), Vector4(1.0f), Vector4(0.0f)});
        probeFlares_.push_back(static_cast<int>(i));
    }
    if (billboards_.empty()) return;
    UploadBillboards(cam, viewProj);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (size_t k = 0; k < probeFlares_.size(); ++k) {
        const ObjectId id = flares_[static_cast<size_t>(probeFlares_[k])]->id();
        FlareState& st = flareStates_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
        const size_t base = k * sizeof(Billboard);
        for (int a = 0; a < 3; ++a) {
            glVertexAttribPointer(
                static_cast<GLuint>(1 + a), 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                reinterpret_cast<void*>(base + static_cast<size_t>(a) * sizeof(Vector4)));
        }
        glBeginQuery(GL_ANY_SAMPLES_PASSED, st.query);
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        st.pending = true;
        ++stats.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawFlares(const Camera& cam, float aspect, int vx, int vy, int vw, int vh,
                               FrameStats& stats) {
    if (flares_.empty()) return;
    const int before = sprites_->drawCalls();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The batch works in pixels of the whole target; the camera's rect is a part of it.
    glViewport(0, 0, vx + vw, vy + vh);
    sprites_->Begin(vx + vw, vy + vh);
    sprites_->SetClip(vx, vy, vw, vh);
    sprites_->SetBlend(SpriteBlend::Additive);
    sprites_->SetTexture(textures_->Get("radial"));
    const Vector2 centre(static_cast<float>(vx) + static_cast<float>(vw) * 0.5f,
                         static_cast<float>(vy) + static_cast<float>(vh) * 0.5f);
    const float h = static_cast<float>(vh);
    for (const LensFlare* f : flares_) {
        if (f->brightness <= 0.0f) continue;
        if ((cam.cullingMask & Layers::MaskOf(f->gameObject().layer())) == 0) continue;
        const Vector3 v = cam.WorldToViewportPoint(f->transform().position(), aspect);
        if (v.z <= cam.nearClipPlane || v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f)
            continue;
        if (v.z > kFlareReach) continue;
        const ObjectId id = f->id();
        const auto found =
            flareStates_.find((static_cast<uint64_t>(id.index) << 32) | id.generation);
        if (found == flareStates_.end()) continue;
        FlareState& st = found->second;
        st.fade += ((st.visible ? 1.0f : 0.0f) - st.fade) *
                   std::min(1.0f, Time::unscaledDeltaTime() * 16.0f);
        if (st.fade < 0.01f) continue;
        const Vector2 at(static_cast<float>(vx) + v.x * static_cast<float>(vw),
                         static_cast<float>(vy) + v.y * static_cast<float>(vh));
        // Far lamps flare less, so oncoming traffic does not fill the screen.
        const float b = Mathf::Clamp(f->brightness, 0.0f, 2.0f) *
                        Mathf::Clamp(20.0f / v.z, 0.15f, 1.0f) * st.fade;
        const Color c = f->color;
        const auto blob = [&](Vector2 p, float size, float alpha) {
            const float s = size * h * 0.5f;
            sprites_->Quad(p - Vector2(s), p + Vector2(s), {0, 0}, {1, 1}, c.WithAlpha(alpha * b));
        };
        blob(at, 0.35f * b, 0.8f);
        // A flat streak through the lamp.
        const Vector2 streak(0.45f * h * b, 0.012f * h);
        sprites_->Quad(at - streak, at + streak, {0, 0}, {1, 1}, c.WithAlpha(0.5f * b));
        // Ghosts along the line from the lamp through the middle of the view.
        const Vector2 axis = centre - at;
        blob(at + axis * 0.6f, 0.05f, 0.25f);
        blob(at + axis * 1.3f, 0.09f, 0.15f);
        blob(at + axis * 1.8f, 0.03f, 0.3f);
    }
    sprites_->End();
    stats.drawCalls += sprites_->drawCalls() - before;
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace engine
