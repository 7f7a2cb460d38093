// Spawned: one program started without a shell, its standard output and error
// going to a file, that a test can poll, wait for with a time limit, or kill
// (SIGKILL) at a moment of its choosing. The reliability harnesses use it to
// kill the game while it writes and to run launches side by side.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

class Spawned {
public:
    Spawned() = default;
    /// Kills the program if it is still running.
    ~Spawned();
    Spawned(const Spawned&) = delete;
    Spawned& operator=(const Spawned&) = delete;

    /// Starts `argv[0]` with `argv` (searched in PATH when it has no slash), its
    /// output and errors appended to `output`. False when it could not start.
    bool Start(const std::vector<std::string>& argv, const std::filesystem::path& output);
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    /// The exit code once the program has ended (-1: ended by a signal), without
    /// waiting; nullopt while it runs.
    std::optional<int> Poll();
    /// Waits up to `seconds` for the end; nullopt (still running) after that.
    std::optional<int> Wait(double seconds);
    /// SIGKILL, then waits for it to be gone.
    void Kill();

private:
    pid_t pid_ = -1;
};

}  // namespace engine::testing
