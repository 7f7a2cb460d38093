// StoreJournal: one launch's journal of preference writes (the game's
// --store-journal), read back, and the store contents it allows afterwards.
// Every write that ended "ok" in the file must be there; a write that began
// and never ended (the game was killed in it) must be there whole or not at
// all; nothing else may have changed. The durability harnesses use it.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

/// A store's contents: key -> {"kind": ..., "value": ...}, as --dump-prefs prints them.
using StoreState = std::map<std::string, nlohmann::json>;

/// The store in `dataDir` as the game opens it (read and write, setting aside a bad
/// file): its contents, and every line the store logged while opening, which for a
/// good store is none. `opened` is false when the file could not be used as it was.
StoreState OpenStore(const std::filesystem::path& dataDir, std::vector<std::string>& logged,
                     bool& opened);
/// A --dump-prefs text as contents.
StoreState ParseDump(const std::string& json);
std::string Describe(const StoreState& state);

class StoreJournal {
public:
    /// Reads `file`; false with `problem` when it is not a journal the game writes
    /// (numbers out of order, a write begun before the last one ended).
    bool Read(const std::filesystem::path& file, std::string& problem);

    /// The contents allowed after the launch that began on `before`: one, or two
    /// when it was killed inside a write.
    std::vector<StoreState> Allowed(const StoreState& before) const;

    int begun() const { return static_cast<int>(writes_.size()); }
    /// Writes that ended with their values in the file.
    int savedInFile() const;
    /// Writes that ended refused or failed, or kept for this run only.
    int notSaved() const;
    /// A write began and had not ended when the game stopped.
    bool underWay() const { return !writes_.empty() && !writes_.back().ended; }
    /// How many writes begin in a piece of journal text (whole lines), for a harness
    /// that watches the journal grow to kill the game inside a chosen write.
    static int CountBegun(const std::string& text);

private:
    struct Write {
        nlohmann::json begin;
        bool ended = false;
        bool inFile = false;
    };
    static void Apply(StoreState& state, const nlohmann::json& begin);
    std::vector<Write> writes_;
};

}  // namespace reliability
