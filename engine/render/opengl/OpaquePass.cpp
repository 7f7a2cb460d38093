// Lit and unlit surfaces: what a camera sees, the lamps that light it, the mesh
// programs, and the instanced draws of runs of items (also the blended ones).
#include "engine/render/opengl/SceneRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// Builds the list of what this camera draws. Each renderer passes the layer, shadow, distance,
// view and size tests in turn, and what is left becomes an item with a sort key, the lamps that
// reach it and its instance data. The list is then sorted so that equal keys lie together and the
// opaque part runs from near to far. Returns whether a shadow box was placed, that is whether
// casters_ is of use.
bool SceneRenderer::CollectItems(Camera& cam, const Matrix4& viewProj, int vh, float aspect,
                                 const RenderSettings& rs) {
    const Vector3 eye = cam.transform().position();
    // Collect what this camera sees.
    const Frustum frustum(viewProj);
    const float drawDistance = std::min(cam.farClipPlane, QualitySettings::current().drawDistance);
    // Pixels that one unit covers at distance 1. A view 720 pixels high with a 60 degree field
    // gives 360 / tan(30), about 624. It is kept as a member because the sprites and particles
    // measure themselves with it later.
    const float pixelsPerUnitAtOne = pixelsPerUnitAtOne_ =
        static_cast<float>(vh) * 0.5f /
        std::tan(cam.verticalFieldOfView(aspect) * 0.5f * Mathf::Deg2Rad);
    items_.clear();
    casters_.clear();
    // Must come before the loop: LampsReaching and LampsBarred read the lamps it sets up.
    ChooseLights(cam, rs);
    const bool shadowBox = PlaceShadowBox(cam);
    const Frustum box(shadowViewProj_);
    // The lowest point of what takes shadows in view: no shadow falls further.
    float floor = std::numeric_limits<float>::infinity();
    for (size_t r = 0; r < renderers_.size(); ++r) {
        MeshRenderer* mr = renderers_[r];
        const int layer = mr->gameObject().layer();
        if ((cam.cullingMask & Layers::MaskOf(layer)) == 0) continue;
        // renderers_ and filters_ run in parallel, and the mesh is used without a check, so both
        // lists must hold only pairs that have one.
        const std::shared_ptr<const Mesh>& mesh = filters_[r]->mesh;
        const Matrix4 model = mr->transform().localToWorldMatrix();
        const Vector3 center = Vector3(model * Vector4(mesh->bounds().center(), 1.0f));
        // The longest axis of the matrix is taken as the scale, so the sphere still holds the mesh
        // when it is stretched unevenly: scales of 1, 1 and 3 count as 3.
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                      glm::length(Vector3(model[2]))});
        const float radius = glm::length(mesh->bounds().extents()) * scale;
        const Material& mat = mr->sharedMaterial ? *mr->sharedMaterial : DefaultMaterial();
        const bool opaque = mat.kind == MaterialKind::Lit || mat.kind == MaterialKind::Unlit;
        Vector4 colour = Rgba(mat.color) * Rgba(mr->tint);
        Vector3 emission = Rgb(mat.emission);
        // A surface tied to a lamp follows its light. An opaque one, such as a lamp's glass, stays
        // visible and only loses its glow when the lamp is off, while a blended one has its colour
        // scaled and its alpha left alone.
        if (const Light* lamp = mr->glowOf.get()) {
            const float k = lamp->isActiveAndEnabled() ? lamp->intensity * mr->glowGain : 0.0f;
            if (opaque) {
                emission += Rgb(lamp->color) * k;
            } else {
                if (k <= 0.0f) continue;  // a beam of a lamp that is off shows nothing
                colour *= Vector4(Vector3(k), 1.0f);
            }
        }
        // Shiny surfaces (above half) take a highlight, in eight steps.
        const int shine =
            mat.smoothness > 0.5f
                ? static_cast<int>(std::lround((std::min(mat.smoothness, 1.0f) - 0.5f) * 14.0f))
                : 0;
        // Three values share the w of the emission: the shadow flag in the lowest bit, the layer
        // above it and the shine from 128 up. Shine 4 on layer 3 with shadows is 512 + 6 + 1 =
        // 519. Such small whole numbers are exact in a float, and the layer must stay below 64 to
        // keep clear of the shine.
        const Instance instance{model, colour,
                                Vector4(emission, static_cast<float>(shine * 128 + layer * 2 +
                                                                     (mr->receiveShadows ? 1 : 0))),
                                Vector4(mat.textureScale, mat.textureOffset)};
        // What casts a shadow into the view may itself be out of it (the bike under
        // the rider, a lamp post beside the road).
        if (shadowBox && opaque && mr->castShadows && box.Sees(center, radius))
            AddCaster(mesh, instance, center, radius);
        if (mr->shadowsOnly) continue;
        const float distance = Vec3::Distance(center, eye);
        if (distance - radius > drawDistance || !frustum.Sees(center, radius)) continue;
        // Parts smaller than a pixel (a far car's wheels) cost vertices and show nothing.
        const float pixels = distance > radius ? radius * pixelsPerUnitAtOne / distance : 1e9f;
        if (pixels < kMinPixels) continue;
        const std::shared_ptr<const Mesh>* drawn = &mesh;
        // Each mesh names the size below which its coarser version takes over, so the walk goes
        // down until a mesh is fine enough or has no coarser one. Only the pointer moves, and no
        // reference count is touched.
        while ((*drawn)->lod() && pixels < (*drawn)->lodPixels())
            drawn = &(*drawn)->lod();
        GpuMesh* gpu = Upload(*drawn);
        if (!gpu) continue;
        const uint8_t pass = mat.kind == MaterialKind::Lit           ? kOpaqueLit
                             : mat.kind == MaterialKind::Unlit       ? kOpaqueUnlit
                             : mat.kind == MaterialKind::Transparent ? kTransparent
                                                                     : kGlow;
        const GLuint tex = textures_->Get(mat.texture);
        // Shiny lit surfaces are drawn by the glossy variant, in calls of their own.
        const bool glossy = pass == kOpaqueLit && shine > 0;
        Item item;
        // From the top: the pass, the glossy flag, 19 bits of texture and 40 bits of mesh. Sorting
        // by it puts the opaque passes in front and brings together what one instanced call can
        // draw, since equal keys mean the same program, texture and mesh.
        item.key = (static_cast<uint64_t>(pass) << 60) | (glossy ? kGlossyKey : 0) |
                   (static_cast<uint64_t>(tex & 0x7FFFF) << 40) |
                   ((*drawn)->uid() & 0xFFFFFFFFFFull);
        item.mesh = gpu;
        item.texture = tex;
        item.pass = pass;
        // The mask has one bit for each slot in lamps_. Other passes get 0, because DrawItems
        // gives them no lamps.
        item.lamps = pass == kOpaqueLit ? LampsReaching(center, radius, layer) : 0;
        item.barred = pass == kOpaqueLit ? LampsBarred(layer) : 0;
        item.layer = layer;
        item.center = center;
        item.radius = radius;
        item.distance = distance;
        item.instance = instance;
        items_.push_back(item);
        if (opaque && mr->receiveShadows) {
            const Vector3 e = mesh->bounds().extents();
            // Takes from the centre the half height of the turned and scaled box: each axis of the
            // model adds its y part times the extent along it. A flat slab with a y extent of 0.1
            // at height 0 gives -0.1.
            floor = std::min(floor, center.y - std::abs(model[0].y) * e.x -
                                        std::abs(model[1].y) * e.y - std::abs(model[2].y) * e.z);
        }
    }
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.key < b.key; });
    // Needs the items sorted by key, because it finds its groups as runs of equal keys.
    OrderOpaqueFrontToBack();
    if (shadowBox) KeepCastersReachingView(viewProj, floor);
    return shadowBox;
}

