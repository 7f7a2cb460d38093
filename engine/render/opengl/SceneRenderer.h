// SceneRenderer: draws the 3D scene for every enabled camera — sky gradient,
// meshes lit by the sun, the ambient light and the nearest lamps, fog,
// additive glows, the headlight projections on the road, particles and lens
// flares. Renderers sharing a mesh and material kind are drawn with one
// instanced call. Owned by the Renderer, which calls it once per frame. Each pass
// has a file of its own: ShadowPass, OpaquePass, SkyPass, GlowPass and
// MirrorPass.cpp (cameras drawing into textures) and PostPass.cpp (the filter
// over the finished picture).
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/opengl/GlShader.h"

namespace engine {

class Camera;
class GlFragmentCounter;
class GlPassClock;
class GlTextureCache;
class LensFlare;
class Light;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class Projector;
class SceneOccluders;
class SpriteBatch;

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    int particles = 0;
    int cameras = 0;
    // Fragment shader runs (only while the renderer counts them, see GlFragmentCounter):
    // the window's cameras, their sun shadow maps, the cameras drawing into textures
    // (the mirrors), the UI.
    uint64_t sceneFragments = 0;
    uint64_t shadowFragments = 0;
    uint64_t targetFragments = 0;
    uint64_t uiFragments = 0;
    // Pixels of the window cameras' views that opaque UI panels cover (not shaded).
    int occludedPixels = 0;
    // Milliseconds by pass (only while the renderer times them, see GlPassClock): what a
    // camera sees and the upload of its instances, the sun's shadow map, the opaque
    // surfaces (with the clear), the sky, the glows, projections, particles and flares,
    // the cameras drawing into textures, the filter over the picture, the UI.
    struct {
        double collect = 0, shadow = 0, opaque = 0, sky = 0, glow = 0, mirrors = 0, post = 0,
               ui = 0;
    } passMs;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(GlTextureCache& textures, SpriteBatch& sprites);
    /// Clears the current framebuffer of the given size to black and draws every
    /// enabled camera into it.
    void Draw(int width, int height, FrameStats& stats);
    /// Its programs, every variant built (porting checks).
    void CollectShaders(std::vector<const GlShader*>& out);
    /// Counts fragments by pass into the frame's stats while set (null: not).
    void SetFragmentCounter(GlFragmentCounter* counter) { counter_ = counter; }
    /// Times the passes into the frame's stats while set (null: not).
    void SetPassClock(GlPassClock* clock) { clock_ = clock; }
    /// Where opaque UI panels cover the window this frame (null: nowhere).
    void SetOccluders(SceneOccluders* occluders) { occluders_ = occluders; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t lastUsed = 0;
        // The shape alone for the shadow map: corners that share a position are one,
        // so a box's 24 corners are shaded as its 8. Made when the mesh first casts.
        GLuint casterVao = 0, casterVbo = 0, casterIbo = 0;
    };
    struct Instance {  // the per-instance vertex attributes, 7 x vec4
        Matrix4 model;
        Vector4 color;
        Vector4 emission;
        Vector4 texST;
    };
    struct Item {
        uint64_t key;
        GpuMesh* mesh;
        GLuint texture;
        uint8_t pass;    // 0 opaque lit, 1 opaque unlit, 2 transparent, 3 glow
        uint8_t lamps;   // the camera's lamps (bits of chosenLights_) that reach it, when lit
        uint8_t barred;  // those that must not light it: they leave its layer dark
        int layer;
        Vector3 center;
        float radius;
        float distance;
        Instance instance;
    };
    struct Caster {  // an opaque surface in the sun's shadow box, seen or not
        GpuMesh* mesh;
        Instance instance;
        Vector3 center;
        float radius;
    };
    struct Billboard {  // 3 x vec4
        Vector4 positionSize;
        Vector4 color;
        Vector4 velocityStretch;
    };
    // A billboard's corner as the GPU takes it: every sprite is four of these in one
    // plain call, not an instance (a software GPU runs its whole pipeline once per
    // instance, which for a two-triangle sprite costs more than the sprite).
    struct BillboardCorner {
        float corner[2];
        Billboard billboard;
    };
    struct BillboardBatch {
        int first, count;  // in billboards_, or in pointSprites_ when drawn as points
        GLuint texture;
        bool additive;
        bool points;
    };

