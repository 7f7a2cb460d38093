#include "app/PicturesDir.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";

// Whether a picture can be written to `dir`: the folder itself when it is there,
// else the nearest folder above it that is (create_directories makes the rest).
bool Writable(const fs::path& dir) {
    std::error_code ec;
    fs::path at = dir;
    while (!at.empty() && !fs::exists(at, ec)) {
        if (at == at.parent_path()) return false;
        at = at.parent_path();
    }
    return !at.empty() && fs::is_directory(at, ec) && access(at.c_str(), W_OK | X_OK) == 0;
}

// The same folder, whatever trailing slashes or dots either is written with.
bool SameFolder(const fs::path& a, const fs::path& b) {
    auto plain = [](const fs::path& p) {
        std::string s = p.lexically_normal().string();
        while (s.size() > 1 && s.back() == '/')
            s.pop_back();
        return s;
    };
    return plain(a) == plain(b);
}

}  // namespace

std::string PicturesDir::NamedIn(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line;
    std::string named;
    // As the shell reads it, the last line that sets it wins.
    while (std::getline(lines, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        if (line.compare(i, kKey.size(), kKey) != 0) continue;
        i += kKey.size();
        if (i >= line.size() || line[i] != '"') continue;
        std::string value;
        bool closed = false;
        for (++i; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed) continue;
        if (value.compare(0, kHome.size(), kHome) == 0 &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(kHome.size());
        } else if (value.empty() || value[0] != '/') {
            continue;  // neither $HOME/… nor absolute: not a folder the file may name
        }
        named = value;
    }
    return named;
}

fs::path PicturesDir::Screenshots(const std::string& home, const std::string& configHome) {
    const fs::path config = !configHome.empty() && configHome[0] == '/'
                                ? fs::path(configHome)
                                : (home.empty() ? fs::path() : fs::path(home) / ".config");
    std::string named;
    if (!config.empty()) {
        std::ifstream in(config / "user-dirs.dirs");
        std::stringstream text;
        text << in.rdbuf();
        named = NamedIn(text.str(), home);
    }
    // A desktop with no pictures folder names the home folder itself.
    if (!named.empty() && !SameFolder(named, home)) {
        // The folder named must be there: one the player removed is not made again.
        std::error_code ec;
        const fs::path dir = fs::path(named) / "lanesplit";
        if (fs::is_directory(named, ec) && Writable(dir)) return dir;
    }
    if (home.empty()) return {};
    const fs::path fallback = fs::path(home) / "Pictures" / "lanesplit";
    return Writable(fallback) ? fallback : fs::path();
}

fs::path PicturesDir::Screenshots() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return Screenshots(home ? home : "", config ? config : "");
}

}  // namespace app
