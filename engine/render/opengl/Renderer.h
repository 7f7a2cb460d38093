// Renderer: the OpenGL drawing of a frame — the 3D scene for every enabled
// camera, then the UI on top. Made by the window (or a test) once an OpenGL
// 3.3 context is current; it registers with the Runtime and draws in the
// frame's Render step. While it lives it is Renderer::Current(), which the
// window asks for screenshots and the benchmark for draw-call counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/opengl/SceneRenderer.h"

namespace engine {

class GlFragmentCounter;
class GlPassClock;
class GlProgramCache;
class GlShader;
class GlTextureCache;
class SceneOccluders;
class SceneTarget;
class SpriteBatch;
class UiRenderer;

struct RendererOptions {
    /// Where the UI's fonts are; a Text's font name is a file in it.
    std::filesystem::path fontDirectory = "/usr/share/fonts/truetype/dejavu";
    std::string defaultFont = "DejaVuSans.ttf";
    /// Where linked programs are kept between launches (see GlProgramCache); empty: none.
    std::filesystem::path programCache;
    /// The game's version, which the kept programs hold for.
    std::string version;
};

class Renderer final : public Subsystem {
public:
    explicit Renderer(RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();

    /// False when the shaders did not build (the log says why); it then draws nothing.
    bool ok() const { return ok_; }
    /// The drawable's size in pixels; until set, Screen's size.
    void SetFramebufferSize(int width, int height);

    void Render() override;
    /// Draws the scene and the UI now (Render calls it).
    void DrawFrame();

    const FrameStats& lastFrame() const { return last_; }
    /// Counts fragment shader runs pass by pass into lastFrame() (benchmarks: it waits
    /// for the GPU after each pass); false when the driver cannot count.
    bool SetCountFragments(bool on);
    /// Times each pass into lastFrame().passMs while set (benchmarks: it waits for the
    /// GPU after each pass).
    void SetTimePasses(bool on);
    /// Whether the world behind opaque UI panels is left undrawn (on by default;
    /// tests and benchmarks compare the pictures and times without it).
    void SetOccludeScene(bool on);
    /// Every program it draws with (porting checks: each must build as GLSL ES 3.0).
    std::vector<const GlShader*> shaders() const;
    /// The pixels of what was last drawn, top row first, RGBA.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

private:
    static Renderer* current_;
    Renderer* previous_ = nullptr;
    bool ok_ = false;
    int width_ = 0, height_ = 0;
    std::unique_ptr<GlProgramCache> programs_;  // made first: the shaders below use it
    std::unique_ptr<GlFragmentCounter> fragments_;
    std::unique_ptr<GlPassClock> clock_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<SpriteBatch> sprites_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SceneTarget> target_;
    std::unique_ptr<SceneOccluders> occluders_;
#ifdef LANESPLIT_WITH_UI
    std::unique_ptr<UiRenderer> ui_;
#endif
    FrameStats last_;
};

}  // namespace engine
