// GlTextureCache: the textures the renderer makes in code, by name ("" is
// plain white; "checker", "asphalt", "radial", "stripes", "rounded", "arrow"), built on
// first use and kept until the renderer goes, and the textures cameras draw into
// (a mirror's rear view), by the camera's target name. The scene and UI
// renderers use it.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The texture of that name; unknown names give white (and log once).
    GLuint Get(std::string_view name);
    GLuint white() { return Get(""); }

    /// The texture a camera draws into under that name, made or resized to the given
    /// size (RGB8, filtered, clamped); materials get it by the same name from Get.
    GLuint RenderTarget(std::string_view name, int width, int height);

    /// An RGBA8 texture from pixels, owned by the caller (glDeleteTextures).
    static GLuint Upload(int width, int height, const uint8_t* rgba, bool repeat, bool mipmaps);
    /// A texture that reads as white with `coverage` (one byte a texel) as its alpha, a
    /// quarter of the RGBA texture's memory (glyphs); owned by the caller.
    static GLuint UploadCoverage(int width, int height, const uint8_t* coverage, bool mipmaps);

private:
    std::map<std::string, GLuint, std::less<>> textures_;
    struct Target {
        GLuint texture = 0;
        int width = 0, height = 0;
    };
    std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace engine
