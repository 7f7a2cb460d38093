/*
 * Paints two stacked plots into an in-memory RGBA picture and encodes it as a PNG. Draw takes the
 * per-level figures from the report, lays the picture out in fractions of its size and paints back
 * to front: grid and scale labels, then bars or curve, then level numbers and axes. Shapes and
 * glyphs alike end in Blend, which clips and mixes a single pixel, so callers may run past the
 * edges. The background turns white only on construction, so Draw expects a new chart, and Write
 * comes after it.
 */
#include "app/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/AtomicFile.h"
#include "game/content/LevelTable.h"
#include "game/state/PersonalBests.h"

namespace app {
namespace {

// A scale's top and step: 4 to 5 steps of 1, 2 or 5 times a power of ten.
void NiceScale(double top, double& niceTop, double& step) {
    // With nothing earned the scale still needs a height: 1 gives a step of 0.5 and keeps log10
    // and the caller's division by the top away from zero. The negated test catches NaN as well.
    if (!(top > 0.0)) top = 1.0;
    const double raw = top / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    step = power;
    // Picks the smallest round step that is not below a quarter of the top, so the scale has at
    // most four steps. For a top of 37, raw is 9.25 and power 1, which gives a step of 10 and a
    // scale up to 40.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= raw) break;
    }
    niceTop = std::ceil(top / step) * step;
}

// A scale label: no decimals for whole numbers or from 100 up, otherwise one, so 40 gives "40" and
// 2.5 gives "2.5".
std::string Number(double v) {
    char buf[32];
    if (v >= 100.0 || v == std::floor(v)) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", v);
    }
    return buf;
}

}  // namespace

BalanceChart::BalanceChart(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

void BalanceChart::Blend(int x, int y, Rgb c, float alpha) {
    // Line and Disc pass a coverage of zero or less for pixels beyond their shape, and those must
    // leave the picture as it was.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0.0f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float a = std::min(alpha, 1.0f);
    // Moves each channel towards the colour by the covered share: 255 towards 40 at 0.5 gives
    // 147.5, rounded to 148. Drawing order therefore matters, as later shapes mix with what lies
    // below.
    p[0] = static_cast<uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
    p[1] = static_cast<uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
    p[2] = static_cast<uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
    p[3] = 255;
}

// The left and top edges are inside, the right and bottom ones outside, so equal edges paint
// nothing. Clamping the loops saves walking over pixels that Blend would drop.
void BalanceChart::Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x)
            Blend(x, y, c, 1.0f);
}

void BalanceChart::Line(float x0, float y0, float x1, float y1, float thickness, Rgb c) {
    // Each pixel near the segment is covered by how far it lies from it.
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - thickness));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + thickness));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - thickness));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + thickness));
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The place of the nearest point on the segment, clamped to its two ends, which makes
            // the ends round. A segment without length would divide by zero, so it is treated as a
            // dot at its start.
            const float t = len2 > 0.0f
                                ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f)
                                : 0.0f;
            const float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            // Coverage falls from 1 to 0 over one pixel at the edge, which smooths it. At
            // thickness 3 a pixel centre up to 1 away is fully painted and one 2 away not at all.
            Blend(x, y, c, thickness * 0.5f + 0.5f - d);
        }
    }
}

void BalanceChart::Disc(float cx, float cy, float radius, Rgb c) {
    // The box reaches one pixel beyond the radius because the soft edge does too: with radius 5
    // the coverage ends at a distance of 5.5.
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x)
            Blend(x, y, c,
                  radius + 0.5f -
                      std::hypot(static_cast<float>(x) + 0.5f - cx,
                                 static_cast<float>(y) + 0.5f - cy));
}

void BalanceChart::Text(std::string_view text, float x, float y, float size, Rgb c, bool centre) {
    // Without a usable font the text is left out and the rest of the chart is still drawn.
    if (font_.empty()) return;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font_.data(), stbtt_GetFontOffsetForIndex(font_.data(), 0))) return;
    const float scale = stbtt_ScaleForPixelHeight(&info, size);
    // Centring needs the whole width before the first glyph is placed, so the advances are summed
    // in a pass of their own.
    if (centre) {
        float w = 0.0f;
        for (char ch : text) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<unsigned char>(ch), &advance, &bearing);
            w += static_cast<float>(advance) * scale;
        }
        x -= w * 0.5f;
    }
    for (char ch : text) {
        // Each byte is one code point, so a multi-byte UTF-8 character would not come out as one
        // glyph. The cast keeps bytes above 127 from turning negative.
        const int cp = static_cast<unsigned char>(ch);
        int w = 0, h = 0, ox = 0, oy = 0;
        // A horizontal scale of 0 makes stb_truetype use the vertical one. The offsets ox and oy
        // run from the pen on the baseline to the bitmap's top left corner, so oy is usually
        // negative.
        unsigned char* glyph = stbtt_GetCodepointBitmap(&info, 0, scale, cp, &w, &h, &ox, &oy);
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx)
                Blend(static_cast<int>(x) + ox + gx, static_cast<int>(y) + oy + gy, c,
                      glyph[gy * w + gx] / 255.0f);
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
        x += static_cast<float>(advance) * scale;
    }
}

