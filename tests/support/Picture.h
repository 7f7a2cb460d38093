// Picture: an RGBA picture (a frame read back from the renderer or a PNG file)
// and the measures the windowed tests judge a drawn frame by: the mean colour
// of a box and the count of bright pixels in one. The engine's windowed tests
// and the gameplay scene's looks test use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine::testing {

class Picture {
public:
    /// An empty picture (0 x 0) when the file is missing or not a PNG.
    static Picture LoadPng(const std::filesystem::path& file);

    int width = 0, height = 0;
    std::vector<uint8_t> px;  // RGBA, top row first

    const uint8_t* at(int x, int y) const { return &px[static_cast<size_t>((y * width + x) * 4)]; }
    /// Mean colour of a box given in fractions of the picture (y from the top).
    Vector3 Mean(float x0, float y0, float x1, float y1) const;
    /// Pixels in a box (pixels, y from the top) brighter than `level` in every channel.
    int Bright(int x0, int y0, int x1, int y1, int level) const;
};

}  // namespace engine::testing
