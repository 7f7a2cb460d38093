// Cameras that draw into a texture (the mirrors' rear view): each into a
// framebuffer of its own at a fraction of the window's size, every few frames,
// before the window's cameras, so that the mirrors show this frame's view. They
// draw without sun shadows and lens flares, which would not show at their size.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/opengl/GlTextureCache.h"
#include "engine/render/opengl/SceneRenderer.h"

namespace engine {

void SceneRenderer::DrawTargets(int width, int height, FrameStats& stats) {
    for (Camera* cam : cameras_) {
        if (cam->targetTexture.empty()) continue;
        const float scale = std::clamp(cam->targetScale, 0.05f, 1.0f);
        const int w =
            std::max(16, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        const int h =
            std::max(16, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        auto it = targets_.find(cam->targetTexture);
        if (it == targets_.end()) it = targets_.emplace(cam->targetTexture, Target{}).first;
        Target& t = it->second;
        const bool resized = t.width != w || t.height != h;
        if (!resized && t.drawn + static_cast<uint64_t>(std::max(cam->drawEvery, 1)) > frame_)
            continue;
        if (t.failed) continue;
        const GLuint texture = textures_->RenderTarget(cam->targetTexture, w, h);
        if (resized) {
            if (!AttachTarget(t.fbo, t.depth, texture, w, h)) {
                Log::Warning("No texture target on this GPU; the camera drawing into \"" +
                             cam->targetTexture + "\" stays dark");
                t.failed = true;
                continue;
            }
            t.width = w;
            t.height = h;
        }
        target_ = t.fbo;
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        // The window is not this camera's to clear.
        const bool cleared = windowCleared_;
        windowCleared_ = true;
        offscreen_ = true;
        DrawCamera(*cam, w, h, stats);
        offscreen_ = false;
        windowCleared_ = cleared;
        target_ = output_;
        glBindFramebuffer(GL_FRAMEBUFFER, output_);
        t.drawn = frame_;
    }
}

bool SceneRenderer::AttachTarget(GLuint& fbo, GLuint& depth, GLuint colour, int width, int height) {
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!depth) glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void SceneRenderer::DeleteTargets() {
    for (auto& [name, t] : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
}

}  // namespace engine