void BalanceChart::Draw(const BalanceReport& report, const std::filesystem::path& font) {
    // Emptied first, so that a font which cannot be opened leaves no text instead of the one from
    // an earlier call.
    font_.clear();
    if (std::ifstream in(font, std::ios::binary); in) {
        font_.assign(std::istreambuf_iterator<char>(in), {});
    }
    const Rgb ink{40, 44, 52}, grid{222, 226, 232}, bars{52, 132, 220}, line{226, 94, 40};
    const std::vector<BalanceReport::Level> levels = report.Levels();

    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float left = 0.11f * w, right = w - 0.04f * w;
    const float top = 0.14f * h, bottom = h - 0.1f * h, gap = 0.15f * h;
    // Both plots share the height left between the margins and the gap. For a picture 100 high
    // that is (90 - 14 - 15) / 2 = 30.5 each.
    const float plotH = (bottom - top - gap) * 0.5f;
    const float slot = (right - left) / static_cast<float>(game::LevelTable::kLevels);
    const float text = std::max(12.0f, h * 0.032f);

    // The bike and the skill in the title, so that charts of a weaker and a stronger
    // rider are told apart.
    char title[192];
    std::snprintf(title, sizeof title,
                  "%s, bike %d, skill %.2f: coins a minute and runs completed, %d run%s a level",
                  game::PersonalBests::ModeName(report.mode), report.bike,
                  static_cast<double>(report.skill), report.runsPerLevel,
                  report.runsPerLevel == 1 ? "" : "s");
    Text(title, w * 0.5f, top * 0.55f, text * 1.2f, ink, /*centre=*/true);

    // Coins a minute: bars.
    double topCoins = 0.0;
    for (const auto& l : levels)
        topCoins = std::max(topCoins, l.coinsPerMinute);
    double niceTop = 1.0, step = 1.0;
    NiceScale(topCoins, niceTop, step);
    const float aTop = top, aBottom = top + plotH;
    // The half step of slack keeps the top grid line when repeated addition lands v slightly above
    // niceTop.
    for (double v = 0.0; v <= niceTop + step * 0.5; v += step) {
        const float y = aBottom - static_cast<float>(v / niceTop) * plotH;
        Line(left, y, right, y, 1.0f, grid);
        Text(Number(v), left - 0.07f * w, y + text * 0.35f, text, ink);
    }
    Text("coins/min", left, aTop - text * 0.5f, text, ink);
    for (const auto& l : levels) {
        // Levels count from 1, so the middle of level 1's slot is half a slot from the left edge.
        const float cx = left + slot * (static_cast<float>(l.level) - 0.5f);
        const float y = aBottom - static_cast<float>(l.coinsPerMinute / niceTop) * plotH;
        Fill(static_cast<int>(cx - slot * 0.3f), static_cast<int>(y),
             static_cast<int>(cx + slot * 0.3f), static_cast<int>(aBottom), bars);
    }

    // Runs completed: a line from level to level over 0 to 100%.
    const float bTop = aBottom + gap, bBottom = bTop + plotH;
    for (int pct = 0; pct <= 100; pct += 25) {
        const float y = bBottom - static_cast<float>(pct) / 100.0f * plotH;
        Line(left, y, right, y, 1.0f, grid);
        Text(std::to_string(pct) + "%", left - 0.07f * w, y + text * 0.35f, text, ink);
    }
    Text("completed", left, bTop - text * 0.5f, text, ink);
    float lastX = 0.0f, lastY = 0.0f;
    bool have = false;
    for (const auto& l : levels) {
        const float x = left + slot * (static_cast<float>(l.level) - 0.5f);
        const float y = bBottom - static_cast<float>(l.completionRate) * plotH;
        // Levels without runs are not in the list, so the line goes straight from one level that
        // has figures to the next.
        if (have) Line(lastX, lastY, x, y, 3.0f, line);
        lastX = x;
        lastY = y;
        have = true;
    }
    // A second pass, so that the dots lie on top of the finished line.
    for (const auto& l : levels) {
        const float x = left + slot * (static_cast<float>(l.level) - 0.5f);
        Disc(x, bBottom - static_cast<float>(l.completionRate) * plotH, 5.0f, line);
    }

    // The levels along both, and the axes.
    for (int level = 1; level <= game::LevelTable::kLevels; ++level) {
        const float x = left + slot * (static_cast<float>(level) - 0.5f);
        Text(std::to_string(level), x, aBottom + text * 1.2f, text, ink, true);
        Text(std::to_string(level), x, bBottom + text * 1.2f, text, ink, true);
    }
    Text("level", w * 0.5f, bBottom + text * 2.6f, text, ink, true);
    // The axes come last because the bars and grid lines touch them and would otherwise cover part
    // of them.
    for (float y0 : {aTop, bTop}) {
        Line(left, y0, left, y0 + plotH, 1.5f, ink);
        Line(left, y0 + plotH, right, y0 + plotH, 1.5f, ink);
    }
}

bool BalanceChart::Write(const std::filesystem::path& file, std::string& error) const {
    // The PNG is collected in memory first, so a failed encoding never touches the target file.
    std::vector<uint8_t> png;
    const int ok = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, width_, height_, 4, pixels_.data(), width_ * 4);
    if (!ok) {
        error = "cannot encode the chart";
        return false;
    }
    if (!engine::AtomicFile::Write(
            file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace app
