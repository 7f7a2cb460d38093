/*
 * Forwards the game's calls to whichever store is current at that moment; the pointer is looked up
 * anew on each call and not kept, so a store may come or go between calls. Reads fall back to the
 * caller's default in silence, while writes and deletes go through StoreFor, which logs the loss.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

// Null means the warning has been logged already, so callers only test the pointer and report
// failure.
PreferenceStore* StoreFor(std::string_view key) {
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) {
        Log::Warning("Preference '" + std::string(key) +
                     "' not saved: no preference store is open");
    }
    return store;
}

}  // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    const PreferenceStore* s = PreferenceStore::Current();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const PreferenceStore* s = PreferenceStore::Current();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PreferenceStore* s = PreferenceStore::Current();
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    const PreferenceStore* s = PreferenceStore::Current();
    return s && s->HasKey(key);
}

bool Prefs::SetInt(std::string_view key, int32_t value) {
    PreferenceStore* s = StoreFor(key);
    return s && s->SetInt(key, value);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    PreferenceStore* s = StoreFor(key);
    return s && s->SetFloat(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    PreferenceStore* s = StoreFor(key);
    return s && s->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* s = StoreFor(key)) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
    // The "*" is just the name shown in the warning; the store's DeleteAll takes no key.
    if (PreferenceStore* s = StoreFor("*")) s->DeleteAll();
}

bool Prefs::Commit(const PreferenceBatch& batch) {
    // An empty batch succeeds even with no store, and this test must come first because front()
    // below needs an entry.
    if (batch.empty()) return true;
    // With no store, one warning naming the first key stands for the whole batch.
    PreferenceStore* s = StoreFor(batch.writes().front().key);
    return s && s->Commit(batch);
}

std::string Prefs::DumpJson() {
    const PreferenceStore* s = PreferenceStore::Current();
    return s ? s->DumpJson() : "{}";
}

}  // namespace engine
