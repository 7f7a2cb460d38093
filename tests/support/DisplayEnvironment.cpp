#include "tests/support/DisplayEnvironment.h"

#include <dlfcn.h>

namespace engine::testing {

void DisplayEnvironment::SetUp() {
    // Mesa's driver stays loaded to the end, so that what it keeps shows under its
    // own name in the leak report (and is let off there) instead of as an unknown
    // module.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    if (display_.Start(error_)) error_.clear();
}

void DisplayEnvironment::TearDown() {
    display_.Stop();
    error_ = "the virtual display has stopped";
}

}  // namespace engine::testing
