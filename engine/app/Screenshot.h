// Screenshot: writes the last drawn frame as a PNG (stb_image_write). The
// windowed loop uses it for `--screenshot FILE` and for F12, which saves into
// the data dir under a name made from the time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class Screenshot {
public:
    /// RGBA pixels, top row first. Logs and returns false when the file cannot be
    /// written whole; then no file of that name is made or changed.
    static bool WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                         int width, int height);
    /// Reads the current renderer's frame and writes it.
    static bool Capture(const std::filesystem::path& file);
    /// "screenshot-20260101-120000.png" in `directory` (a number is added if it exists).
    static std::filesystem::path NameIn(const std::filesystem::path& directory);
};

}  // namespace engine
