// DisplayDrivers: keeps the display stack's drivers loaded for the life of the
// process, so that what they keep until exit shows in a leak report under
// their own names (and is let off by DisplayStackLeaks.supp) instead of as an
// unknown module once they are unloaded. Mesa's software driver is loaded when
// the first window opens, and the EGL library SDL loads to probe for EGL is
// unloaded again at once. The sanitizer build of the game and the windowed
// tests call it before SDL's video starts; header-only, so the tests' support
// library needs nothing more to link.
#pragma once

#include <dlfcn.h>

namespace engine {

class DisplayDrivers {
public:
    static void KeepLoaded() {
        // Either may be missing (another driver, no Mesa): then there is nothing to keep.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    }
};

}  // namespace engine
