// PicturesDir: where F12 screenshots go — lanesplit/ under the desktop's
// pictures folder, as the player's user-dirs.dirs names it (XDG_PICTURES_DIR),
// else ~/Pictures; a folder that cannot take a picture is passed over. GameApp
// asks once before a windowed run; the folder is made only when the first
// picture is taken.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class PicturesDir {
public:
    /// The folder for this player ($HOME, $XDG_CONFIG_HOME).
    static std::filesystem::path Screenshots();
    /// <pictures>/lanesplit for a home folder and a config folder (empty: ~/.config).
    /// The pictures folder is the one user-dirs.dirs names when it exists and can be
    /// written to, else ~/Pictures when it can be (made if missing); empty when
    /// neither can, and the game keeps its pictures in its data dir.
    static std::filesystem::path Screenshots(const std::string& home,
                                             const std::string& configHome);
    /// The XDG_PICTURES_DIR of a user-dirs.dirs text ("$HOME/…" or an absolute path,
    /// in double quotes), with $HOME put in; empty when it names none. The file is
    /// read, never run as the shell would.
    static std::string NamedIn(const std::string& userDirs, const std::string& home);
};

}  // namespace app
