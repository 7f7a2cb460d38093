/*
 * Decodes PNG files into RGBA bytes and measures boxes of pixels in them. A failed load leaves a 0
 * x 0 picture, on which both measures return zero.
 */
#include "tests/support/Picture.h"

#include <algorithm>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine::testing {

Picture Picture::LoadPng(const std::filesystem::path& file) {
    Picture img;
    int channels = 0;
    // Asking for 4 channels makes stb add alpha where the file has none, matching the stride used
    // by at().
    stbi_uc* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 4);
    if (data) {
        img.px.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
        stbi_image_free(data);
    } else {
        img.width = img.height = 0;
    }
    return img;
}

Vector3 Picture::Mean(float x0, float y0, float x1, float y1) const {
    Vector3 sum(0.0f);
    int n = 0;
    // Edges truncate and the far one is excluded: at width 10, 0.25 to 0.5 covers columns 2 to 4.
    // Nothing is clamped here, unlike Bright, so fractions must stay within 0 to 1.
    for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
        for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
            const uint8_t* p = at(x, y);
            sum += Vector3(p[0], p[1], p[2]);
            ++n;
        }
    }
    return n ? sum / static_cast<float>(n) : sum;
}

int Picture::Bright(int x0, int y0, int x1, int y1, int level) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            const uint8_t* p = at(x, y);
            n += p[0] > level && p[1] > level && p[2] > level;
        }
    }
    return n;
}

}  // namespace engine::testing