    void Gather();
    /// Draws the cameras that draw into a texture, each when its turn has come.
    void DrawTargets(int width, int height, FrameStats& stats);
    void DeleteTargets();
    /// Makes (or resizes) a framebuffer drawing into `colour` with a depth buffer of
    /// its own; false when the GPU cannot draw into it. Leaves the window bound.
    static bool AttachTarget(GLuint& fbo, GLuint& depth, GLuint colour, int width, int height);
    /// At quality levels with anti-aliasing, or while the camera streaks towards its
    /// edges, points the window camera's drawing at the picture texture; false (draw to
    /// the window) otherwise.
    bool BeginPost(const Camera& cam, int width, int height);
    /// The filter's program; without it the picture is drawn unfiltered.
    bool BuildPost();
    /// Filters the picture texture onto the window, with the camera's edge blur.
    void EndPost(int width, int height, float edgeBlur, FrameStats& stats);
    /// The filter with the streaks towards the edges (null when it cannot be built).
    GlShader* BlurPost();
    void DeletePost();
    /// Collects the surfaces the camera sees into items_ (and the shadow casters), in
    /// draw order; true when the sun's shadow box is placed.
    bool CollectItems(Camera& cam, const Matrix4& viewProj, int vh, float aspect,
                      const RenderSettings& rs);
    void DrawCamera(Camera& cam, int width, int height, FrameStats& stats);
    void DrawSky(const Matrix4& viewProj, const RenderSettings& rs, FrameStats& stats);
    /// The sky's colour under the horizon (the cameras that draw the sky clear to it).
    static Color SkyGround(const RenderSettings& rs);
    /// Picks the lamps that light this camera's surfaces (chosenLights_, sun_, lamps_).
    void ChooseLights(const Camera& cam, const RenderSettings& rs);
    /// The chosen lamps whose range reaches a sphere on the given layer, as bits.
    uint8_t LampsReaching(const Vector3& center, float radius, int layer) const;
    /// The chosen lamps that leave the given layer dark, as bits.
    uint8_t LampsBarred(int layer) const;
    struct MeshProgram;
    /// The mesh program of a variant, built the first time it is asked for; null
    /// when it does not build.
    MeshProgram* MeshVariant(bool textured, bool shadows, int fogMode, bool glossy = false);
    /// Sets this camera's uniforms (view, fog, sun, shadows) on a mesh program.
    void PrepareMesh(MeshProgram& p, const Matrix4& viewProj, const Vector3& eye,
                     const RenderSettings& rs, bool shadows);
    /// Hands a mesh program the lamps of `lamps` (bits of chosenLights_), or none when
    /// the surfaces are not lit; a call's vertices loop over only these.
    void UseLamps(MeshProgram& p, bool lit, uint8_t lamps);
    void OrderOpaqueFrontToBack();
    /// Joins neighbouring bunches of a call's instances (items_[begin, end)) reached by
    /// different lamps where one call with the lamps of both costs less than two.
    void MergeLampBunches(int begin, int end);
    void DrawItems(int begin, int end, FrameStats& stats);
    /// Places the sun's shadow box around the near part of the camera's view
    /// (shadowViewProj_, shadowMatrix_), making the shadow map when needed; false when
    /// the quality level or the sun has no shadows.
    bool PlaceShadowBox(const Camera& cam);
    /// Adds a surface in the shadow box to casters_, in the coarsest stand-in of its
    /// mesh that still covers a few texels of the map.
    void AddCaster(const std::shared_ptr<const Mesh>& mesh, const Instance& instance,
                   const Vector3& center, float radius);
    // Drops the casters whose shadow cannot fall on anything the camera sees, none of
    // which lies lower than `floor`.
    void KeepCastersReachingView(const Matrix4& viewProj, float floor);
    /// Renders casters_ (their instances from casterBase_ on) into the shadow map;
    /// false (and no shadows) when there are none. Leaves the viewport to the caller.
    bool DrawShadows(FrameStats& stats);
    /// Clears the whole window to black, once a frame (windowCleared_).
    void ClearWindow(int width, int height);
    void DrawProjectors(const Camera& cam, const Matrix4& viewProj, const int (&viewport)[4],
                        FrameStats& stats);
    void DrawBillboards(const Camera& cam, const Matrix4& viewProj, const RenderSettings& rs,
                        FrameStats& stats);
    /// Uploads billboards_ (as their corners) and readies the billboard program for this
    /// camera.
    void UploadBillboards(const Camera& cam, const Matrix4& viewProj);
    /// Uploads pointSprites_ and readies their program.
    void UploadPointSprites(const Camera& cam, const Matrix4& viewProj);
    /// Draws `count` uploaded billboards from `first` on.
    void DrawBillboardRange(int first, int count);
    /// Asks the GPU, for each flare in view, whether its lamp is hidden behind the
    /// opaque surfaces just drawn; the answer is read back a frame later.
    void TestFlares(const Camera& cam, const Matrix4& viewProj, float aspect, FrameStats& stats);
    void DrawFlares(const Camera& cam, float aspect, int vx, int vy, int vw, int vh,
                    FrameStats& stats);
    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    static void UploadCasterShape(GpuMesh& gpu, const Mesh& mesh);
    static void Delete(GpuMesh& gpu);
    void BuildSkyDome();
    void BindInstances(int firstInstance);
    void ApplyFog(GLint mode, GLint params, GLint color, const RenderSettings& rs) const;
    /// Limits drawing to where the projector's frustum shows in the camera's view;
    /// false when none of it does.
    bool ScissorToProjector(const Projector& p, const Matrix4& viewProj, int vx, int vy, int vw,
                            int vh) const;
    void PurgeMeshes();

