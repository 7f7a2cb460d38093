// BalanceChart: the balance simulator's picture of a mode's difficulty curve —
// the coins a minute of riding pays and the share of runs that complete, level
// by level from 1 to 10 — drawn by a small plotting path of our own (filled
// rectangles, lines and text from the game's font) into a picture written as a
// PNG. BalanceSimulator writes one per mode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/BalanceReport.h"

namespace app {

class BalanceChart {
public:
    BalanceChart(int width, int height);

    /// Draws the report's levels; `font` is a TrueType file (no text without one).
    void Draw(const BalanceReport& report, const std::filesystem::path& font);
    /// Writes the picture as a PNG (whole or not at all); false with the reason in `error`.
    bool Write(const std::filesystem::path& file, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    /// RGBA, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    struct Rgb {
        uint8_t r, g, b;
    };
    void Fill(int x0, int y0, int x1, int y1, Rgb c);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgb c);
    void Disc(float x, float y, float radius, Rgb c);
    /// Text with its left end at x and its baseline at y (`centre`: centred on x).
    void Text(std::string_view text, float x, float y, float size, Rgb c, bool centre = false);
    void Blend(int x, int y, Rgb c, float alpha);

    int width_, height_;
    std::vector<uint8_t> pixels_;
    std::vector<unsigned char> font_;
};

}  // namespace app
