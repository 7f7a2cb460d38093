// The renderer's entry point: gathers the scene, and for each camera collects what it
// sees and runs the passes (ShadowPass, OpaquePass, SkyPass, GlowPass) in order.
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
#include "engine/render/opengl/GlFragmentCounter.h"
#include "engine/render/opengl/GlPassClock.h"
#include "engine/render/opengl/GlTextureCache.h"
#include "engine/render/opengl/SceneOccluders.h"
#include "engine/render/opengl/ScenePass.h"
#include "engine/render/opengl/SceneShaders.h"
#include "engine/render/opengl/SpriteBatch.h"

namespace engine {

using namespace scene_pass;

// Draws one frame of the loaded scenes into whichever framebuffer is bound when Draw is called.
// Draw gathers cameras, lights and renderers into per-frame lists, serves the cameras that draw
// into textures, then runs the remaining ones through DrawCamera by rising depth. DrawCamera
// streams the instances of seen surfaces, projector receivers and shadow casters into one shared
// buffer, and the passes find theirs by position in it. The shadow map comes before the clears,
// opaque surfaces before the sky, and blended things last. Init has to succeed before the first
// Draw, and GPU copies of meshes are cached by uid across frames.
SceneRenderer::SceneRenderer() = default;

// Needs the GL context still current. GL ignores the name 0 in these delete calls, so objects that
// were never made, for instance after Init returned early, need no check of their own.
SceneRenderer::~SceneRenderer() {
    for (auto& [uid, m] : meshes_)
        Delete(m);
    for (auto& [key, state] : flareStates_)
        glDeleteQueries(1, &state.query);
    DeleteTargets();
    DeletePost();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    const GLuint buffers[] = {instanceVbo_, billboardVbo_, billboardIbo_,
                              pointVbo_,    skyVbo_,       skyIbo_};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {billboardVao_, pointVao_, skyVao_};
    glDeleteVertexArrays(3, arrays);
}

// Stops at the first program that fails to build and returns false before any buffer is made. Only
// the plain mesh variant is built here; the others wait until they are asked for. The result of
// BuildPost is not checked, because the picture can be drawn unfiltered. The two references are
// kept as pointers, so both objects must outlive their use here.
bool SceneRenderer::Init(GlTextureCache& textures, SpriteBatch& sprites) {
    textures_ = &textures;
    sprites_ = &sprites;
    using namespace scene_shaders;
    const std::string fog = kFog;
    const std::string normal = std::string(kModelInputs) + kNormal;
    if (!MeshVariant(false, false, 0) || !skyShader_.Build("sky", kSkyVertex, kSkyFragment) ||
        !projectorShader_.Build("projector", normal + fog + kProjectorVertex, kProjectorFragment) ||
        !billboardShader_.Build("billboard", kBillboardVertex, fog + kBillboardFragment) ||
        !pointShader_.Build("point-sprite", kPointSpriteVertex,
                            "#define POINT_SPRITE 1\n" + fog + kBillboardFragment) ||
        !shadowShader_.Build("shadow", std::string(kModelInputs) + kShadowVertex,
                             kShadowFragment)) {
        return false;
    }
    shadowViewProjUniform_ = shadowShader_.Uniform("u_viewProj");
    // Filled by position: the order must match the struct's declaration in the header. Every field
    // is a GLint, so two swapped entries would compile and send values to the wrong uniform. The
    // same holds for the three tables below.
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
    const auto& pt = pointShader_;
    ptu_ = {pt.Uniform("u_viewProj"), pt.Uniform("u_cameraPos"), pt.Uniform("u_pixelsPerUnit"),
            pt.Uniform("u_tex"),      pt.Uniform("u_fogMode"),   pt.Uniform("u_fogParams"),
            pt.Uniform("u_fogColor")};

    glGenBuffers(1, &instanceVbo_);
    BuildSkyDome();
    BuildPost();

    glGenVertexArrays(1, &billboardVao_);
    glGenBuffers(1, &billboardVbo_);
    glBindVertexArray(billboardVao_);
    // Four corners and six indices a sprite: each corner is shaded once, not six times.
    // One index buffer serves every run of up to kBillboardRun sprites.
    std::vector<uint16_t> quads(static_cast<size_t>(kBillboardRun) * 6);
    // Sprite q owns corners 4q to 4q + 3, split into two triangles that share the diagonal. The
    // last sprite, 16383, starts at 65532 and ends at 65535, the largest value a 16-bit index
    // holds, so kBillboardRun cannot grow without wider indices.
    for (int q = 0; q < kBillboardRun; ++q) {
        const uint16_t v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[] = {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2),
                                 v, static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)};
        std::copy(std::begin(quad), std::end(quad), quads.begin() + q * 6);
    }
    glGenBuffers(1, &billboardIbo_);
    // The index buffer binding is part of the vertex array's state, so this has to happen while
    // billboardVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(uint16_t)),
                 quads.data(), GL_STATIC_DRAW);
    // This only switches the arrays on; their pointers must be set before anything is drawn from
    // this vertex array.
    for (int k = 0; k < 4; ++k)
        glEnableVertexAttribArray(static_cast<GLuint>(k));
    glGenVertexArrays(1, &pointVao_);
    glGenBuffers(1, &pointVbo_);
    glBindVertexArray(pointVao_);
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    // Attributes 1 and 2 read the first two vec4s of a Billboard, positionSize and color; the
    // stride steps over velocityStretch. The pointers refer to the buffer by name, so giving it a
    // new store with glBufferData keeps them valid.
    for (int k = 0; k < 2; ++k) {
        glEnableVertexAttribArray(static_cast<GLuint>(1 + k));
        glVertexAttribPointer(static_cast<GLuint>(1 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<void*>(static_cast<size_t>(k) * sizeof(Vector4)));
    }
    glBindVertexArray(0);

    // Starting capacities only: a busier scene still grows the vectors, and they keep the larger
    // storage afterwards.
    items_.reserve(4096);
    casters_.reserve(4096);
    upload_.reserve(4096);
    billboards_.reserve(8192);
    billboardCorners_.reserve(8192 * 4);
    pointSprites_.reserve(8192);
    return true;
}

