// The sun's shadow map: where its box goes, what casts into it, and drawing the casters.
#include "engine/render/opengl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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

bool SceneRenderer::PlaceShadowBox(const Camera& cam) {
    const QualityLevel& q = QualitySettings::current();
    if (offscreen_ || !q.shadows || q.shadowDistance <= 0.0f || !sun_ ||
        sun_->shadows == LightShadows::None || sun_->intensity <= 0.0f) {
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
                              const Vector3& center, float radius) {
    // A soft shadow blurs away what a coarser mesh leaves out, and parts smaller than a
    // texel of the map show nothing.
    const float texels = radius / shadowTexelUnits_;
    if (texels < kMinPixels) return;
    const std::shared_ptr<const Mesh>* drawn = &mesh;
    while ((*drawn)->lod() && texels < (*drawn)->lodPixels())
        drawn = &(*drawn)->lod();
    GpuMesh* gpu = Upload(*drawn);
    if (!gpu) return;
    if (!gpu->casterVao) UploadCasterShape(*gpu, **drawn);
    casters_.push_back({gpu, instance, center, radius});
}

void SceneRenderer::UploadCasterShape(GpuMesh& gpu, const Mesh& mesh) {
    struct Hash {
        size_t operator()(const Vector3& p) const {
            return std::hash<float>()(p.x) ^ (std::hash<float>()(p.y) * 31u) ^
                   (std::hash<float>()(p.z) * 1009u);
        }
    };
    std::unordered_map<Vector3, uint32_t, Hash> seen;
    std::vector<Vector3> corners;
    std::vector<uint32_t> shared(mesh.vertices().size());
    for (size_t v = 0; v < shared.size(); ++v) {
        const Vector3& p = mesh.vertices()[v].position;
        const auto [it, fresh] = seen.try_emplace(p, static_cast<uint32_t>(corners.size()));
        if (fresh) corners.push_back(p);
        shared[v] = it->second;
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices().size());
    for (const uint32_t i : mesh.indices())
        indices.push_back(shared[i]);
    glGenVertexArrays(1, &gpu.casterVao);
    glGenBuffers(1, &gpu.casterVbo);
    glGenBuffers(1, &gpu.casterIbo);
    glBindVertexArray(gpu.casterVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.casterVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vector3)),
                 corners.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.casterIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    for (int k = 0; k < kInstanceVec4s; ++k) {
        glEnableVertexAttribArray(static_cast<GLuint>(4 + k));
        glVertexAttribDivisor(static_cast<GLuint>(4 + k), 1);
    }
    glBindVertexArray(0);
}

void SceneRenderer::KeepCastersReachingView(const Matrix4& viewProj, float floor) {
    // A caster's shadow lies inside its bounding sphere moved along the sunlight down to
    // the floor; where that path misses the view, so does the shadow: casters beside and
    // behind the camera are left out.
    const Vector3 dir = Vec3::Normalized(sun_->transform().forward());
    if (dir.y > -0.01f) return;  // a sun at or under the horizon: the paths are endless
    if (floor == std::numeric_limits<float>::infinity()) {
        casters_.clear();  // nothing in view takes a shadow
        return;
    }
    const Frustum view(viewProj);
    std::erase_if(casters_, [&](const Caster& c) {
        const float drop = std::max(0.0f, c.center.y + c.radius - floor) / -dir.y;
        return !view.SeesSwept(c.center, c.center + dir * drop, c.radius);
    });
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
        glBindVertexArray(mesh->casterVao);
        BindInstances(casterBase_ + i);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, j - i);
        ++stats.drawCalls;
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    return true;
}

}  // namespace engine
