/*
 * Lets a frame be drawn at one size and shown at another. Begin binds an off-screen framebuffer,
 * the caller draws, and End stretches the colour onto the window's framebuffer. The buffers are
 * kept between frames and rebuilt when the requested size changes.
 */
#include "engine/render/opengl/SceneTarget.h"

#include "engine/core/Log.h"

namespace engine {

SceneTarget::~SceneTarget() {
    Release();
}

// Needs the GL context current, also when the destructor calls it. Zeroing the size makes the next
// Begin allocate again.
void SceneTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool SceneTarget::Begin(int width, int height) {
    if (failed_ || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("No off-screen picture on this GPU: the render scale stays at 1");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            // Release leaves this flag set, so later calls return false at once instead of
            // retrying and warning every frame.
            failed_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void SceneTarget::End(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor box would clip the blit; the test stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