// Returns the cached GPU copy of a mesh, uploading it on first sight; null for a missing mesh or
// one without indices. The cache goes by uid alone, so vertices changed under the same uid are not
// uploaded again. The pointer survives later insertions, as unordered_map does not move its
// elements, and ends when PurgeMeshes erases the entry.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->indices().empty()) return nullptr;
    auto [it, fresh] = meshes_.try_emplace(mesh->uid());
    GpuMesh& g = it->second;
    g.lastUsed = frame_;
    if (!fresh) return &g;
    // A weak reference, so the cache does not keep the mesh alive and PurgeMeshes can tell when
    // its last owner has gone.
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
    // Locations 4 to 10 belong to the seven instance vec4s, which is why this last vertex
    // attribute sits at 11. A larger kInstanceVec4s would run into it.
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, paint)));
    for (int k = 0; k < kInstanceVec4s; ++k) {
        // Divisor 1 steps these once per instance instead of once per vertex. Their pointers are
        // not set here and must be aimed into the instance buffer before a draw.
        glEnableVertexAttribArray(static_cast<GLuint>(4 + k));
        glVertexAttribDivisor(static_cast<GLuint>(4 + k), 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices().size());
    return &g;
}

// The caster names stay 0 until the mesh first casts a shadow, and GL skips zeros. The map entry
// keeps its stale names, so the caller has to erase it or be done with it.
void SceneRenderer::Delete(GpuMesh& gpu) {
    const GLuint arrays[] = {gpu.vao, gpu.casterVao};
    const GLuint buffers[] = {gpu.vbo, gpu.ibo, gpu.casterVbo, gpu.casterIbo};
    glDeleteVertexArrays(2, arrays);
    glDeleteBuffers(4, buffers);
}

