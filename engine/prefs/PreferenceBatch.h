// PreferenceBatch: writes to the preference store that must hold together — a
// purchase (the balance and the ownership), a reward and the day it was for.
// Collect them here, then hand the batch to PreferenceStore::Commit (or
// Prefs::Commit): all of it reaches the disk in one transaction, or none of it.
//
// Reads through the batch see its own pending writes first, so a credit and a
// later read of the same key in one batch agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceBatch {
public:
    /// A pending write; `Deleted` removes the key.
    struct Deleted {};
    using Value = std::variant<Deleted, int32_t, float, std::string>;
    struct Write {
        std::string key;
        Value value;
    };

    void SetInt(std::string_view key, int32_t value) { Put(key, value); }
    void SetFloat(std::string_view key, float value) { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
    void DeleteKey(std::string_view key) { Put(key, Deleted{}); }

    /// The pending integer of `key`, else the store's current one, else `defaultValue`.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;

    bool empty() const { return writes_.empty(); }
    /// One entry per key, the last write of a key in place of its earlier ones.
    const std::vector<Write>& writes() const { return writes_; }

private:
    void Put(std::string_view key, Value value);

    std::vector<Write> writes_;
};

}  // namespace engine
