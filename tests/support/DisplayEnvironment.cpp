#include "tests/support/DisplayEnvironment.h"

#include <dlfcn.h>

namespace engine::testing {

void DisplayEnvironment::SetUp() {
    // Mesa's driver, and the EGL library SDL loads to look for EGL and unloads
    // again, stay loaded to the end, so that what they keep shows under their own
    // names in the leak report (and is let off there) instead of as an unknown
    // module.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (display_.Start(error_)) error_.clear();
}

void DisplayEnvironment::TearDown() {
    display_.Stop();
    error_ = "the virtual display has stopped";
}

}  // namespace engine::testing
