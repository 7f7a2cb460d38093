/*
 * Draws a frame by running the UI layout, the 3D scene and the UI drawing in that order, and owns
 * the objects that do it. The layout fills the shared occluders, which the scene then receives, so
 * the layout has to come first. All passes write their figures into one stats record, emptied as
 * each frame starts. The newest renderer becomes the current one and remembers the one before it.
 */
#include "engine/render/opengl/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/opengl/GlFragmentCounter.h"
#include "engine/render/opengl/GlPassClock.h"
#include "engine/render/opengl/GlProgramCache.h"
#include "engine/render/opengl/GlTextureCache.h"
#include "engine/render/opengl/SceneOccluders.h"
#include "engine/render/opengl/SceneTarget.h"
#include "engine/render/opengl/SpriteBatch.h"
#ifdef LANESPLIT_WITH_UI
#include "engine/render/opengl/UiRenderer.h"
#endif

namespace engine {

Renderer* Renderer::current_ = nullptr;

Renderer::Renderer(RendererOptions options)
    : previous_(current_),
      programs_(std::make_unique<GlProgramCache>(options.programCache, options.version)),
      fragments_(std::make_unique<GlFragmentCounter>()),
      clock_(std::make_unique<GlPassClock>()),
      textures_(std::make_unique<GlTextureCache>()),
      sprites_(std::make_unique<SpriteBatch>()),
      scene_(std::make_unique<SceneRenderer>()),
      target_(std::make_unique<SceneTarget>()),
      occluders_(std::make_unique<SceneOccluders>()) {
    // If the sprites fail to start, the scene's Init is skipped. A failed renderer still registers
    // below, and DrawFrame returns early for it.
    ok_ = sprites_->Init() && scene_->Init(*textures_, *sprites_);
    if (!ok_) Log::Error("The renderer could not start; nothing will be drawn");
#ifdef LANESPLIT_WITH_UI
    ui_ = std::make_unique<UiRenderer>(*textures_, *sprites_, std::move(options.fontDirectory),
                                       std::move(options.defaultFont));
#else
    (void)options;
#endif
    current_ = this;
    Runtime::Current().AddSubsystem(*this);
}

Renderer::~Renderer() {
    // The Runtime can be gone by now, hence TryCurrent rather than Current.
    if (Runtime* rt = Runtime::TryCurrent()) rt->RemoveSubsystem(*this);
    // Hands back to the earlier renderer only if no newer one has taken over since.
    if (current_ == this) current_ = previous_;
}

Renderer* Renderer::Current() {
    return current_;
}

void Renderer::SetFramebufferSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void Renderer::Render() {
    DrawFrame();
}

void Renderer::DrawFrame() {
    // Each dimension falls back to Screen on its own while it is zero or negative.
    const int w = width_ > 0 ? width_ : Screen::width();
    const int h = height_ > 0 ? height_ : Screen::height();
    // Emptied before the check below, so a renderer that failed to start reports empty stats.
    last_ = {};
    if (!ok_) return;
#ifdef LANESPLIT_WITH_UI
    // The UI is laid out before the scene is drawn, so that the world behind its
    // opaque panels is left out.
    ui_->Prepare(w, h, *occluders_);
    scene_->SetOccluders(occluders_.get());
#endif
    // The scene clears the window (after the sun's shadow map, see SceneRenderer). At a
    // render scale below 1 it is drawn smaller off screen and stretched onto the window.
    const float scale = Screen::renderScale();
    // Adding 0.5 rounds to the nearest pixel: 1001 wide at scale 0.5 gives 501. The floor of 1
    // keeps a tiny window or scale from asking for an empty target.
    const int sw = std::max(1, static_cast<int>(static_cast<float>(w) * scale + 0.5f));
    const int sh = std::max(1, static_cast<int>(static_cast<float>(h) * scale + 0.5f));
    if (scale < 1.0f && target_->Begin(sw, sh)) {
        scene_->Draw(sw, sh, last_);
        target_->End(w, h);
    } else {
        // Also the fallback when the smaller target cannot begin: the scene is then drawn at full
        // size.
        scene_->Draw(w, h, last_);
    }
#ifdef LANESPLIT_WITH_UI
    // Counts until the function returns, so the UI drawing below falls inside it; a null counter
    // is passed while counting is off.
    const GlFragmentCounter::Scope counted(fragments_->enabled() ? fragments_.get() : nullptr,
                                           last_.uiFragments);
    if (clock_->enabled()) clock_->Start();
    ui_->Draw(w, h, last_);
    if (clock_->enabled()) clock_->Lap(last_.passMs.ui);
#endif
}

bool Renderer::SetCountFragments(bool on) {
    const bool done = fragments_->Enable(on);
    // Follows the counter's own state rather than the request, so the scene gets null if enabling
    // failed.
    scene_->SetFragmentCounter(fragments_->enabled() ? fragments_.get() : nullptr);
    return done;
}

void Renderer::SetOccludeScene(bool on) {
    occluders_->SetEnabled(on);
}

void Renderer::SetTimePasses(bool on) {
    clock_->Enable(on);
    scene_->SetPassClock(on ? clock_.get() : nullptr);
}

std::vector<const GlShader*> Renderer::shaders() const {
    std::vector<const GlShader*> out{&sprites_->shader()};
    scene_->CollectShaders(out);
    // Asking for this shader builds it if needed, so the list can include it before any occluder
    // was drawn; it is left out if the build fails.
    if (const GlShader* occluders = occluders_->shader()) out.push_back(occluders);
    if (const GlShader* flat = sprites_->flatShader()) out.push_back(flat);
    return out;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = width_ > 0 ? width_ : Screen::width();
    height = height_ > 0 ? height_ : Screen::height();
    if (width <= 0 || height <= 0) return false;
    // Four bytes per pixel, widened to size_t before multiplying so that large sizes do not
    // overflow int.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first; images want the top row first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace engine
