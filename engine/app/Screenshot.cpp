/*
 * Encodes RGBA pixels as a PNG in memory, then puts it on disk through a temporary file and a
 * rename. Capture gets the pixels from the current renderer and hands them to WritePng; NameIn
 * only picks a path for a caller that has none. The functions share no state, and a failed capture
 * or write is logged and returned as false.
 */
#include "engine/app/Screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/opengl/Renderer.h"

// stb comes in as a system header (see CMakeLists.txt): its own warnings stay out of ours.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool Screenshot::WritePng(const std::filesystem::path& file, const std::vector<uint8_t>& rgba,
                          int width, int height) {
    // The casts make the product a size_t before it can overflow an int. A 1280x720 frame needs
    // 3686400 bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("No frame to write to " + file.string());
        return false;
    }
    std::vector<uint8_t> png;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches `png` through
    // `out`.
    const auto append = [](void* out, void* data, int size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(out)->insert(
            static_cast<std::vector<uint8_t>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Cannot encode the screenshot " + file.string());
        return false;
    }
    // Written under a name of its own beside the picture, then renamed over it: a
    // full disk or a failed write never leaves a picture cut short. The folder
    // must exist; none is made.
    const std::filesystem::path part = file.string() + ".part-" + std::to_string(getpid());
    // The "x" makes the open fail when the part file already exists, and that branch leaves the
    // existing file alone.
    FILE* out = std::fopen(part.c_str(), "wbx");
    std::string problem;
    if (!out) {
        problem = std::strerror(errno);
    } else {
        // The order matters: fflush hands stdio's buffer to the system, and only then can fsync
        // push all of it to the disk, before the rename.
        const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() &&
                             std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        if (!written) problem = std::strerror(errno);
        // The file is closed even after a failed write, but the first error is the one reported.
        if (std::fclose(out) != 0 && problem.empty()) problem = std::strerror(errno);
        std::error_code ec;
        if (problem.empty()) {
            std::filesystem::rename(part, file, ec);
            if (ec) problem = ec.message();
        }
        if (!problem.empty()) std::filesystem::remove(part, ec);
    }
    if (!problem.empty()) {
        Log::Error("Cannot write the screenshot " + file.string() + ": " + problem);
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
    // A second picture in the same second gets "-2", the next "-3"; the search ends at "-999".
    for (int n = 2; std::filesystem::exists(p) && n < 1000; ++n) {
        p = directory / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return p;
}

}  // namespace engine
