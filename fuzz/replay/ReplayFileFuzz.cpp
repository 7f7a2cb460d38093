// Fuzzes the replay decoder. The input is taken as a replay's body behind our
// magic and with a check that holds, so the fuzzer reaches the records rather
// than stopping at the check. What decodes must encode and decode back to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/state/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes = {'L', 'S', 'R', 'E', 'P', 'L', 'A', 'Y'};
    bytes.insert(bytes.end(), data, data + size);
    uint64_t h = 1469598103934665603ULL;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ULL;
    }
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(h >> (8 * i)));
    auto decoded = game::ReplayFile::Decode(bytes);
    if (const auto* replay = std::get_if<game::ReplayFile>(&decoded)) {
        const std::vector<uint8_t> once = replay->Encode();
        auto again = game::ReplayFile::Decode(once);
        const auto* back = std::get_if<game::ReplayFile>(&again);
        if (!back || back->Encode() != once) std::abort();
    }
    return 0;
}
