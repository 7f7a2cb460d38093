// What adds light onto the picture: the headlights' projections on the road, lamp
// glows and particles as billboards, and lens flares.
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

// Sets the scissor rect to the part of the camera's viewport that the projector's frustum covers,
// and returns false, with the scissor untouched, when it covers none of it. It takes the screen
// bounds of the frustum's corners in front of the near plane and of the points where its edges
// cross that plane. DrawProjectors depends on the false return to skip the projector's receivers,
// and puts the camera's own rect back afterwards.
bool SceneRenderer::ScissorToProjector(const Projector& p, const Matrix4& viewProj, int vx, int vy,
                                       int vw, int vh) const {
    // The projector's frustum in the camera's clip space; its edges that cross the
    // camera's near plane end there, so what lies behind the camera does not count.
    const Matrix4 toClip = viewProj * glm::inverse(ProjectorViewProj(p));
    // Bit 0 of a corner's number picks its x side, bit 1 its y side and bit 2 its z side, so
    // corner 5 is (1, -1, 1). The products stay undivided by w, because the near plane test below
    // needs z and w as they are.
    Vector4 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Vector4 c(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
        corners[i] = toClip * c;
    }
    // The bounds start inside out. If no point gets added they stay so, and the test further down
    // returns false without a case of its own.
    Vector2 lo(1.0f), hi(-1.0f);
    const auto add = [&lo, &hi](const Vector4& c) {
        const Vector2 ndc = Vector2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    const auto inFront = [](const Vector4& c) { return c.z + c.w; };  // >= 0 before the near plane
    // Two corners share an edge when their numbers differ in one bit. Going only from the end
    // whose bit is clear visits each of the twelve edges once: corner 0 leads to 1, 2 and 4,
    // corner 1 to 3 and 5.
    for (int i = 0; i < 8; ++i) {
        if (inFront(corners[i]) > 0.0f) add(corners[i]);
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (i & bit) continue;
            const Vector4& a = corners[i];
            const Vector4& b = corners[i | bit];
            const float da = inFront(a), db = inFront(b);
            // Exactly one end is in front, so the edge crosses the plane. The crossing lies da /
            // (da - db) of the way from a to b: with da = 1 and db = -3 that is a quarter. The
            // signs differ, so the divisor is not zero.
            if ((da > 0.0f) != (db > 0.0f)) {
                Vector4 m = a + (b - a) * (da / (da - db));
                // Keeps the division in add away from zero and from a negative w, which would
                // mirror the point to the other side of the screen.
                m.w = std::max(m.w, 1e-6f);
                add(m);
            }
        }
    }
    // After clamping to the view, a frustum wholly to one side has both bounds on the same edge,
    // for instance lo.x = hi.x = 1, and counts as not seen.
    lo = glm::max(lo, Vector2(-1.0f));
    hi = glm::min(hi, Vector2(1.0f));
    if (lo.x >= hi.x || lo.y >= hi.y) return false;
    const float w = static_cast<float>(vw), h = static_cast<float>(vh);
    // Clip range -1 to 1 becomes pixels, rounded outwards so that partly covered pixels at the rim
    // stay in. With vw = 800, lo.x = -0.5 and hi.x = 0.1, the rect runs from 200 to 440 past vx.
    const int x0 = vx + static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * w));
    const int y0 = vy + static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * h));
    const int x1 = vx + static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * w));
    const int y1 = vy + static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * h));
    glScissor(x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1));
    return true;
}

