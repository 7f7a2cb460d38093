// SmallDisk: a small disk of a test's own (a tmpfs mounted on a folder) that
// the test can fill, leave a little room on, or make read-only: the tests run
// as root, whom file modes do not stop. Mounting needs the permission to, which
// a container may not give: check mounted() and skip. The preference store's
// tests and the reliability harnesses use it.
#pragma once

#include <cstddef>
#include <filesystem>

namespace engine::testing {

class SmallDisk {
public:
    /// Mounts a tmpfs of `size` (as mount's size=, "512k") on `at`, made if missing.
    explicit SmallDisk(const std::filesystem::path& at, const char* size = "512k");
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

    /// Writes a filler file until the disk has no room left, then gives back
    /// `leave` bytes of it. False when the filler could not be written.
    bool Fill(size_t leave = 0);
    void Free();
    bool SetReadOnly(bool readOnly);

private:
    std::filesystem::path at_;
    const char* size_;
    bool mounted_ = false;
};

}  // namespace engine::testing
