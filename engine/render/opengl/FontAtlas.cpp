/*
 * Bakes a TrueType file into a single-channel coverage texture and serves the glyph boxes and
 * metrics that go with it. Problem and Load both read through ReadFont, so they accept and refuse
 * the same files. Load packs the glyphs into a bitmap in memory, turns stb's records into Glyph
 * entries and uploads the bitmap last, which needs a GL context. To draw, a caller steps through
 * its text with NextCodePoint and passes each result to glyph.
 */
#include "engine/render/opengl/FontAtlas.h"

#include <cstdint>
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
namespace {

// TrueType numbers are big-endian: bytes 00 01 00 00 read as 0x00010000. Nothing is checked here,
// so the caller must know that at + 3 lies inside the data.
uint32_t Big32(const std::vector<unsigned char>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
           uint32_t{d[at + 3]};
}

/// stb_truetype trusts the file's table directory: a file that is not a font, or is
/// cut short, would make it read past the end. This checks that the directory and
/// every table it lists lie inside the file, and that the tables stb needs are there.
bool PlausibleFont(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    const uint32_t tag = Big32(d, 0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */) return false;
    const size_t tables = (size_t{d[4]} << 8) | d[5];
    // A 12-byte header is followed by 16 bytes per table, so 10 tables need 172 bytes. Passing
    // this test is what keeps the reads of directory entries below in range.
    if (tables == 0 || 12 + 16 * tables > d.size()) return false;
    int needed = 0;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        // The sum is taken in 64 bits because it could wrap in 32: offset 0xFFFFFFF0 with length
        // 0x20 would come to 0x10 and seem to fit.
        const uint64_t offset = Big32(d, entry + 8), length = Big32(d, entry + 12);
        if (offset + length > d.size()) return false;
        const std::string name(reinterpret_cast<const char*>(&d[entry]), 4);
        for (const char* required : {"cmap", "head", "hhea", "hmtx", "loca", "glyf"})
            if (name == required) ++needed;
    }
    return needed == 6;
}

/// The file's bytes and its face; the text says what is wrong when it cannot be read.
std::string ReadFont(const std::filesystem::path& file, std::vector<unsigned char>& data,
                     stbtt_fontinfo& info) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open the font " + file.string();
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The order matters: stbtt_InitFont follows the table offsets without knowing the file's size,
    // so the check must run first. Afterwards info points into data, which must stay alive and
    // unmoved for as long as info is used.
    if (!PlausibleFont(data) || !stbtt_InitFont(&info, data.data(), 0))
        return "not a TrueType font: " + file.string();
    return {};
}

}  // namespace

std::string FontAtlas::Problem(const std::filesystem::path& file) {
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
    return ReadFont(file, data, info);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Load(const std::filesystem::path& file) {
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
    if (std::string problem = ReadFont(file, data, info); !problem.empty()) {
        Log::Error(problem);
        return false;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kCount);
    std::array<stbtt_packedchar, kExtra.size()> packedExtra{};
    // stb takes a pointer to non-const code points, so it gets a copy of the constant list.
    std::array<int, kExtra.size()> extraPoints = kExtra;
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr)) {
        Log::Error("Cannot bake the font " + file.string());
        return false;
    }
    // Must be set before packing. Each glyph is rasterised at twice the size both ways, so its
    // texture box spans about twice as many texels as its offsets span pixels.
    stbtt_PackSetOversampling(&pack, 2, 2);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakeSize;
    ranges[0].first_unicode_codepoint_in_range = kFirst;
    ranges[0].num_chars = kCount;
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = kBakeSize;
    ranges[1].array_of_unicode_codepoints = extraPoints.data();
    ranges[1].num_chars = static_cast<int>(extraPoints.size());
    ranges[1].chardata_for_range = packedExtra.data();
    // Zero means that some glyph found no room. That is only a warning, and the load goes on with
    // what was packed.
    const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("Some glyphs of " + file.string() + " did not fit the atlas");

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * scale;
    // stb gives the descent as a negative number, and it is stored positive. With asc 1600 and
    // desc -400 the scale is 48 / 2000 = 0.024, so ascent_ is 38.4 and descent_ 9.6.
    descent_ = static_cast<float>(-desc) * scale;

    const auto place = [&](const stbtt_packedchar& p, int codePoint, Glyph& g) {
        g.uv0 = {static_cast<float>(p.x0) / kAtlasSize, static_cast<float>(p.y0) / kAtlasSize};
        g.uv1 = {static_cast<float>(p.x1) / kAtlasSize, static_cast<float>(p.y1) / kAtlasSize};
        g.offset0 = {p.xoff, p.yoff};
        g.offset1 = {p.xoff2, p.yoff2};
        g.advance = p.xadvance;
        // Index 0 is the font's missing glyph. The space counts as present regardless, so a font
        // without one does not show '?' between words.
        g.present = stbtt_FindGlyphIndex(&info, codePoint) != 0 || codePoint == kFirst;
    };
    for (int i = 0; i < kCount; ++i)
        place(packed[static_cast<size_t>(i)], kFirst + i, glyphs_[static_cast<size_t>(i)]);
    for (size_t i = 0; i < kExtra.size(); ++i)
        place(packedExtra[i], kExtra[i], extra_[i]);

    // White glyphs whose alpha is the coverage, so text tints like any sprite.
    if (texture_) glDeleteTextures(1, &texture_);
    // Frees the texture of an earlier Load first. The failure returns above come before any member
    // is changed, so a failed reload leaves the previous font usable.
    texture_ = GlTextureCache::UploadCoverage(kAtlasSize, kAtlasSize, coverage.data(), true);
    return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(uint32_t cp) const {
    if (cp >= static_cast<uint32_t>(kFirst) && cp < static_cast<uint32_t>(kFirst + kCount)) {
        // Code point 65 is entry 65 - 32 = 33. One the font lacks falls through to the extra list
        // and then to '?'.
        const Glyph& g = glyphs_[cp - kFirst];
        if (g.present) return g;
    }
    for (size_t i = 0; i < kExtra.size(); ++i)
        if (cp == static_cast<uint32_t>(kExtra[i]) && extra_[i].present) return extra_[i];
    return glyphs_['?' - kFirst];
}

uint32_t FontAtlas::NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    // Needs i < s.size(). At least one byte is consumed whatever it holds, so a loop over broken
    // text still ends.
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
    // Each continuation byte adds six bits. For E2 88 92 the lead leaves 2, then (2 << 6) | 0x08 =
    // 0x88, then (0x88 << 6) | 0x12 = 0x2212, the minus sign.
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so the next call starts with it and a
        // valid character there is kept.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace engine
