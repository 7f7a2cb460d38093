#include "engine/prefs/DataDirLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

/// The process id the holder wrote into the file, or empty. Until a new holder has
/// written its own, the file still names the last one, which has ended: a process
/// that no longer exists is not named.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string pid(buf, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const pid_t id = static_cast<pid_t>(std::stol(pid));
    if (id <= 0 || (kill(id, 0) != 0 && errno != EPERM)) return {};
    return pid;
}

}  // namespace

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dataDir,
                                         std::string& detail) {
    if (fd_ >= 0) return Result::Held;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string file = (dataDir / kFileName).string();
    // Close-on-exec: a program the game starts (a link opener) must not keep the
    // lock after the game has gone. A read-only dir still locks an existing file.
    bool writable = true;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        writable = false;
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        detail = file + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            detail = pid.empty() ? "another process" : "process " + pid;
            close(fd);
            return Result::InUse;
        }
        detail = file + ": " + std::strerror(error);
        close(fd);
        return Result::Unavailable;
    }
    fd_ = fd;
    if (writable) {
        // Only for the message a second launch prints; a full disk may refuse it.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd_, 0) == 0) {
            [[maybe_unused]] const ssize_t n = pwrite(fd_, pid.data(), pid.size(), 0);
        }
    }
    return Result::Held;
}

}  // namespace engine
