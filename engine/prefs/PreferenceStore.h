// PreferenceStore: the engine's persistent key-value store of integers, floats
// and texts, kept in one SQLite file `prefs.sqlite` in the data directory. The
// app makes one at start-up (tests make their own); game code reaches it
// through the static facade Prefs.
//
// Every write is its own transaction in WAL mode, so it is on disk when the
// call returns; reads come from an in-memory copy loaded at open. Keys and
// values only ever reach SQLite as bound parameters.
//
// A store file that is not a usable store (not a database, a layout we do not
// know, a failed integrity check) is moved aside as
// `prefs.sqlite.corrupt-<UTC time>` together with its -wal and -shm files,
// one error line says so, and the store starts empty. The bad file is never
// deleted, so a player's progress can still be recovered by hand.
//
// A good file that cannot be opened for writing (a full disk, an I/O error, a
// read-only or unreadable data dir, a companion file that is in the way) is
// left exactly where it is: the store reads what it can from it, read-only,
// keeps this run's writes in memory and says so in one error line, and the
// next launch finds the file as it was. A row whose value does not fit its
// kind is dropped with a warning naming its key; the other rows load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/prefs/PreferenceBatch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    /// How hard a commit waits for the disk. Full survives a power cut; Normal
    /// survives a crash of the game but may lose the last writes on a power cut.
    enum class Sync { Full, Normal };
    /// ReadOnly only reads the file (a dump beside a running game): it never
    /// creates, changes or moves it, and keeps writes in memory for this run.
    enum class Access { ReadWrite, ReadOnly };

    /// Opens `prefs.sqlite` in Application::persistentDataPath() (needs a current Runtime).
    PreferenceStore();
    /// Opens `prefs.sqlite` in `dataDir` (made if missing).
    explicit PreferenceStore(const std::filesystem::path& dataDir, Sync sync = Sync::Full,
                             Access access = Access::ReadWrite);
    /// Closes the file. The store is the facade's current one from construction
    /// to destruction if no other store was current when it was made.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Closes any open file, then opens the store in `dataDir`. Returns false when
    /// the file could not be used as it was (see the header comment); the store is
    /// open either way, on a fresh file or, failing that, for this run only (with
    /// what could be read from the file).
    bool Open(const std::filesystem::path& dataDir);
    /// Closes the file and forgets the values: reads give defaults, writes are dropped.
    void Close();
    bool isOpen() const { return open_; }
    /// The store file (empty before the first Open).
    const std::filesystem::path& path() const { return path_; }

    /// The store the facade acts on, or null.
    static PreferenceStore* Current();

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Writes return whether the value is now stored; a refused or failed write is
    // logged and leaves the stored value as it was. Only the first failed write of
    // a run is logged (a disk that filled up during the run refuses one after another).
    bool SetInt(std::string_view key, int32_t value);
    /// NaN is refused: SQLite cannot keep it as a number.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Writes every entry of `batch` in one transaction: afterwards all of them are
    /// stored, or (a refused value, a failed write) none is and the failure is logged.
    bool Commit(const PreferenceBatch& batch);

    /// Every key, sorted, as {"key": {"kind": "int"|"float"|"text", "value": v}}.
    std::string DumpJson() const;

    /// From now on appends one JSON line to `file` as each write starts and one as it
    /// ends (the developer's --store-journal). The durability tests kill the game at
    /// random moments and read it: every write that ended "ok" in the file must be in
    /// the store afterwards, the one under way there whole or not at all. Each line is
    /// one append, so a kill leaves no half line. False with `problem` when the file
    /// cannot be opened.
    bool JournalTo(const std::filesystem::path& file, std::string& problem);

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    /// Unusable: the file is not a store of ours, set it aside. Busy and
    /// Unavailable: the file may be fine, leave it alone.
    enum class OpenResult { Ok, Busy, Unavailable, Unusable };

    OpenResult OpenFile(const std::string& file, std::string& problem);
    OpenResult CheckLayout(std::string& problem, bool& fresh);
    OpenResult Failure(std::string& problem) const;
    bool LoadAll(std::string& problem);
    bool ReadCopy(std::string& problem);
    void OpenMemorySink();
    void CloseFile();
    template <class Bind>
    bool Store(std::string_view key, int kind, Bind&& bindValue);
    bool Execute(sqlite3_stmt* statement, std::string_view key);
    bool CanWrite(std::string_view key) const;
    /// The number of the write now starting, after its line in the journal; the
    /// writes of a batch, one write, or (null) every key deleted.
    uint64_t JournalBegin(const PreferenceBatch::Write* writes, size_t count);
    /// JournalBegin for one write, or 0 without a journal (nothing is made then).
    template <class V>
    uint64_t JournalOne(std::string_view key, const V& value);
    /// Ends a write's line in the journal (`number` 0: none). Returns `ok`.
    bool Finish(uint64_t number, bool ok);
    /// Logs the first failed write of the store's run: a disk that filled up refuses
    /// write after write (some still fit), and one line says why.
    void WriteFailed(const std::string& line);

    std::filesystem::path path_;
    Sync sync_ = Sync::Full;
    Access access_ = Access::ReadWrite;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool open_ = false;
    /// The writes reach the file (not a store for this run only).
    bool inFile_ = false;
    bool failureLogged_ = false;
    int journal_ = -1;
    uint64_t journalled_ = 0;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
