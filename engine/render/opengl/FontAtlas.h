// FontAtlas: one TrueType font baked with stb_truetype into a glyph texture
// (printable ASCII and Latin-1), with the metrics the UI renderer needs to lay
// out and draw text at any size. The UI renderer keeps one per font file.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/MathTypes.h"

namespace engine {

class FontAtlas {
public:
    struct Glyph {
        Vector2 uv0{0.0f}, uv1{0.0f};
        /// Offsets of the glyph's box from the pen, in baked pixels (y down from the baseline).
        Vector2 offset0{0.0f}, offset1{0.0f};
        float advance = 0.0f;
        bool present = false;
    };

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads and bakes the font file; logs and returns false when it cannot.
    bool Load(const std::filesystem::path& file);
    /// Empty when the file is a TrueType font that Load would take, else what is wrong
    /// with it. Needs no OpenGL context, so a program can check before it opens a window.
    static std::string Problem(const std::filesystem::path& file);

    GLuint texture() const { return texture_; }
    /// The pixel size the glyphs were baked at; scale metrics by size / bakedSize().
    float bakedSize() const { return kBakeSize; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    /// The glyph of a code point; characters outside the atlas read as '?'.
    const Glyph& glyph(uint32_t codePoint) const;

    /// Decodes one UTF-8 code point at `i` and moves `i` past it; a broken
    /// sequence reads as U+FFFD.
    static uint32_t NextCodePoint(std::string_view text, size_t& i);

private:
    static constexpr float kBakeSize = 48.0f;
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224;  // 32..255
    /// Code points beyond Latin-1 that the game's texts use: the minus sign of the
    /// ghost's gap ("-35 m" with a true minus).
    static constexpr std::array<int, 1> kExtra = {0x2212};
    static constexpr int kAtlasSize = 1024;
    /// Empty texels round each glyph. Small text samples the atlas's smaller mip
    /// levels, where one texel averages 2^n of the first: with too little space
    /// the neighbour's edge showed as a thin bar beside a glyph (a 23-pixel
    /// "PRIVACY POLICY" reads level 2). 16 keeps levels 0 to 3 clean (text down
    /// to about 12 pixels) and the 224 glyphs still fit, about 920 rows of 1024.
    static constexpr int kPadding = 16;

    GLuint texture_ = 0;
    float ascent_ = 0.0f, descent_ = 0.0f;
    std::array<Glyph, kCount> glyphs_{};
    std::array<Glyph, kExtra.size()> extra_{};
};

}  // namespace engine
