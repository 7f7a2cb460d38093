// DataDirLock: one launch of the game per data dir. GameHost takes it before
// the preference store opens and holds it for the launch; a second launch on
// the same dir is told which process has it and stops, so two games never
// overwrite each other's progress or set aside a store the other has open.
//
// The lock is the operating system's (flock on `lanesplit.lock` in the data
// dir): the kernel releases it when the process ends in any way, SIGKILL
// included. The file itself means nothing; one left behind does not lock.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
public:
    enum class Result {
        /// This process now holds the data dir.
        Held,
        /// Another process holds it; the detail names it.
        InUse,
        /// No lock can be had here (the dir cannot be made or opened): nothing
        /// can be written there either, so there is nothing to guard.
        Unavailable,
    };

    DataDirLock() = default;
    /// Releases the lock.
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    /// Takes the lock of `dataDir` (made if missing) without waiting. `detail`
    /// says why it is not held: the other process, or what failed.
    Result Acquire(const std::filesystem::path& dataDir, std::string& detail);
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "lanesplit.lock";

private:
    int fd_ = -1;
};

}  // namespace engine
