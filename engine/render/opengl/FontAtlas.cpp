#include "engine/render/opengl/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/opengl/GlTextureCache.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STBTT_STATIC
#define STBRP_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open the font " + file.string());
        return false;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Not a TrueType font: " + file.string());
        return false;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        Log::Error("Cannot bake the font " + file.string());
        return false;
    }
    stbtt_PackSetOversampling(&pack, 2, 2);
    const int ok =
        stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("Some glyphs of " + file.string() + " did not fit the atlas");

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * scale;
    descent_ = static_cast<float>(-desc) * scale;

    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        g.uv0 = {static_cast<float>(p.x0) / kAtlasSize, static_cast<float>(p.y0) / kAtlasSize};
        g.uv1 = {static_cast<float>(p.x1) / kAtlasSize, static_cast<float>(p.y1) / kAtlasSize};
        g.offset0 = {p.xoff, p.yoff};
        g.offset1 = {p.xoff2, p.yoff2};
        g.advance = p.xadvance;
        g.present = stbtt_FindGlyphIndex(&info, kFirst + i) != 0 || i == 0;
    }

    // White glyphs whose alpha is the coverage, so text tints like any sprite.
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = GlTextureCache::UploadCoverage(kAtlasSize, kAtlasSize, coverage.data(), true);
    return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(uint32_t cp) const {
    if (cp >= static_cast<uint32_t>(kFirst) && cp < static_cast<uint32_t>(kFirst + kCount)) {
        const Glyph& g = glyphs_[cp - kFirst];
        if (g.present) return g;
    }
    return glyphs_['?' - kFirst];
}

uint32_t FontAtlas::NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace engine
