/*
 * Mounts a size-limited tmpfs and uses one filler file to control its free space. Fill grows that
 * file until writes fail, then trims it; Free deletes it.
 */
#include "tests/support/SmallDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace engine::testing {

SmallDisk::SmallDisk(const std::filesystem::path& at, const char* size) : at_(at), size_(size) {
    std::filesystem::create_directories(at_);
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, (std::string("size=") + size_).c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // Detaching succeeds even while files on the disk are still open.
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
}

bool SmallDisk::Fill(size_t leave) {
    const std::filesystem::path filler = at_ / "filler";
    FILE* f = std::fopen(filler.c_str(), "wb");
    if (!f) return false;
    const std::string block(512, 'x');
    // The flush forces each block out of the stdio buffer, so a full disk shows up here.
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    // Whatever is left of the last block.
    for (FILE* g; (g = std::fopen(filler.c_str(), "ab")) != nullptr;) {
        const bool wrote = std::fputc('x', g) != EOF && std::fflush(g) == 0;
        std::fclose(g);
        if (!wrote) break;
    }
    if (leave == 0) return true;
    std::error_code ec;
    const auto size = std::filesystem::file_size(filler, ec);
    // With leave 100, a 524288-byte filler shrinks to 524188; a leave larger than the filler
    // empties it.
    return !ec &&
           truncate(filler.c_str(), static_cast<off_t>(size > leave ? size - leave : 0)) == 0;
}

void SmallDisk::Free() {
    std::error_code ec;
    std::filesystem::remove(at_ / "filler", ec);
}

bool SmallDisk::SetReadOnly(bool readOnly) {
    // The size is passed again so the remount keeps the same limit.
    return mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
                 (std::string("size=") + size_).c_str()) == 0;
}

}  // namespace engine::testing
