#include "engine/render/opengl/GlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSize = 64;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A cheap repeatable hash for the asphalt grain.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Fills `px` with the named pattern; false for a name it does not know.
bool Make(std::string_view name, std::vector<uint8_t>& px, bool& repeat) {
    px.assign(kSize * kSize * 4, 255);
    repeat = true;
    const auto put = [&](int x, int y, float l, float a) {
        uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
        p[0] = p[1] = p[2] = Byte(l);
        p[3] = Byte(a);
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize,
                        v = (static_cast<float>(y) + 0.5f) / kSize;
            if (name.empty()) {
                put(x, y, 1.0f, 1.0f);
            } else if (name == "checker") {
                put(x, y, ((x / 8 + y / 8) % 2) ? 1.0f : 0.55f, 1.0f);
            } else if (name == "asphalt") {
                put(x, y, 0.82f + 0.18f * Hash(x, y), 1.0f);
            } else if (name == "stripes") {
                put(x, y, (x / 8) % 2 ? 1.0f : 0.0f, 1.0f);
            } else if (name == "radial") {
                // A soft spot, brightest in the middle and gone at the rim.
                repeat = false;
                const float d = std::min(1.0f, 2.0f * std::hypot(u - 0.5f, v - 0.5f));
                const float f = (1.0f - d) * (1.0f - d);
                put(x, y, 1.0f, f);
            } else if (name == "disc") {
                // A filled circle with a soft one-texel rim: round buttons and dials.
                repeat = false;
                const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
                put(x, y, 1.0f, std::clamp((1.0f - d) * kSize * 0.5f, 0.0f, 1.0f));
            } else if (name == "arrow") {
                // An arrow pointing down on screen (a shaft and a head; the UI shows
                // the texture's first row at the bottom), its edges smoothed by the
                // share of 4 x 4 samples inside: tutorial pointers.
                repeat = false;
                const auto inside = [](float a, float b) {
                    const float across = std::abs(a - 0.5f);
                    if (b > 0.5f) return across < 0.13f && b < 0.94f;
                    return across < (b - 0.06f) * 0.9f;
                };
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        hits += inside((static_cast<float>(x) + (sx + 0.5f) / 4.0f) / kSize,
                                       (static_cast<float>(y) + (sy + 0.5f) / 4.0f) / kSize)
                                    ? 1
                                    : 0;
                    }
                }
                put(x, y, 1.0f, static_cast<float>(hits) / 16.0f);
            } else if (name == "rounded") {
                // A rounded square for panels, drawn nine-sliced by the UI.
                repeat = false;
                const float r = 0.5f;
                const float dx = std::max(std::abs(u - 0.5f) - (0.5f - r), 0.0f);
                const float dy = std::max(std::abs(v - 0.5f) - (0.5f - r), 0.0f);
                const float d = std::hypot(dx, dy) / r;
                put(x, y, 1.0f, std::clamp((1.0f - d) * kSize * r * 0.5f, 0.0f, 1.0f));
            } else {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [name, tex] : textures_)
        glDeleteTextures(1, &tex);
    for (auto& [name, target] : targets_)
        glDeleteTextures(1, &target.texture);
}

GLuint GlTextureCache::RenderTarget(std::string_view name, int width, int height) {
    auto it = targets_.find(name);
    if (it == targets_.end()) it = targets_.emplace(std::string(name), Target{}).first;
    Target& t = it->second;
    if (t.texture && t.width == width && t.height == height) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Four bytes a texel: a software GPU draws into and reads from those in whole words.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = width;
    t.height = height;
    return t.texture;
}

namespace {

// Uploads `pixels` (`channels` bytes a texel) and, when asked, its mip chain, each
// level the average of 2 x 2 texels of the one above. The chain is made here rather
// than by glGenerateMipmap: a software GPU makes it with a blit whose shaders it
// compiles on first use, a good tenth of a second at start-up.
GLuint UploadLevels(int width, int height, const uint8_t* pixels, int channels, GLenum format,
                    GLenum internalFormat, bool repeat, bool mipmaps) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    int level = 0;
    std::vector<uint8_t> above, below;
    const uint8_t* from = pixels;
    for (int w = width, h = height; mipmaps && (w > 1 || h > 1);) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        below.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * channels);
        for (int y = 0; y < nh; ++y) {
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                for (int c = 0; c < channels; ++c) {
                    const auto at = [&](int px, int py) {
                        return static_cast<int>(
                            from[(static_cast<size_t>(py) * w + px) * channels + c]);
                    };
                    const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    below[(static_cast<size_t>(y) * nw + x) * channels + c] =
                        static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, ++level, static_cast<GLint>(internalFormat), nw, nh, 0, format,
                     GL_UNSIGNED_BYTE, below.data());
        above.swap(below);
        from = above.data();
        w = nw;
        h = nh;
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    // Nearest mip level: trilinear filtering costs a software rasteriser twice as much.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    return tex;
}

}  // namespace

GLuint GlTextureCache::Upload(int width, int height, const uint8_t* rgba, bool repeat,
                              bool mipmaps) {
    return UploadLevels(width, height, rgba, 4, GL_RGBA, GL_RGBA8, repeat, mipmaps);
}

GLuint GlTextureCache::UploadCoverage(int width, int height, const uint8_t* coverage,
                                      bool mipmaps) {
    const GLuint tex = UploadLevels(width, height, coverage, 1, GL_RED, GL_R8, false, mipmaps);
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    return tex;
}

GLuint GlTextureCache::Get(std::string_view name) {
    if (auto it = targets_.find(name); it != targets_.end()) return it->second.texture;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::vector<uint8_t> px;
    bool repeat = true;
    if (!Make(name, px, repeat)) {
        Log::Warning("Unknown texture \"" + std::string(name) + "\"; drawing it white");
        const GLuint white = Get("");
        textures_.emplace(std::string(name), white);
        return white;
    }
    const GLuint tex = Upload(kSize, kSize, px.data(), repeat, true);
    textures_.emplace(std::string(name), tex);
    return tex;
}

}  // namespace engine
