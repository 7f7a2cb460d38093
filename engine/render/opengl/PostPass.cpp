// The filter over the finished picture: at quality levels with anti-aliasing, or
// while the camera's picture streaks towards its edges, the window's camera draws
// into a texture of the window's size, and this pass draws it to the window through
// the edge-smoothing filter (and the streaks).
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/opengl/GlTextureCache.h"
#include "engine/render/opengl/SceneRenderer.h"
#include "engine/render/opengl/SceneShaders.h"

namespace engine {

bool SceneRenderer::BuildPost() {
    if (!post_.shader.Build("post", scene_shaders::kPostVertex, scene_shaders::kPostFragment)) {
        post_.failed = true;
        return false;
    }
    post_.shader.Use();
    glUniform1i(post_.shader.Uniform("u_tex"), 0);
    glGenVertexArrays(1, &post_.vao);
    return true;
}

GlShader* SceneRenderer::BlurPost() {
    // Built the first time a camera streaks: it is an option, off by default.
    if (!post_.blurBuilt) {
        post_.blurBuilt = true;
        const std::string defines = "#define EDGE_BLUR 1\n";
        if (post_.blurShader.Build("post.blur", scene_shaders::kPostVertex,
                                   defines + scene_shaders::kPostFragment)) {
            post_.blurShader.Use();
            glUniform1i(post_.blurShader.Uniform("u_tex"), 0);
            post_.blurAmount = post_.blurShader.Uniform("u_blur");
        } else {
            post_.blurFailed = true;
        }
    }
    return post_.blurFailed ? nullptr : &post_.blurShader;
}

bool SceneRenderer::BeginPost(const Camera& cam, int width, int height) {
    if (post_.failed) return false;
    if (!QualitySettings::antiAliased() && (cam.edgeBlur <= 0.0f || !BlurPost())) return false;
    // Only a camera over the whole window: the filter reads beyond a rect's edges.
    if (cam.rect.x > 0.0f || cam.rect.y > 0.0f || cam.rect.width < 1.0f || cam.rect.height < 1.0f)
        return false;
    if (post_.width != width || post_.height != height) {
        const GLuint texture = textures_->RenderTarget("__post", width, height);
        const bool complete = AttachTarget(post_.fbo, post_.depth, texture, width, height);
        if (!complete) {
            Log::Warning("No picture texture on this GPU; drawing without anti-aliasing");
            post_.failed = true;
            return false;
        }
        post_.texture = texture;
        post_.width = width;
        post_.height = height;
    }
    target_ = post_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    return true;
}

void SceneRenderer::EndPost(int width, int height, float edgeBlur, FrameStats& stats) {
    target_ = output_;
    glBindFramebuffer(GL_FRAMEBUFFER, output_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlShader* blur = edgeBlur > 0.0f ? BlurPost() : nullptr;
    if (blur) {
        blur->Use();
        glUniform1f(post_.blurAmount, std::min(edgeBlur, 1.0f));
    } else {
        post_.shader.Use();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, post_.texture);
    glBindVertexArray(post_.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // Later cameras and the UI draw over the filtered picture with a fresh depth.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    windowCleared_ = true;
}

void SceneRenderer::DeletePost() {
    if (post_.fbo) glDeleteFramebuffers(1, &post_.fbo);
    if (post_.depth) glDeleteRenderbuffers(1, &post_.depth);
    if (post_.vao) glDeleteVertexArrays(1, &post_.vao);
}

}  // namespace engine