// Draws each projector's receivers once more, adding its light to what they already show.
// receivers_ holds one run of indices into items_ for each projector, closed by a negative marker,
// and the instance buffer holds the same receivers in the same order behind those of items_. r and
// instance therefore have to advance together, also for receivers that are not drawn.
void SceneRenderer::DrawProjectors(const Camera& cam, const Matrix4& viewProj,
                                   const int (&viewport)[4], FrameStats& stats) {
    if (projectors_.empty()) return;
    projectorShader_.Use();
    glUniformMatrix4fv(pu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(pu_.cameraPos, 1, glm::value_ptr(cam.transform().position()));
    glUniform1i(pu_.tex, 0);
    ApplyFog(pu_.fogMode, pu_.fogParams, pu_.fogColor, settings_ ? *settings_ : defaults_);
    glEnable(GL_BLEND);
    // Light is summed: overlapping projections add up whatever their order, and alpha plays no
    // part in the blend.
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    // The receivers' triangles are drawn a second time over themselves. The offset pulls them
    // slightly towards the viewer, so that depth rounding does not reject parts of them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    const GLint axisLoc = projectorShader_.Uniform("u_projAxis");
    // Each projector fills only the part of the view its frustum covers: most of a
    // receiver (the road) lies outside it and would be shaded for nothing.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    // The camera may or may not have scissoring on already; the state read just before is what
    // decides whether it is switched off at the end.
    glEnable(GL_SCISSOR_TEST);
#ifndef LANESPLIT_GLES  // OpenGL ES 3.0 has no clip distances
    for (int plane = 0; plane < kProjectorClipPlanes; ++plane)
        glEnable(static_cast<GLenum>(GL_CLIP_DISTANCE0 + plane));
#endif
    // The receivers' instances start right behind the last item's. With 200 items the first
    // receiver is instance 200.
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
            // Steps over the end marker, so that r stands at the start of the next projector's
            // run.
            ++r;
            continue;
        }
        glUniformMatrix4fv(pu_.projViewProj, 1, GL_FALSE, glm::value_ptr(ProjectorViewProj(*p)));
        glUniform3fv(pu_.projPos, 1, glm::value_ptr(p->transform().position()));
        // The axis carries 1 / far in w. A far plane of 50 gives 0.02, and the lower limit of 0.01
        // keeps a zero or negative plane from giving an infinite or negative factor.
        glUniform4f(axisLoc, p->transform().forward().x, p->transform().forward().y,
                    p->transform().forward().z, 1.0f / std::max(p->farClipPlane, 0.01f));
        glUniform4fv(pu_.color, 1, glm::value_ptr(Rgba(mat.color)));
        glBindTexture(GL_TEXTURE_2D, textures_->Get(mat.texture.empty() ? "radial" : mat.texture));
        // Runs of receivers with the same mesh share one instanced call.
        while (r < receivers_.size() && receivers_[r] >= 0) {
            const GpuMesh* mesh = items_[static_cast<size_t>(receivers_[r])].mesh;
            // Receivers 3, 4, 9 and the marker, with items 3 and 4 sharing a mesh, give two calls
            // of two and one instances. Only neighbours are joined, since a call takes its
            // instances from one unbroken stretch of the buffer.
            size_t e = r + 1;
            while (e < receivers_.size() && receivers_[e] >= 0 &&
                   items_[static_cast<size_t>(receivers_[e])].mesh == mesh) {
                ++e;
            }
            glBindVertexArray(mesh->vao);
            // Needs the mesh's vertex array bound first: the attribute pointers it sets are
            // recorded there.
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
#ifndef LANESPLIT_GLES
    for (int plane = 0; plane < kProjectorClipPlanes; ++plane)
        glDisable(static_cast<GLenum>(GL_CLIP_DISTANCE0 + plane));
#endif
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Gathers lamp glows and particles into billboards_ and pointSprites_, with a batch for each
// stretch that shares texture, blending and kind, then uploads both lists once and draws the
// batches in the order they were gathered. It reads pixelsPerUnitAtOne_, so CollectItems must have
// run for this camera. TestFlares reuses billboards_ and its buffer, so neither may run between
// the other's upload and its draws.
void SceneRenderer::DrawBillboards(const Camera& cam, const Matrix4& viewProj,
                                   const RenderSettings& rs, FrameStats& stats) {
    billboards_.clear();
    pointSprites_.clear();
    billboardBatches_.clear();
    const Vector3 eye = cam.transform().position();
    const float drawDistance = std::min(cam.farClipPlane, QualitySettings::current().drawDistance);
    // Sprites out of view or under a pixel are left out: each one costs the
    // rasteriser two triangles whatever it covers.
    const Frustum frustum(viewProj);
    const float pixelsPerUnit = pixelsPerUnitAtOne_;
    // `d`: the sprite's distance from the eye.
    const auto visible = [&](const Vector3& p, float reach, float d) {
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
        if (!visible(p, size * 0.5f, Vec3::Distance(p, eye))) continue;
        // A strong lamp may brighten its glow to at most four times its colour; the glow's size
        // does not depend on the intensity.
        const float k = std::min(l->intensity * rs.lampGlowIntensity, 4.0f);
        billboards_.push_back({Vector4(p, size), Vector4(Rgb(l->color) * k, 1.0f), Vector4(0.0f)});
    }
    // Nothing but glows is in the list yet, so its whole length is the batch's count. The
    // particles added later begin behind it.
    if (!billboards_.empty()) {
        billboardBatches_.push_back({haloStart, static_cast<int>(billboards_.size()),
                                     textures_->Get("radial"), true, false});
    }
    const float budget = Mathf::Clamp01(QualitySettings::current().particleBudget);
    for (const ParticleSystem* ps : particles_) {
        if (ps->particleCount() == 0) continue;
        if ((cam.cullingMask & Layers::MaskOf(ps->gameObject().layer())) == 0) continue;
        // Rounded up, so a small budget still shows something of a small system: 10 particles at
        // 0.25 give 3. A budget of zero gives none.
        const int n = static_cast<int>(std::ceil(static_cast<float>(ps->particleCount()) * budget));
        const bool local = ps->simulationSpace == ParticleSpace::Local;
        const float stretch =
            ps->renderMode == ParticleRenderMode::Stretched ? ps->lengthScale : 0.0f;
        const Matrix4 model = ps->transform().localToWorldMatrix();
        const bool stretched = ps->renderMode == ParticleRenderMode::Stretched;
        const int start = static_cast<int>(billboards_.size());
        const int pointStart = static_cast<int>(pointSprites_.size());
        const Particle* parts = ps->particles();
        for (int i = 0; i < n; ++i) {
            const Particle& p = parts[i];
            const float t = Mathf::Clamp01(p.age / p.lifetime);
            const Color c = Color::Lerp(ps->startColor, ps->endColor, t);
            // The size goes from the particle's own at birth to endSizeScale times it at the end
            // of its life: 0.2 with a scale of 3 is 0.4 halfway through.
            const float size = p.size * Mathf::LerpUnclamped(1.0f, ps->endSizeScale, t);
            // The 1 in w lets the system's translation move a position, while the 0 on the next
            // line keeps it out of a velocity, which only turns and scales.
            const Vector3 pos = local ? Vector3(model * Vector4(p.position, 1.0f)) : p.position;
            const Vector3 vel = local ? Vector3(model * Vector4(p.velocity, 0.0f)) : p.velocity;
            const float d = Vec3::Distance(pos, eye);
            // The reach counts the full size and the whole streak, so a stretched particle whose
            // middle is out of view is kept while its tail may still show.
            if (!visible(pos, size + glm::length(vel) * stretch, d)) continue;
            const Billboard b{Vector4(pos, size), Rgba(c), Vector4(vel, stretch)};
            // Small round particles go as points, one vertex each instead of a quad's four.
            // Stretched ones stay quads at any size, because a point is square on the screen and
            // cannot be drawn out along the velocity.
            if (!stretched && size * pixelsPerUnit <= kPointSpritePixels * d)
                pointSprites_.push_back(b);
            else
                billboards_.push_back(b);
        }
        const int quads = static_cast<int>(billboards_.size()) - start;
        const int points = static_cast<int>(pointSprites_.size()) - pointStart;
        stats.particles += quads + points;
        const GLuint texture = textures_->Get(stretched ? "" : "radial");
        // The small ones are mostly the far ones: they go first.
        if (points > 0)
            billboardBatches_.push_back({pointStart, points, texture, ps->additive, true});
        if (quads > 0) billboardBatches_.push_back({start, quads, texture, ps->additive, false});
    }
    if (billboardBatches_.empty()) return;

    // The upload leaves the point program in use, and the uniforms set after it go to whichever
    // program is in use, so the order matters. The same holds for the quads below.
    if (!pointSprites_.empty()) {
        UploadPointSprites(cam, viewProj);
        glUniform1i(ptu_.tex, 0);
        ApplyFog(ptu_.fogMode, ptu_.fogParams, ptu_.fogColor, rs);
    }
    if (!billboards_.empty()) {
        UploadBillboards(cam, viewProj);
        glUniform1i(bu_.tex, 0);
        ApplyFog(bu_.fogMode, bu_.fogParams, bu_.fogColor, rs);
    }

    glEnable(GL_DEPTH_TEST);
    // Sprites are tested against the depth of the solid surfaces but write none, so that one
    // sprite does not cut a hole into another behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Starts at neither kind, so the first batch binds its program, vertex array and buffer. Later
    // ones bind only when the kind changes.
    int drawing = -1;  // 1 points, 0 quads
    for (const BillboardBatch& b : billboardBatches_) {
        if (drawing != (b.points ? 1 : 0)) {
            drawing = b.points ? 1 : 0;
            (b.points ? pointShader_ : billboardShader_).Use();
            glBindVertexArray(b.points ? pointVao_ : billboardVao_);
            glBindBuffer(GL_ARRAY_BUFFER, b.points ? pointVbo_ : billboardVbo_);
        }
        SetBlend(b.additive);
        // Additive sprites fade towards black, which adds nothing. Fading towards the fog's colour
        // would make far sprites brighten the fog behind them.
        const Color fog = b.additive ? Color{0, 0, 0, 1} : rs.fogColor;
        glUniform3f(b.points ? ptu_.fogColor : bu_.fogColor, fog.r, fog.g, fog.b);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.points)
            glDrawArrays(GL_POINTS, b.first, b.count);
        else
            DrawBillboardRange(b.first, b.count);
        ++stats.drawCalls;
    }
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Sends the small sprites as they are, one vertex each, with the scale that turns a size in units
// into pixels. It leaves the point program in use for the fog uniforms its caller sets next.
void SceneRenderer::UploadPointSprites(const Camera& cam, const Matrix4& viewProj) {
    StreamToBuffer(pointVbo_, pointCapacity_, pointSprites_.data(),
                   pointSprites_.size() * sizeof(Billboard));
    pointShader_.Use();
    glUniformMatrix4fv(ptu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(ptu_.cameraPos, 1, glm::value_ptr(cam.transform().position()));
    glUniform1f(ptu_.pixelsPerUnit, pixelsPerUnitAtOne_);
}

// Writes every billboard four times, once for each corner, so that plain indexed triangles can
// draw them without instancing. DrawBillboards and TestFlares both use it. It leaves the vertex
// array and the program bound, and TestFlares draws straight after it without binding them again.
void SceneRenderer::UploadBillboards(const Camera& cam, const Matrix4& viewProj) {
    glBindVertexArray(billboardVao_);
    billboardCorners_.clear();
    for (const Billboard& b : billboards_) {
        // Corners lie half a unit either side of the middle, so the size stored with the billboard
        // is its full width. Their order around the quad must fit the index buffer.
        billboardCorners_.push_back({{-0.5f, -0.5f}, b});
        billboardCorners_.push_back({{0.5f, -0.5f}, b});
        billboardCorners_.push_back({{0.5f, 0.5f}, b});
        billboardCorners_.push_back({{-0.5f, 0.5f}, b});
    }
    StreamToBuffer(billboardVbo_, billboardCapacity_, billboardCorners_.data(),
                   billboardCorners_.size() * sizeof(BillboardCorner));
    billboardShader_.Use();
    glUniformMatrix4fv(bu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(bu_.cameraPos, 1, glm::value_ptr(cam.transform().position()));
    glUniform3fv(bu_.camRight, 1, glm::value_ptr(cam.transform().right()));
    glUniform3fv(bu_.camUp, 1, glm::value_ptr(cam.transform().up()));
}

// Draws count billboards from first on, in runs of at most kBillboardRun, because a 16-bit index
// reaches no further than vertex 65535. The indices of each run start at vertex 0 again and the
// attribute pointers move instead. The billboard vertex array and buffer must be bound, since the
// pointers are taken from the bound buffer.
void SceneRenderer::DrawBillboardRange(int first, int count) {
    for (int done = 0; done < count; done += kBillboardRun) {
        // Four corners make one billboard, so billboard 10 starts at corner 40.
        const size_t base = static_cast<size_t>(first + done) * 4 * sizeof(BillboardCorner);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardCorner),
                              reinterpret_cast<void*>(base));
        // Attributes 1 to 3 are the billboard's three vectors: position with size, colour, and
        // velocity with stretch.
        for (int k = 0; k < 3; ++k) {
            glVertexAttribPointer(
                static_cast<GLuint>(1 + k), 4, GL_FLOAT, GL_FALSE, sizeof(BillboardCorner),
                reinterpret_cast<void*>(base + offsetof(BillboardCorner, billboard) +
                                        static_cast<size_t>(k) * sizeof(Vector4)));
        }
        glDrawElements(GL_TRIANGLES, std::min(count - done, kBillboardRun) * 6, GL_UNSIGNED_SHORT,
                       nullptr);
    }
}

// Finds out by occlusion queries which lamps are hidden, for DrawFlares to fade their flares. The
// first loop takes in answers that have arrived and picks the lamps to ask again, then one upload
// serves all probes, and the second loop draws each inside its own query. The depth buffer must
// already hold the solid surfaces. Answers arrive in a later frame, so the GPU is not waited for.
void SceneRenderer::TestFlares(const Camera& cam, const Matrix4& viewProj, float aspect,
                               FrameStats& stats) {
    if (flares_.empty() || offscreen_) return;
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
        // The generation is part of the key, so an object that takes over a freed index does not
        // inherit the visibility and fade of the one before it.
        FlareState& st = flareStates_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
        st.seen = frame_;
        // Asking for the result itself would block until the GPU has it, so its arrival is checked
        // first. A query still pending is not begun again, because that would throw its answer
        // away.
        if (st.pending) {
            GLuint available = 0;
            glGetQueryObjectuiv(st.query, GL_QUERY_RESULT_AVAILABLE, &available);
            if (!available) continue;  // still on its way: keep the last answer
            GLuint any = 0;
            glGetQueryObjectuiv(st.query, GL_QUERY_RESULT, &any);
            st.visible = any != 0;
            st.pending = false;
        }
        // Each lamp is asked every other frame, half of them in each: a probe is a call
        // of its own, and its answer is eased over several frames anyway.
        if (st.query && ((static_cast<uint64_t>(id.index) + frame_) & 1u) != 0) continue;
        // A lamp without a query passes the test above in any frame, so a flare new in view is
        // asked at once. Afterwards index 7 is asked in frame 11 (18 is even) but not in frame 10.
        if (!st.query) glGenQueries(1, &st.query);
        // A speck just in front of the lamp, so the lamp's own glass does not hide it.
        const Vector3 probe = p + Vec3::Normalized(eye - p) * 0.15f;
        billboards_.push_back({Vector4(probe, 0.08f), Vector4(1.0f), Vector4(0.0f)});
        // Grows in step with billboards_, so probe k is billboard k in the draws below.
        probeFlares_.push_back(static_cast<int>(i));
    }
    if (billboards_.empty()) return;
    UploadBillboards(cam, viewProj);
    // The probes must leave no mark on the picture. Samples that pass the depth test are counted
    // even when no colour is written.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (size_t k = 0; k < probeFlares_.size(); ++k) {
        const ObjectId id = flares_[static_cast<size_t>(probeFlares_[k])]->id();
        FlareState& st = flareStates_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
        glBeginQuery(GL_ANY_SAMPLES_PASSED, st.query);
        DrawBillboardRange(static_cast<int>(k), 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        st.pending = true;
        ++stats.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

// Draws the flares of the lamps in view as 2D sprites over the finished picture, each scaled by a
// fade that follows the last answer TestFlares got. Its tests for view and distance match those of
// TestFlares, so the lamps drawn here are ones that have been asked about.
void SceneRenderer::DrawFlares(const Camera& cam, float aspect, int vx, int vy, int vw, int vh,
                               FrameStats& stats) {
    if (flares_.empty() || offscreen_) return;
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
        // Closes a share of the gap to 0 or 1 that grows with the frame time. At 60 frames a
        // second the share is about 0.27, so a lamp coming into view goes 0, 0.27, 0.46. The limit
        // of 1 stops a frame longer than a sixteenth of a second from overshooting.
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
            // The size is a share of the view's height, so flares look alike at any resolution:
            // 0.35 in a view 720 pixels high is a square of 252 pixels.
            const float s = size * h * 0.5f;
            sprites_->Quad(p - Vector2(s), p + Vector2(s), {0, 0}, {1, 1}, c.WithAlpha(alpha * b));
        };
        blob(at, 0.35f * b, 0.8f);
        // A flat streak through the lamp.
        const Vector2 streak(0.45f * h * b, 0.012f * h);
        sprites_->Quad(at - streak, at + streak, {0, 0}, {1, 1}, c.WithAlpha(0.5f * b));
        // Ghosts along the line from the lamp through the middle of the view.
        const Vector2 axis = centre - at;
        // A factor of 1 would be the middle of the view, so the first ghost lies on the lamp's
        // side and the other two beyond. For a lamp 100 pixels left of the middle they sit 40
        // left, 30 right and 80 right of it.
        blob(at + axis * 0.6f, 0.05f, 0.25f);
        blob(at + axis * 1.3f, 0.09f, 0.15f);
        blob(at + axis * 1.8f, 0.03f, 0.3f);
    }
    sprites_->End();
    stats.drawCalls += sprites_->drawCalls() - before;
    // Puts back the viewport that was set before the batch needed one that starts at the target's
    // corner.
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace engine
