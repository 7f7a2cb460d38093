/*
 * Writes the text to a neighbouring file and renames that over the target, which stays untouched
 * if either step fails.
 */
#include "engine/core/AtomicFile.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    // Appends to the whole name: "a.json" becomes "a.json.new".
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Stream errors persist, so this one check also covers a failed open or write.
        if (!out.flush()) {
            Log::Error("Cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("Cannot save " + file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
