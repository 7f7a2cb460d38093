// AtomicFile: writes a whole text file so that a reader (or the next launch)
// sees either the old contents or the new, never half of them: the text goes
// to a temporary file beside it, which is then renamed over it. The game's
// settings and key bindings are saved with it.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    /// Makes the file's folder when missing; false (logged, naming the file) when the
    /// text could not be written.
    static bool Write(const std::filesystem::path& file, std::string_view text);
};

}  // namespace engine