// Frees the GPU copies whose Mesh no longer exists. It must not run between collecting items and
// drawing them, since those hold pointers into meshes_.
void SceneRenderer::PurgeMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            Delete(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Rebuilds the frame's lists from the active objects of all loaded scenes. The lists hold raw
// pointers that own nothing, so they are meant for this frame alone.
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
                // Types are compared exactly, which is what permits the static_casts below. An
                // object of a class derived from, say, Light would match no branch and be left
                // out.
                const std::type_info& type = typeid(*comp);
                // Taken before the enabled test, so a filter supplies its mesh whether or not it
                // is itself enabled.
                if (type == typeid(MeshFilter)) {
                    filter = static_cast<MeshFilter*>(comp);
                    continue;
                }
                if (!comp->isActiveAndEnabled()) continue;
                if (type == typeid(MeshRenderer)) {
                    // With several enabled renderers on one object the last one wins; the same
                    // goes for filters.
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
            // Paired only after all components were seen, since either may come first. Both lists
            // are pushed together, so index i names the same object in renderers_ and filters_.
            if (renderer && filter && filter->mesh) {
                renderers_.push_back(renderer);
                filters_.push_back(filter);
            }
        }
    }
    // In depth order, equal depths in scene order; insertion keeps that without the
    // temporary buffer std::stable_sort would allocate every frame.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        // The strict comparison keeps equal depths in order: depths 1a, 0a, 1b, 0b become 0a, 1a,
        // 1b, 0b and then 0a, 0b, 1a, 1b.
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) {
            std::swap(cameras_[j], cameras_[j - 1]);
        }
    }
}

// Builds whatever variants are still missing, so the first call can be slow; those that fail are
// left out. Bit 0 of v is textured, bit 1 shadows, bits 2 and 3 the fog mode and bit 4 glossy: 22
// asks for untextured, shadowed, linear fog, glossy. The pointers are into this renderer and do
// not outlive it.
void SceneRenderer::CollectShaders(std::vector<const GlShader*>& out) {
    for (int v = 0; v < static_cast<int>(meshPrograms_.size()); ++v) {
        if (MeshProgram* p = MeshVariant((v & 1) != 0, (v & 2) != 0, (v >> 2) & 3, (v & 16) != 0))
            out.push_back(&p->shader);
    }
    out.insert(out.end(),
               {&skyShader_, &projectorShader_, &billboardShader_, &pointShader_, &shadowShader_});
    if (!post_.failed) out.push_back(&post_.shader);
    if (GlShader* blur = BlurPost()) out.push_back(blur);
}

