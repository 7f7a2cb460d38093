#include "tests/support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace engine::testing {

bool VirtualDisplay::Start(std::string& error) {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    const char* xvfb = nullptr;
    for (const char* c : candidates) {
        if (access(c, X_OK) == 0) xvfb = c;
    }
    if (!xvfb) {
        error = "Xvfb is not installed (make deps installs it)";
        return false;
    }
    // A display number of our own, clear of any other test run's.
    for (int n = 100 + getpid() % 400, tries = 0; tries < 50; ++n, ++tries) {
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (std::filesystem::exists(lock)) continue;
        const std::string display = ":" + std::to_string(n);
        const char* argv[] = {xvfb,           display.c_str(), "-screen", "0",
                              "1600x1000x24", "-nolisten",     "tcp",     nullptr};
        // A child of our own that dies with this process, so a test run that crashes
        // leaves no display server behind.
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(xvfb, const_cast<char* const*>(argv));
            _exit(127);
        }
        if (child < 0) {
            error = "Xvfb could not be started";
            return false;
        }
        pid_ = child;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists(socket)) {
                setenv("DISPLAY", display.c_str(), 1);
                setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
                return true;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                break;  // it died (display taken): next number
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
    }
    error = "Xvfb did not come up";
    return false;
}

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace engine::testing
