#include "engine/app/Screenshot.h"

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/opengl/Renderer.h"

// stb comes in as a system header (see CMakeLists.txt): its own warnings stay out of ours.
#define STBIW_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                          int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("No frame to write to " + file.string());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Cannot write the screenshot " + file.string());
        return false;
    }
    Log::Info("Screenshot written to " + file.string());
    return true;
}

bool Screenshot::Capture(const std::filesystem::path& file) {
    Renderer* r = Renderer::Current();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!r || !r->ReadPixels(rgba, w, h)) {
        Log::Error("No frame to write to " + file.string());
        return false;
    }
    return WritePng(file, rgba, w, h);
}

std::filesystem::path Screenshot::NameIn(const std::filesystem::path& directory) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path p = directory / ("screenshot-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(p) && n < 1000; ++n) {
        p = directory / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return p;
}

}  // namespace engine