// Reorders the opaque front part of items_ and leaves the blended items behind it where they are.
// BindInstances takes an item's place in the list as its place in the instance buffer, so that
// buffer has to be filled after this, in the final order.
void SceneRenderer::OrderOpaqueFrontToBack() {
    // Instanced groups of opaque surfaces, nearest group first, so that the depth test
    // spares the shading of what is hidden (the fill rate is what a software GPU lacks).
    groups_.clear();
    const int count = static_cast<int>(items_.size());
    int end = 0;
    // The passes are the top bits of the key, so the opaque items form one stretch at the start
    // and the loop may end at the first blended one.
    for (int i = 0; i < count && items_[static_cast<size_t>(i)].pass <= kOpaqueUnlit;) {
        int j = i + 1;
        float nearest = items_[static_cast<size_t>(i)].distance;
        while (j < count &&
               items_[static_cast<size_t>(j)].key == items_[static_cast<size_t>(i)].key) {
            nearest = std::min(nearest, items_[static_cast<size_t>(j)].distance);
            ++j;
        }
        // Within the group too, nearest first: an instanced call draws its instances in
        // order, and the bike's own parts hide the road under them. Instances reached by
        // the same lamps are drawn together (one call each, see DrawItems), each bunch
        // where its nearest instance stands: most of a group lies beyond every lamp.
        float bunchNearest[256];
        // The lamp mask is a byte, so 256 entries hold one for every mask there can be.
        std::fill(std::begin(bunchNearest), std::end(bunchNearest), 1e30f);
        for (int k = i; k < j; ++k) {
            const Item& it = items_[static_cast<size_t>(k)];
            bunchNearest[it.lamps] = std::min(bunchNearest[it.lamps], it.distance);
        }
        // Orders by the bunch's nearest distance first, then by the instance's own. If lamp mask 1
        // has instances at 5 and 40 and mask 0 has one at 12, the order is 5, 40, 12. Comparing
        // the masks on a tie keeps two bunches with equal nearest distances from mixing.
        std::sort(items_.begin() + i, items_.begin() + j,
                  [&bunchNearest](const Item& a, const Item& b) {
                      const float na = bunchNearest[a.lamps], nb = bunchNearest[b.lamps];
                      if (na != nb) return na < nb;
                      if (a.lamps != b.lamps) return a.lamps < b.lamps;
                      return a.distance < b.distance;
                  });
        // Comes after the sort, because it takes neighbours with the same mask as one bunch.
        MergeLampBunches(i, j);
        groups_.push_back({i, j, nearest});
        end = i = j;
    }
    if (groups_.size() < 2) return;
    std::sort(groups_.begin(), groups_.end(),
              [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    // The groups are copied out in their new order, which overwrites items that are still to be
    // read, hence the copy. Together the groups cover everything before end, so each place there
    // is written once.
    scratch_.assign(items_.begin(), items_.begin() + end);
    size_t out = 0;
    for (const Group& g : groups_) {
        for (int k = g.begin; k < g.end; ++k)
            items_[out++] = scratch_[static_cast<size_t>(k)];
    }
}

// Walks the bunches of one group from near to far and widens the lamp mask of neighbours where
// that saves a call. start marks where the current joined bunch begins, and lamps, barred and
// indices add up its members.
void SceneRenderer::MergeLampBunches(int begin, int end) {
    // A bunch joins the one before it when the lamp turns it adds (to its own vertices
    // and to the other's) cost less than a call of its own: on llvmpipe a call costs
    // about as much as the lamp loop's turn for kCallInLampTurns vertex indices. A lamp
    // out of its range adds nothing, but one that leaves a layer dark may not be added
    // to an instance on that layer.
    constexpr int kCallInLampTurns = 3000;
    int start = begin, indices = 0;
    unsigned lamps = 0, barred = 0;
    // Finds the next stretch with one mask, with its vertex indices and the lamps that may not
    // light some instance in it. The masks before k may already have been widened, so only those
    // from k on are compared.
    for (int k = begin; k < end;) {
        const unsigned own = items_[static_cast<size_t>(k)].lamps;
        int e = k, ownIndices = 0;
        unsigned ownBarred = 0;
        for (; e < end && items_[static_cast<size_t>(e)].lamps == own; ++e) {
            ownIndices += items_[static_cast<size_t>(e)].mesh->indexCount;
            ownBarred |= items_[static_cast<size_t>(e)].barred;
        }
        // Each side pays for the lamps it lacks. 1200 indices without lamps, followed by 300
        // indices with one lamp, cost 1200 * 1 + 300 * 0 = 1200 turns, below the 3000 of a call,
        // so they join. With 3600 indices in front they stay apart.
        const int added =
            indices * std::popcount(own & ~lamps) + ownIndices * std::popcount(lamps & ~own);
        // The joined mask holds for every member, so no lamp in it may be barred for any of them,
        // whichever side it came from.
        const bool allowed = ((lamps | own) & (barred | ownBarred)) == 0;
        // The first bunch has nothing before it to join, and k equals start there.
        if (k > start && added < kCallInLampTurns && allowed) {
            lamps |= own;
            barred |= ownBarred;
            indices += ownIndices;
            // Writes the joined mask to all members from start on, not just to the new ones:
            // DrawItems ends a call where the mask changes.
            for (int q = start; q < e; ++q)
                items_[static_cast<size_t>(q)].lamps = static_cast<uint8_t>(lamps);
        } else {
            start = k;
            lamps = own;
            barred = ownBarred;
            indices = ownIndices;
        }
        k = e;
    }
}

// Returns the mesh program for a set of features and builds it when it is first asked for. A build
// that fails is remembered in its slot, so later calls return null without trying again, and
// callers have to expect null.
SceneRenderer::MeshProgram* SceneRenderer::MeshVariant(bool textured, bool shadows, int fogMode,
                                                       bool glossy) {
    // One slot for each combination: textured is 1, shadows 2, the fog mode takes the next two
    // bits and glossy is 16. Textured with shadows and fog mode 2 is 1 + 2 + 8 = 11. The clamp
    // keeps an odd fog mode from reaching into the glossy bit.
    const size_t index = (textured ? 1u : 0u) | (shadows ? 2u : 0u) |
                         (static_cast<size_t>(std::clamp(fogMode, 0, 3)) << 2) |
                         (glossy ? 16u : 0u);
    std::unique_ptr<MeshProgram>& slot = meshPrograms_[index];
    if (!slot) {
        slot = std::make_unique<MeshProgram>();
        using namespace scene_shaders;
        std::string defines;
        if (textured) defines += "#define TEXTURED 1\n";
        if (shadows) defines += "#define SHADOWS 1\n";
        if (glossy) defines += "#define GLOSSY 1\n";
        defines += "#define FOG_MODE " + std::to_string(std::clamp(fogMode, 0, 3)) + "\n";
        const std::string name = std::string("mesh") + (textured ? ".textured" : "") +
                                 (shadows ? ".shadows" : "") + (glossy ? ".glossy" : "") + ".fog" +
                                 std::to_string(std::clamp(fogMode, 0, 3));
        GlShader& sh = slot->shader;
        // The defines stand in front of the shared sources, because a define works only on the
        // text that follows it.
        if (!sh.Build(name, defines + kModelInputs + kNormal + kToneMap + kMeshVertex,
                      defines + kFog + kToneMap + kMeshFragment)) {
            slot->failed = true;
            return nullptr;
        }
        // The list is filled by position, so its order must match the order of the members of u.
        slot->u = {
            sh.Uniform("u_viewProj"),   sh.Uniform("u_cameraPos"),    sh.Uniform("u_lit"),
            sh.Uniform("u_sunDir"),     sh.Uniform("u_sunColor"),     sh.Uniform("u_ambient"),
            sh.Uniform("u_lightCount"), sh.Uniform("u_lightPos"),     sh.Uniform("u_lightColor"),
            sh.Uniform("u_lightDir"),   sh.Uniform("u_sunMask"),      sh.Uniform("u_fogParams"),
            sh.Uniform("u_fogColor"),   sh.Uniform("u_shadowMatrix"), sh.Uniform("u_shadowOffset")};
        // The shadow map has a texture unit of its own: two kinds of sampler may not share one.
        sh.Use();
        // Texture units are set once here and not for each camera, since a program keeps its
        // uniform values.
        glUniform1i(sh.Uniform("u_tex"), 0);
        glUniform1i(sh.Uniform("u_shadowMap"), 1);
    }
    return slot->failed ? nullptr : slot.get();
}

// Picks the sun and the lamps for this camera, and copies the lamps into lamps_ in the form the
// shader takes. The settings' sun comes first if it is active, else the first directional light
// that shines. Other directional lights are left out. A lamp's slot in lamps_ is its bit number in
// all lamp masks.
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
    // The quality setting can only lower the count: above kMaxLights it would overrun the arrays,
    // and below zero it counts as none.
    const int budget = std::min(kMaxLights, std::max(QualitySettings::current().maxLights, 0));
    // Compares the distance to the edge of a lamp's reach instead of to the lamp. One 50 away with
    // a range of 30 (20) comes before one 25 away with a range of 2 (23), and the result is
    // negative when the eye is within reach.
    const auto nearer = [&eye](const Light* a, const Light* b) {
        return Vec3::Distance(a->transform().position(), eye) - a->range <
               Vec3::Distance(b->transform().position(), eye) - b->range;
    };
    if (static_cast<int>(chosenLights_.size()) > budget) {
        // Only the lamps that are kept need sorting. If all fit the budget they stay in the order
        // they came.
        std::partial_sort(chosenLights_.begin(), chosenLights_.begin() + budget,
                          chosenLights_.end(), nearer);
        chosenLights_.resize(static_cast<size_t>(budget));
    }
    sun_ = sun;
    static_assert(sizeof(lamps_.pos) / sizeof(lamps_.pos[0]) == kMaxLights);
    int n = 0;
    for (const Light* l : chosenLights_) {
        const Transform& t = l->transform();
        // The lower limit keeps the reciprocal stored with the position finite for a lamp with no
        // range.
        lamps_.range[n] = std::max(l->range, 1e-3f);
        lamps_.pos[n] = Vector4(t.position(), 1.0f / lamps_.range[n]);
        lamps_.color[n] = Vector4(Rgb(l->color) * l->intensity, 1.0f);
        // A spot lamp stores the cosine of half its angle, 0.866 for 60 degrees. The others store
        // -2, which lies below every cosine and so stands for no cone at all.
        lamps_.dir[n] =
            l->type == LightType::Spot
                ? Vector4(t.forward(), std::cos(Mathf::Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f *
                                                Mathf::Deg2Rad))
                : Vector4(0, 0, 1, -2.0f);
        lamps_.layers[n] = l->cullingMask;
        ++n;
    }
}

// The lamps whose culling mask leaves this layer out, near or far. LampsReaching leaves out both
// these and the ones too far away. MergeLampBunches has to tell them apart: a lamp out of range
// may join a mask without effect, but one barred here would light what it must not.
uint8_t SceneRenderer::LampsBarred(int layer) const {
    const uint32_t layerBit = Layers::MaskOf(layer);
    unsigned bits = 0;
    for (int i = 0; i < static_cast<int>(chosenLights_.size()); ++i) {
        if ((lamps_.layers[i] & layerBit) == 0) bits |= 1u << i;
    }
    return static_cast<uint8_t>(bits);
}

uint8_t SceneRenderer::LampsReaching(const Vector3& center, float radius, int layer) const {
    // A lamp adds nothing beyond its range (LightFalloff reaches 0 there).
    const uint32_t layerBit = Layers::MaskOf(layer);
    unsigned bits = 0;
    for (int i = 0; i < static_cast<int>(chosenLights_.size()); ++i) {
        if ((lamps_.layers[i] & layerBit) == 0) continue;
        // A lamp with a range of 10 reaches a mesh of radius 2 up to 12 units away. Squares are
        // compared, which spares the root.
        const float reach = lamps_.range[i] + radius;
        const Vector3 d = center - Vector3(lamps_.pos[i]);
        if (glm::dot(d, d) < reach * reach) bits |= 1u << i;
    }
    return static_cast<uint8_t>(bits);
}

// Hands the lamps of a mask to the program, unless they are what it was given last. Uniforms
// belong to the program, so the note of what was set is kept with it. The program must already be
// in use.
void SceneRenderer::UseLamps(MeshProgram& p, bool lit, uint8_t lamps) {
    // 256 lies outside the byte's range, so an unlit draw is told apart from a lit one without
    // lamps, and neither matches the -1 that PrepareMesh leaves.
    const int wanted = lit ? lamps : 256;
    if (p.lampsSet == wanted) return;
    p.lampsSet = wanted;
    if (!lit) {
        glUniform1i(p.u.lightCount, 0);
        return;
    }
    Vector4 pos[kMaxLights], col[kMaxLights], dir[kMaxLights];
    int n = 0;
    // Takes the lowest set bit and clears it until none is left, which packs the chosen lamps
    // together: mask 5 sends slots 0 and 2 as lamps 0 and 1.
    for (unsigned bits = lamps; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        pos[n] = lamps_.pos[i];
        col[n] = lamps_.color[i];
        dir[n] = lamps_.dir[i];
        ++n;
    }
    // Without lamps only the count is set. The arrays keep old values, which a count of 0 leaves
    // unused.
    if (n > 0) {
        glUniform4fv(p.u.lightPos, n, glm::value_ptr(pos[0]));
        glUniform4fv(p.u.lightColor, n, glm::value_ptr(col[0]));
        glUniform4fv(p.u.lightDir, n, glm::value_ptr(dir[0]));
    }
    glUniform1i(p.u.lightCount, n);
}

// Sets what stays the same for a program during one camera's draws, and has to run before
// DrawItems uses it. Fog colour and the lit switch are missing here because they depend on the
// pass, and DrawItems sets them.
void SceneRenderer::PrepareMesh(MeshProgram& p, const Matrix4& viewProj, const Vector3& eye,
                                const RenderSettings& rs, bool shadows) {
    const auto& u = p.u;
    p.shader.Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
    glUniform3f(u.fogParams, rs.fogStartDistance, rs.fogEndDistance, rs.fogDensity);
    p.lampsSet = -1;  // this camera's lamps are handed over call by call (UseLamps)
    const Light* sun = sun_;
    // Without a sun the mask is 0 and the colour black, while the direction still gets a unit
    // vector, so the shader has no zero length to deal with.
    glUniform1ui(u.sunMask, sun ? sun->cullingMask : 0u);
    // Points towards the sun, against the way its light travels.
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

// Makes the next instanced draw start at the given instance by moving the attribute pointers, as
// OpenGL ES 3.0 has no draw call that takes a first instance. The pointers go into the bound
// vertex array, so the mesh's own must be bound before, and the call is needed again for every
// draw.
void SceneRenderer::BindInstances(int firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(Instance);
    for (int k = 0; k < kInstanceVec4s; ++k) {
        glVertexAttribPointer(
            static_cast<GLuint>(4 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(base + static_cast<size_t>(k) * sizeof(Vector4)));
    }
}

// Draws the items from begin up to end, one instanced call for each run with the same key and
// lamps, and changes GL state only where a run differs from the one before. DrawItems trusts the
// order of the list: the more equal neighbours, the fewer calls.
void SceneRenderer::DrawItems(int begin, int end, FrameStats& stats) {
    int lastPass = -1;
    GLuint lastTex = 0;
    MeshProgram* program = nullptr;
    for (int i = begin; i < end;) {
        const Item& first = items_[static_cast<size_t>(i)];
        int j = i + 1;
        // One call per run of instances of a mesh that the same lamps reach.
        while (j < end && items_[static_cast<size_t>(j)].key == first.key &&
               items_[static_cast<size_t>(j)].lamps == first.lamps)
            ++j;
        // Plain surfaces have a program without the texture fetch: filtering is dear
        // on a software GPU.
        MeshProgram* wanted = cameraMeshes_[(first.texture != textures_->white() ? 1u : 0u) |
                                            ((first.key & kGlossyKey) != 0 ? 2u : 0u)];
        // The lit switch and the fog colour depend on the pass but live in the program, so a
        // change of either sets them again. Glow surfaces fade to black, because added fog colour
        // would brighten the distance.
        if (wanted != program || first.pass != lastPass) {
            if (wanted != program) wanted->shader.Use();
            program = wanted;
            glUniform1i(program->u.lit, first.pass == kOpaqueLit ? 1 : 0);
            const Color fog = first.pass == kGlow ? Color{0, 0, 0, 1} : fogColor_;
            glUniform3f(program->u.fogColor, fog.r, fog.g, fog.b);
        }
        // Comes after the program switch, since it sets uniforms of the program in use.
        UseLamps(*program, first.pass == kOpaqueLit, first.lamps);
        if (first.pass != lastPass) {
            lastPass = first.pass;
            // Blended surfaces write no depth, so they do not hide one another, and show both
            // sides. The opaque branch sets all three states back, so the passes may follow in any
            // order.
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
        // Starts from 0, which is not a name GL gives to a texture, so the first run binds its
        // own.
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

}  // namespace engine
