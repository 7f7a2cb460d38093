/*
 * Turns recipe text into registered clips along two paths that share the reading and parsing. Load
 * and LoadText run the whole synthesis before returning, and fill the library only once no clip
 * has proved silent. Register adds the clips while they are unfilled and hands the synthesis to
 * the caller, who must start it and keep it alive until it ends, since destroying it stops the
 * work.
 */
#include "game/sound/SoundBank.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "game/sound/ClipRecipeReader.h"

namespace game {

namespace {

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
    // Binary mode passes the bytes on as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// The clip set read from `json`, its clips made unfilled; an error text instead.
std::variant<std::unique_ptr<ClipSynthesis>, std::string> Prepare(std::string_view json,
                                                                  std::string_view fileName) {
    auto read = ClipRecipeReader::Read(json, fileName);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    return std::make_unique<ClipSynthesis>(std::get<ClipSet>(std::move(read)));
}

}  // namespace

std::variant<int, std::string> SoundBank::Load(const std::filesystem::path& file,
                                               engine::AudioClipLibrary& library) {
    std::string text, error;
    if (!ReadText(file, text, error)) return error;
    return LoadText(text, file.string(), library);
}

std::variant<int, std::string> SoundBank::LoadText(std::string_view json, std::string_view fileName,
                                                   engine::AudioClipLibrary& library) {
    auto prepared = Prepare(json, fileName);
    if (auto* error = std::get_if<std::string>(&prepared)) return std::move(*error);
    ClipSynthesis& synthesis = *std::get<std::unique_ptr<ClipSynthesis>>(prepared);
    // hardware_concurrency may return 0 when the count is unknown; the max keeps one worker.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Run counts the calling thread as a worker, so 8 cores start at most 7 threads. Returning
    // here, ahead of the Add loop, is what leaves the library untouched on failure.
    if (const int silent = synthesis.Run(cores); silent >= 0) {
        return std::string(fileName) + ": /clips/" + std::to_string(silent) +
               ": renders silence (every layer or track is at volume 0?)";
    }
    for (const auto& clip : synthesis.clips())
        library.Add(clip);
    return static_cast<int>(synthesis.clips().size());
}

std::variant<std::unique_ptr<ClipSynthesis>, std::string> SoundBank::Register(
    const std::filesystem::path& file, engine::AudioClipLibrary& library) {
    std::string text, error;
    if (!ReadText(file, text, error)) return error;
    auto prepared = Prepare(text, file.string());
    // On an error the variant holds the text, so nothing is registered and it passes through
    // unchanged.
    if (auto* made = std::get_if<std::unique_ptr<ClipSynthesis>>(&prepared)) {
        for (const auto& clip : (*made)->clips())
            library.Add(clip);
    }
    return prepared;
}

}  // namespace game
