// AssetMutations: the ways the asset mutation harness spoils the shipped
// asset files, one at a time: cut short (empty, one byte, a quarter, half,
// three quarters, all but the last byte); each key left out; each value of
// the wrong type; numbers negative, zero, beyond 32 bits and beyond any
// float; lists empty, cut to one entry, doubled; lists of numbers (points,
// colours) one shorter, one longer, with a word or an enormous number in
// them. Lists of like entries are entered at their first two and last entry.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace reliability {

struct AssetMutation {
    enum class Kind { Truncate, Remove, Replace, Double, OnlyFirst, DropLast, RepeatLast };
    std::filesystem::path file;  // relative to the assets folder
    Kind kind = Kind::Replace;
    std::string pointer;           // where, as a JSON pointer ("" the whole document)
    size_t bytes = 0;              // Truncate: how many bytes are kept
    nlohmann::ordered_json value;  // Replace: what takes the place
    std::string what;              // "levels.json /levels: an empty list"

    /// The file's text after the mutation, from the shipped `text`.
    std::string Apply(const std::string& text) const;
};

class AssetMutations {
public:
    /// Every mutation of every JSON file under `assetsDir`.
    static std::vector<AssetMutation> Of(const std::filesystem::path& assetsDir);
};

}  // namespace reliability