    GlTextureCache* textures_ = nullptr;
    SpriteBatch* sprites_ = nullptr;
    struct MeshProgram {
        GlShader shader;
        struct {
            GLint viewProj, cameraPos, lit, sunDir, sunColor, ambient, lightCount, lightPos,
                lightColor, lightDir, sunMask, fogParams, fogColor, shadowMatrix, shadowOffset;
        } u{};
        int lampsSet = -1;  // the lamps its uniforms hold for this camera (see UseLamps)
        bool failed = false;
    };
    // By textured, shadows, fog mode and glossy (see MeshVariant).
    std::array<std::unique_ptr<MeshProgram>, 32> meshPrograms_;
    // This camera's variants: plain, textured, glossy plain, glossy textured (the glossy
    // ones only when it sees something shiny).
    std::array<MeshProgram*, 4> cameraMeshes_{};
    GlShader skyShader_, projectorShader_, billboardShader_, shadowShader_;
    GLint shadowViewProjUniform_ = -1;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    Matrix4 shadowMatrix_{1.0f};     // world to the shadow map, in [0, 1]
    Matrix4 shadowViewProj_{1.0f};   // world to the shadow box's clip space
    float shadowTexelUnits_ = 1.0f;  // the size of a shadow map texel in the world
    struct {
        GLint viewProj, top, horizon, ground;
    } su_{};
    GLuint skyVbo_ = 0, skyIbo_ = 0;
    GLsizei skyIndexCount_ = 0;
    GLsizei skyAboveHorizon_ = 0;  // the first index of the dome's part above the horizon
    // This camera's lamps (chosenLights_) as the mesh programs take them, with their
    // reach (range) and the layers each lights, for LampsReaching.
    struct {
        Vector4 pos[8], color[8], dir[8];
        float range[8];
        uint32_t layers[8];
    } lamps_{};
    Color fogColor_;  // of this camera; glows are drawn with black instead
    struct {
        GLint viewProj, projViewProj, projPos, color, tex, fogMode, fogParams, fogColor, cameraPos;
    } pu_{};
    struct {
        GLint viewProj, cameraPos, camRight, camUp, tex, fogMode, fogParams, fogColor;
    } bu_{};
    GlShader pointShader_;
    struct {
        GLint viewProj, cameraPos, pixelsPerUnit, tex, fogMode, fogParams, fogColor;
    } ptu_{};
    GLuint pointVao_ = 0, pointVbo_ = 0;
    size_t pointCapacity_ = 0;

    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint billboardVao_ = 0, billboardVbo_ = 0, billboardIbo_ = 0;
    size_t billboardCapacity_ = 0;
    GLuint skyVao_ = 0;

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    uint64_t frame_ = 0;
    RenderSettings defaults_;

    // Gathered each frame; the vectors keep their storage between frames.
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<const MeshFilter*> filters_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Projector*> projectors_;
    std::vector<LensFlare*> flares_;
    std::vector<Item> items_;
    std::vector<Item> scratch_;
    struct Group {
        int begin, end;
        float nearest;
    };
    std::vector<Group> groups_;
    std::vector<Instance> upload_;
    std::vector<Billboard> billboards_;
    std::vector<BillboardCorner> billboardCorners_;
    std::vector<Billboard> pointSprites_;
    std::vector<BillboardBatch> billboardBatches_;
    std::vector<const Light*> chosenLights_;
    std::vector<int> receivers_;
    std::vector<Caster> casters_;
    int casterBase_ = 0;          // the first caster's instance in the uploaded buffer
    bool windowCleared_ = false;  // this frame
    bool offscreen_ = false;      // a camera drawing into a texture is being drawn
    GlFragmentCounter* counter_ = nullptr;
    GlPassClock* clock_ = nullptr;
    SceneOccluders* occluders_ = nullptr;
    void Lap(double& ms);  // a lap of the pass clock, when timing the window's cameras
    struct Target {
        GLuint fbo = 0, depth = 0;
        int width = 0, height = 0;
        uint64_t drawn = 0;  // the frame it was last drawn
        bool failed = false;
    };
    std::unordered_map<std::string, Target> targets_;
    GLuint target_ = 0;  // the framebuffer the camera being drawn draws into
    // The framebuffer the frame was asked to draw into: the window, or the picture
    // drawn at a render scale that the caller stretches over it afterwards.
    GLuint output_ = 0;
    struct {
        GlShader shader;
        GlShader blurShader;  // with the streaks towards the edges, built when first needed
        GLint blurAmount = -1;
        GLuint fbo = 0, depth = 0, vao = 0, texture = 0;
        int width = 0, height = 0;
        bool failed = false;
        bool blurBuilt = false, blurFailed = false;
    } post_;
    struct FlareState {
        GLuint query = 0;
        bool pending = false;
        bool visible = false;
        float fade = 0.0f;  // eased towards visible, so flares do not blink
        uint64_t seen = 0;  // the last frame it was in view
    };
    std::unordered_map<uint64_t, FlareState> flareStates_;
    std::vector<int> probeFlares_;  // index into flares_ of each probe drawn this frame
    Light* sun_ = nullptr;
    const RenderSettings* settings_ = nullptr;  // the first enabled one in the scenes
    float pixelsPerUnitAtOne_ = 1.0f;           // of the camera being drawn
};

}  // namespace engine