void SceneRenderer::Draw(int width, int height, FrameStats& stats) {
    ++frame_;
    GLint bound = 0;
    // The caller chooses the destination by binding it, and it need not be framebuffer 0. It is
    // remembered because drawing into textures changes the binding.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    output_ = static_cast<GLuint>(bound);
    target_ = output_;
    if (frame_ % 300 == 0) {
        PurgeMeshes();
        for (auto it = flareStates_.begin(); it != flareStates_.end();) {
            // A flare last seen at frame 600 survives the sweep at 900, as 900 is not below 900,
            // and loses its query at 1200.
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
    if (clock_) clock_->Start();
    // Goes first so that window cameras showing these textures find this frame's pictures in them.
    DrawTargets(width, height, stats);
    Lap(stats.passMs.mirrors);
    for (Camera* cam : cameras_) {
        if (!cam->targetTexture.empty()) continue;
        // When this returns true the camera draws into the picture texture, and nothing reaches
        // the output until EndPost filters it across.
        const bool post = BeginPost(*cam, width, height);
        DrawCamera(*cam, width, height, stats);
        if (post) {
            EndPost(width, height, cam->edgeBlur, stats);
            Lap(stats.passMs.post);
        }
    }
    // Reached with the flag still down when no camera drew to the window; without this clear the
    // old contents would stay.
    if (!windowCleared_) ClearWindow(width, height);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

// Does nothing while a camera draws into a texture, so the time of all those cameras falls into
// the single mirrors lap that Draw takes after them.
void SceneRenderer::Lap(double& ms) {
    if (clock_ && !offscreen_) clock_->Lap(ms);
}

void SceneRenderer::ClearWindow(int width, int height) {
    // Whatever no camera covers stays black.
    glViewport(0, 0, width, height);
    // The scissor limits glClear and a closed depth mask makes its depth part do nothing, so both
    // are reset first. The viewport does not limit a clear, but it is left on the whole window and
    // callers must set their own.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    windowCleared_ = true;
}

// Sets the uniforms of the program in use, so the caller binds it first. All three distances and
// densities are sent whatever the mode is.
void SceneRenderer::ApplyFog(GLint mode, GLint params, GLint color,
                             const RenderSettings& rs) const {
    glUniform1i(mode, FogModeOf(rs));
    glUniform3f(params, rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity);
    glUniform3f(color, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
}

void SceneRenderer::DrawCamera(Camera& cam, int width, int height, FrameStats& stats) {
    const int vx = static_cast<int>(std::floor(cam.rect.x * static_cast<float>(width)));
    const int vy = static_cast<int>(std::floor(cam.rect.y * static_cast<float>(height)));
    // The origin is rounded down and the size to nearest. For x and width of 0.5 in a window 1281
    // wide this gives 640 and 641, which meet the right edge exactly. The minimum of 1 keeps a
    // tiny rect from dividing by zero in the aspect.
    const int vw =
        std::max(1, static_cast<int>(std::lround(cam.rect.width * static_cast<float>(width))));
    const int vh =
        std::max(1, static_cast<int>(std::lround(cam.rect.height * static_cast<float>(height))));
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    const RenderSettings& rs = settings_ ? *settings_ : defaults_;
    const Matrix4 viewProj = cam.projectionMatrix(aspect) * cam.worldToCameraMatrix();
    const Vector3 eye = cam.transform().position();

    const bool shadowBox = CollectItems(cam, viewProj, vh, aspect, rs);

    // Surfaces each headlight projector falls on follow the camera's own instances.
    receivers_.clear();
    // Builds one flat array with a -1 after each projector's list: if the first falls on items 1
    // and 4 and the second on nothing, it holds 1, 4, -1, -1. A projector without a material gets
    // no list at all, so a reader must skip the same ones to stay in step.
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

    // The buffer holds the items first, so item i is instance i, then the receivers without their
    // -1 marks, then the casters. With 5 items and receivers 1, 4, -1, -1, the receivers are
    // instances 5 and 6 and casterBase_ is 7. Reordering items_ or casters_ after this would break
    // the match.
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
        StreamToBuffer(instanceVbo_, instanceCapacity_, upload_.data(),
                       upload_.size() * sizeof(Instance));
    }

    // Opaque surfaces, then glows and transparent ones.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Letting equal depths pass means a surface drawn a second time over itself is not rejected.
    glDepthFunc(GL_LEQUAL);
    // Meshes are wound clockwise seen from the front in the left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const int count = static_cast<int>(items_.size());
    int firstBlended = 0;
    // Relies on items_ being ordered by pass, lowest first: passes 0, 0, 1, 2, 3 give 3, and
    // everything from there on is blended.
    while (firstBlended < count && items_[static_cast<size_t>(firstBlended)].pass <= kOpaqueUnlit)
        ++firstBlended;
    Lap(stats.passMs.collect);
    bool shadows = false;
    {
        // The inner braces end this count before the clears and the camera's own drawing, which
        // have a counter of their own below.
        const GlFragmentCounter::Scope counted(counter_, stats.shadowFragments);
        // False when no box was placed or nothing casts into it; the mesh variants chosen below
        // then leave out shadows.
        shadows = shadowBox && DrawShadows(stats);
    }
    Lap(stats.passMs.shadow);
    // The window and the camera are cleared after the shadow map is drawn: a software
    // GPU then draws the picture in one go from its clear, instead of storing the
    // cleared picture away and loading it back around the shadow map.
    if (!windowCleared_) ClearWindow(width, height);
    // Set again here because both the shadow map and ClearWindow leave another viewport behind.
    glViewport(vx, vy, vw, vh);
    // Clears keep to the camera's rect; a scissored clear is slow on software
    // rasterisers, so the whole-window camera of a ride clears without one.
    const bool scissored = vx > 0 || vy > 0 || vw < width || vh < height;
    const auto clip = [&] {
        if (scissored) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy, vw, vh);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    };
    clip();
    // With depth writes off, the depth clears below would have no effect.
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox: {
            // The sky is drawn after the opaque surfaces, only where they left the far
            // plane, and down to a little below the horizon; under that it is the ground
            // colour of the clear.
            const Color ground = SkyGround(rs);
            glClearColor(ground.r, ground.g, ground.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                         cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the colours of the cameras drawn before and draws over them, whatever their depth
        // was.
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the depth as well, so this camera's surfaces are tested against what earlier
        // cameras drew.
        case CameraClearFlags::Nothing:
            break;
    }
    // Behind the opaque UI panels the world fails the depth test and is not shaded.
    if (occluders_ && !offscreen_ && cam.clearFlags != CameraClearFlags::Nothing) {
        // Has to follow the clear, which would wipe the panels' depth. It works on the whole
        // target, hence the camera's viewport and scissor are put back afterwards.
        const int covered = occluders_->Draw(width, height);
        if (covered > 0) {
            stats.occludedPixels += covered;
            glViewport(vx, vy, vw, vh);
            clip();
        }
    }
    // Lives until the function returns, so it counts every pass from here on, including the
    // blended ones.
    const GlFragmentCounter::Scope counted(
        counter_, offscreen_ ? stats.targetFragments : stats.sceneFragments);
    const int fogMode = FogModeOf(rs);
    // The glossy variants only when something shiny is in view (the rain's road).
    bool glossy = false;
    for (int i = 0; i < firstBlended && !glossy; ++i)
        glossy = (items_[static_cast<size_t>(i)].key & kGlossyKey) != 0;
    // Bit 0 of v is textured and bit 1 glossy. The glossy slots are reset to null even when
    // unused, so no program prepared for an earlier camera is picked up with that camera's
    // uniforms.
    for (int v = 0; v < 4; ++v) {
        const bool shiny = (v & 2) != 0;
        cameraMeshes_[static_cast<size_t>(v)] = nullptr;
        if (shiny && !glossy) continue;
        MeshProgram* p = MeshVariant((v & 1) != 0, shadows, fogMode, shiny);
        if (!p) return;
        PrepareMesh(*p, viewProj, eye, rs, shadows);
        cameraMeshes_[static_cast<size_t>(v)] = p;
    }
    fogColor_ = rs.fogColor;
    DrawItems(0, firstBlended, stats);
    Lap(stats.passMs.opaque);
    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(viewProj, rs, stats);
    // The opaque surfaces and the sky go to the GPU now: a software rasteriser's
    // workers start filling them while this thread sets up the glows, the sprites and
    // the UI, instead of waiting for the whole frame.
    if (!offscreen_) glFlush();
    Lap(stats.passMs.sky);
    // The depth buffer now holds the opaque surfaces, which the probes are tested against.
    TestFlares(cam, viewProj, aspect, stats);
    const int viewport[4] = {vx, vy, vw, vh};
    // Projected light goes onto the opaque surfaces before the blended items, so glass and glows
    // are laid over it and not under it.
    DrawProjectors(cam, viewProj, viewport, stats);
    DrawItems(firstBlended, count, stats);
    DrawBillboards(cam, viewProj, rs, stats);

    // Flares lie over the picture and ignore depth; TestFlares decides whether their lamp is
    // hidden.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    DrawFlares(cam, aspect, vx, vy, vw, vh, stats);
    // Left on, blending would also apply to the filter or to the next camera's opaque surfaces.
    glDisable(GL_BLEND);
    Lap(stats.passMs.glow);
}

}  // namespace engine
