// Prefs: the static facade the game reads and writes its saved state through
// (settings, progress, balances). It acts on PreferenceStore::Current(), the
// store the app or a test fixture made. With no store, reads return the
// caller's default and each write is dropped with a warning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceBatch;

class Prefs {
public:
    /// An absent key, or one stored with another kind, reads as `defaultValue`.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    /// Each write is on disk when the call returns. False when nothing was written
    /// (no store, a refused value, a failed write); the stored value is as it was.
    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the whole batch in one transaction, or nothing of it; false when
    /// nothing was written (no store, a refused value, a failed write).
    static bool Commit(const PreferenceBatch& batch);
    /// Nothing to do: every write is already durable. Kept for callers that save
    /// at checkpoints out of habit.
    static void Save() {}

    /// Every key, sorted, with its kind and value (`--dump-prefs`); "{}" with no store.
    static std::string DumpJson();
};

}  // namespace engine
