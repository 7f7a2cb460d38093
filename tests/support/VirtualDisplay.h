// VirtualDisplay: a private Xvfb server for the windowed tests, drawing with
// Mesa's software renderer so they run on machines without a screen or GPU.
// DisplayEnvironment starts one before a program's tests and stops it after
// them; the render benchmark starts its own.
#pragma once

#include <sys/types.h>

#include <string>

namespace engine::testing {

class VirtualDisplay {
public:
    /// Starts Xvfb on a free display number and points $DISPLAY at it; false when
    /// Xvfb is not installed or does not come up (`error` says which).
    bool Start(std::string& error);
    void Stop();
    ~VirtualDisplay() { Stop(); }

private:
    pid_t pid_ = -1;
};

}  // namespace engine::testing
