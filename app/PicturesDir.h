// PicturesDir: where F12 screenshots go — lanesplit/ under the desktop's
// pictures folder, as `xdg-user-dir PICTURES` names it (else ~/Pictures).
// GameApp asks once before a windowed run; the folder is made only when the
// first picture is taken.
#pragma once

#include <filesystem>

namespace app {

class PicturesDir {
public:
    /// <pictures>/lanesplit; empty when neither xdg-user-dir nor $HOME says where.
    static std::filesystem::path Screenshots();
};

}  // namespace app
