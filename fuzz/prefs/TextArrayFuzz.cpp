// Fuzzes the text array decoder with any stored text. The texts of a block it
// takes are each within the length limit, store again and read back the same;
// the 16-bit length of any text is never more than its bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/PrefsBlockCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::PrefsBlockCodec;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (PrefsBlockCodec::Utf16Length(text) > size) std::abort();
    std::vector<std::string> texts;
    if (PrefsBlockCodec::DecodeTexts(text, texts) != PrefsBlockCodec::Status::Ok) {
        if (!texts.empty()) std::abort();
        return 0;
    }
    std::vector<std::optional<std::string_view>> entries(texts.begin(), texts.end());
    size_t at = 0;
    if (PrefsBlockCodec::CheckTexts(entries, at) != PrefsBlockCodec::EntryProblem::None)
        std::abort();
    std::vector<std::string> again;
    if (PrefsBlockCodec::DecodeTexts(PrefsBlockCodec::EncodeTexts(entries), again) !=
            PrefsBlockCodec::Status::Ok ||
        again != texts)
        std::abort();
    return 0;
}
