/*
 * Keeps key-value preferences in an SQLite file and a full copy of them in memory. Opening checks
 * the file, loads its rows into `values_` and prepares the write statements; reads then use the
 * map alone. A write goes to the database first and reaches the map only once that succeeded. When
 * the file cannot be used, an in-memory database takes its place, so `open_` says that writes are
 * accepted and `inFile_` that they reach the file. If a journal is set, numbered begin and end
 * lines surround the writes.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceBatch.h"

namespace engine {
namespace {

// The first store constructed while none is registered; its destructor clears the pointer. There
// is no lock around it.
PreferenceStore* current = nullptr;

constexpr const char* kFileName = "prefs.sqlite";
// "LNSP": marks the file as ours, so a stray database of another program is not taken for it.
constexpr int kApplicationId = 0x4C4E5350;
// CheckLayout compares this for equality and there is no migration step, so raising it makes Open
// move every existing store aside and start an empty one.
constexpr int kLayoutVersion = 1;
// A second connection (a --dump-prefs run beside the game) may hold the lock for a moment.
constexpr int kBusyTimeoutMs = 1000;

// These numbers are stored in the `kind` column, written out again in the table's CHECK and used
// as indexes into kKindNames, so the three must change together.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };
constexpr std::array<const char*, 3> kKindNames = {"int", "float", "text"};

// `value` has no declared type, so SQLite stores what was bound without converting it: the float
// 1.0 stays a real and does not become an integer, which the CHECK would refuse for kind 1.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL,"
    " CHECK ((kind = 0 AND typeof(value) = 'integer') OR"
    "        (kind = 1 AND typeof(value) = 'real') OR"
    "        (kind = 2 AND typeof(value) = 'text')))";
// Replacing `kind` along with `value` lets a key change its type, for example from int to text,
// without breaking the CHECK.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

/// Owns a prepared statement for the length of a scope.
class Statement {
public:
    // A failed prepare leaves the statement null, which callers test through operator bool; the
    // reason stays on the connection for sqlite3_errmsg.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The byte count is asked for after the text, so it is the length of the UTF-8 form, and a
        // text with a zero byte inside keeps its full length. SQL NULL becomes an empty string.
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql, std::string& problem) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = sqlite3_errmsg(db);
    return false;
}

/// The first column of the first row of a one-value query, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out, std::string& problem) {
    Statement s(db, sql);
    if (!s || s.Step() != SQLITE_ROW) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    out = s.Text(0);
    return true;
}

bool IsBusy(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

/// Only a file SQLite finds damaged or not a database at all is a bad store;
/// every other failure (disk full, I/O, permissions, a path in the way) says
/// nothing about the file's content.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// `file` as an SQLite URI with `query`, so it can be opened read-only or as
/// unchanging; the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (char c : file) {
        // The percent sign itself must be escaped too, or a file name holding "%23" would be
        // decoded to "#" and open another path.
        if (c == '%') {
            uri += "%25";
        } else if (c == '?') {
            uri += "%3f";
        } else if (c == '#') {
            uri += "%23";
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

/// Moves the store file and its -wal/-shm companions to an unused
/// "<file>.corrupt-<stamp>" name. Returns the new name, or empty with `problem` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path target = base;
    // The stamp has a resolution of one second, so a second move within the same second finds the
    // name taken and tries "-2", then "-3". The -wal name is tested as well because a log can be
    // there without its main file.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    // The log has to travel with the database: it may hold commits that are not in the main file
    // yet, and left behind it would lie next to the new store made under the old name.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = file.string() + suffix;
        // symlink_status looks at the link itself, so a link whose target is gone is still moved
        // out of the way.
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target.string() + suffix, ec);
        if (ec) {
            problem = "could not be moved aside (" + ec.message() + ")";
            return {};
        }
    }
    return target;
}

// True when any of the three files is there, a dangling link included. Open uses it to tell a
// store that was never made from one that exists but cannot be read.
bool AnyStoreFileExists(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (std::filesystem::exists(std::filesystem::symlink_status(file.string() + suffix, ec)))
            return true;
    }
    return false;
}

/// A float printed in its shortest exact form, so 0.1f reads 0.1 in the dump.
nlohmann::json FloatJson(float f) {
    if (!std::isfinite(f)) return nullptr;  // JSON has no infinity
    char buf[32];
    // Widening 0.1f straight to double would print 0.10000000149011612. Going through the shortest
    // float text "0.1" gives the double that prints as 0.1.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

/// Updates the in-memory copy; allocates only for a key it has not seen yet.
template <class Map, class V>
void Remember(Map& values, std::string_view key, V&& value) {
    // The lookup works on the view, so overwriting a known key builds no std::string for it.
    if (auto it = values.find(key); it != values.end()) {
        it->second = std::forward<V>(value);
    } else {
        values.emplace(std::string(key), std::forward<V>(value));
    }
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(Application::persistentDataPath()) {}

PreferenceStore::PreferenceStore(const std::filesystem::path& dataDir, Sync sync, Access access)
    : sync_(sync), access_(access) {
    // Registered before Open and whatever Open returns, because a store that fell back to memory
    // still serves reads and writes. A further store leaves the first one registered.
    if (!current) current = this;
    Open(dataDir);
}

PreferenceStore::~PreferenceStore() {
    // The database is closed before the journal, and neither depends on the other; Close leaves
    // the journal open, so this is where its descriptor ends.
    CloseFile();
    if (journal_ >= 0) close(journal_);
    if (current == this) current = nullptr;
}

PreferenceStore* PreferenceStore::Current() {
    return current;
}

// Closes what was open, then tries the store file. The result steers the recovery: an Unusable
// file is moved aside and replaced by an empty store, while a Busy or Unavailable one stays where
// it is and is read if possible. Returns false whenever the original file did not open for
// writing, yet the store still accepts writes afterwards. In read-only access the return value
// tells whether the read succeeded.
bool PreferenceStore::Open(const std::filesystem::path& dataDir) {
    Close();
    std::string problem;
    OpenResult result = OpenResult::Unavailable;
    if (dataDir.empty()) {
        // Never fall back to the working directory: nothing is written outside the data dir.
        path_.clear();
        problem = "no data directory is set";
    } else if (access_ == Access::ReadOnly) {
        path_ = dataDir / kFileName;
        // No file at all counts as a successful read of an empty store, and nothing is created on
        // disk. Later writes go to the memory database opened below.
        const bool read = !AnyStoreFileExists(path_) || ReadCopy(problem);
        if (!read)
            Log::Error("Preference store " + path_.string() + " cannot be read (" + problem + ")");
        OpenMemorySink();
        return read;
    } else {
        path_ = dataDir / kFileName;
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        // The link is not followed, so only a real directory at this path is caught here. It is
        // treated as Unusable, so it gets moved aside like a damaged file.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path_, ec))) {
            problem = "a directory is in its place";
            result = OpenResult::Unusable;
        } else {
            result = OpenFile(path_.string(), problem);
        }
    }
    if (result == OpenResult::Ok) {
        open_ = true;
        inFile_ = true;
        return true;
    }
    // The handle must be closed before the files are renamed or opened again. OpenFile may also
    // have failed after loading some rows, so the map is emptied too.
    CloseFile();
    values_.clear();

    std::string line = "Preference store " + path_.string();
    bool fresh = false;
    if (result == OpenResult::Unusable) {
        line += " is unusable (" + problem + ")";
        std::string moveProblem;
        // An empty path means the move failed. No new store is then tried at the old name, where
        // the bad file may still be, and the run continues in memory.
        const std::filesystem::path keptAs = MoveAside(path_, moveProblem);
        if (keptAs.empty()) {
            line += " and " + moveProblem;
        } else {
            line += "; kept it as " + keptAs.string();
            std::string freshProblem;
            fresh = OpenFile(path_.string(), freshProblem) == OpenResult::Ok;
            inFile_ = fresh;
            if (fresh) {
                line += " and started an empty store";
            } else {
                CloseFile();
                line += "; a new store could not be made (" + freshProblem + ")";
            }
        }
    } else {
        line += result == OpenResult::Busy ? " is locked by another program (" + problem + ")"
                                           : " cannot be opened (" + problem + ")";
        // The file may be perfectly good: leave it as it is and show what it holds.
        if (!path_.empty() && AnyStoreFileExists(path_)) {
            std::string readProblem;
            if (ReadCopy(readProblem)) {
                line += "; read " + std::to_string(values_.size()) + " preferences from it";
            } else {
                line += "; it could not be read either (" + readProblem + ")";
            }
        }
    }
    // Reached with `fresh` false in every case but a successful replacement. Preferences that
    // ReadCopy found stay in `values_`, so the player's values are shown although new ones last
    // for this run only.
    if (!fresh) {
        OpenMemorySink();
        line += "; progress will not be saved this run";
    }
    Log::Error(line);
    // Needed for the replacement store, which did not pass through OpenMemorySink; without it
    // CanWrite would refuse its writes.
    open_ = true;
    return false;
}

void PreferenceStore::OpenMemorySink() {
    // Keeps the game going on a store that lives for this run only. Opening it
    // loads nothing, so values already read from the file stay.
    std::string ignored;
    OpenFile(":memory:", ignored);
    open_ = true;
    inFile_ = false;
}

// Fills `values_` from the file without changing it and leaves no connection open. Returns true at
// the first way of opening that works; if both fail, the map is empty and `problem` holds the
// reason of the last attempt.
bool PreferenceStore::ReadCopy(std::string& problem) {
    // Read-only first, which still sees a write-ahead log; then as an unchanging
    // file, which needs neither the log nor the shared-memory file (a read-only
    // dir, a log that cannot be opened).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        // The second pass starts clean: a failed attempt can leave an open handle and some of the
        // rows behind.
        CloseFile();
        values_.clear();
        const std::string uri = FileUri(path_.string(), query);
        if (sqlite3_open_v2(uri.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and the message is read
            // from it. The handle is null only when it could not be allocated; CloseFile copes
            // with both.
            problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        bool fresh = false;
        if (CheckLayout(problem, fresh) == OpenResult::Ok && LoadAll(problem)) {
            CloseFile();
            return true;
        }
    }
    CloseFile();
    values_.clear();
    return false;
}

// Sorts the connection's latest error into an OpenResult. Call it right after the step that failed
// and with `db_` open, since a further SQLite call may replace the code and message it reads.
PreferenceStore::OpenResult PreferenceStore::Failure(std::string& problem) const {
    const int code = sqlite3_extended_errcode(db_);
    problem = sqlite3_errmsg(db_);
    if (IsBusy(code)) return OpenResult::Busy;
    return IsDamage(code) ? OpenResult::Unusable : OpenResult::Unavailable;
}

// Opens or creates the database and checks it before changing anything in it: integrity first,
// then layout, then journal mode, table, rows and statements. On failure `db_` may stay open and
// `values_` partly filled, so the caller cleans up. ":memory:" takes the same path and always
// looks like a new file.
PreferenceStore::OpenResult PreferenceStore::OpenFile(const std::string& file,
                                                      std::string& problem) {
    CloseFile();
    const int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (IsBusy(rc)) return OpenResult::Busy;
        return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A statement that meets another connection's lock waits up to this long on the calling thread
    // before it reports busy.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold a WAL into it:
    // a bad file is kept exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    if (!QueryText(db_, "PRAGMA integrity_check", check, problem)) return Failure(problem);
    if (check != "ok") {
        // SQLite's report spans lines; the log gets one.
        std::replace(check.begin(), check.end(), '\n', ' ');
        problem = "integrity check failed: " + check;
        return OpenResult::Unusable;
    }
    bool fresh = false;
    // This comes before the switch to WAL because that mode is recorded in the file, and a
    // database belonging to another program must not be altered.
    if (const OpenResult layout = CheckLayout(problem, fresh); layout != OpenResult::Ok)
        return layout;
    std::string mode;
    if (!QueryText(db_, "PRAGMA journal_mode=WAL", mode, problem)) return Failure(problem);
    // A memory database answers "memory" here, as it has no file to keep a log beside, so it is
    // let through.
    if (mode != "wal" && file != ":memory:") {
        // Nothing wrong with the file: the place it is in cannot keep a log beside it.
        problem = "cannot use a write-ahead log (journal mode " + mode + ")";
        return OpenResult::Unavailable;
    }
    if (!Exec(db_, sync_ == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
              problem))
        return Failure(problem);
    if (fresh) {
        // One transaction covers the table and both ids. If the process dies halfway, the file
        // still has zero ids and no table, and the next launch takes it as new instead of
        // rejecting it.
        const std::string create = std::string("BEGIN; ") + kCreateTable +
                                   "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kLayoutVersion) +
                                   "; COMMIT;";
        if (!Exec(db_, create.c_str(), problem)) return Failure(problem);
    }
    if (!LoadAll(problem)) return Failure(problem);
    // Prepared after the table exists, since SQLite resolves table names while preparing. The
    // three statements live until CloseFile and are reused by every write.
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) != SQLITE_OK) {
        return Failure(problem);
    }
    // The file has passed, so closing may again fold the log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Decides whether the open database is new, ours or foreign. Both ids zero and no schema entry
// means new, and sets `fresh`; otherwise the ids and the exact column list must match. An id of
// zero with a table present is therefore Unusable, not new.
PreferenceStore::OpenResult PreferenceStore::CheckLayout(std::string& problem, bool& fresh) {
    std::string appId, version, tables;
    if (!QueryText(db_, "PRAGMA application_id", appId, problem) ||
        !QueryText(db_, "PRAGMA user_version", version, problem) ||
        !QueryText(db_, "SELECT count(*) FROM sqlite_master", tables, problem))
        return Failure(problem);
    if (appId == "0" && version == "0" && tables == "0") {
        fresh = true;
        return OpenResult::Ok;
    }
    if (appId != std::to_string(kApplicationId) || version != std::to_string(kLayoutVersion)) {
        problem = "not a preference store of this game (application id " + appId + ", version " +
                  version + ")";
        return OpenResult::Unusable;
    }
    Statement columns(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::string names;
    while (columns && columns.Step() == SQLITE_ROW)
        names += columns.Text(0) + ",";
    // Each name is followed by a comma, so the expected text ends in one. A missing table yields
    // no rows and an empty list, which fails here as well.
    if (names != "key,kind,value,") {
        problem = "unknown table layout (columns: " + names + ")";
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

// Adds the rows to `values_` without clearing it first. A row that does not fit is skipped with a
// warning, but an error while stepping ends the load with false and leaves the rows read so far,
// which callers must discard.
bool PreferenceStore::LoadAll(std::string& problem) {
    Statement rows(db_, "SELECT key, kind, value FROM prefs");
    if (!rows) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        const int kind = sqlite3_column_int(rows.get(), 1);
        const int type = sqlite3_column_type(rows.get(), 2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(rows.get(), 2);
            // SQLite integers have 64 bits. A stored 3000000000 is above 2147483647 and is
            // dropped, where a plain cast would turn it into a negative number.
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                values_.insert_or_assign(std::move(key), static_cast<int32_t>(v));
                continue;
            }
        } else if (kind == kFloat && type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(rows.get(), 2);
            // Infinities are kept because a float can hold them. A finite value such as 1e39 is
            // beyond FLT_MAX and is dropped, as converting it to float is not defined.
            if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
                values_.insert_or_assign(std::move(key), static_cast<float>(v));
                continue;
            }
        } else if (kind == kText && type == SQLITE_TEXT) {
            values_.insert_or_assign(std::move(key), rows.Text(2));
            continue;
        }
        // One value edited out of its range is no reason to lose the rest: the key
        // reads as absent, and the row stays in the file until the key is written.
        Log::Warning("Preference '" + key + "' in " + path_.string() +
                     " dropped: its stored value does not fit its kind");
    }
    // SQLITE_DONE is the normal end of the rows; any other code means that the table was not read
    // to its end.
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Statements are finalized before the connection, because sqlite3_close refuses to close while one
// is left. Null pointers are accepted, so this can be called at any stage of a failed open and
// more than once.
void PreferenceStore::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::Close() {
    CloseFile();
    values_.clear();
    open_ = false;
    inFile_ = false;
    // The next open may log its first write failure again.
    failureLogged_ = false;
}

// ---------------------------------------------------------------------------
// Reads, from the in-memory copy.

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Kinds are not converted: a key stored as float or text gives the default here, although
    // HasKey reports it as present.
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// ---------------------------------------------------------------------------
// Writes: the file first, then the in-memory copy, so a failed write changes nothing.

bool PreferenceStore::CanWrite(std::string_view key) const {
    // Tests `open_` and not `inFile_`, so writes to the memory database pass.
    if (open_) return true;
    Log::Warning("Preference '" + std::string(key) + "' not saved: the preference store is closed");
    return false;
}

// Runs a write statement whose parameters are already bound and makes it ready for the next use,
// whether or not it succeeded. `key` serves only the message.
bool PreferenceStore::Execute(sqlite3_stmt* statement, std::string_view key) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    // The texts were bound as SQLITE_STATIC, which means SQLite keeps the caller's pointer.
    // Dropping the bindings here ensures none outlives the key and value it points to.
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    WriteFailed("Preference '" + std::string(key) + "' could not be saved to " + path_.string() +
                ": " + sqlite3_errmsg(db_));
    return false;
}

// The shared part of the typed setters and of Commit: it binds key and kind, and `bindValue` must
// bind parameter 3 with a type that matches `kind`, or the CHECK refuses the row. It does not
// touch `values_`; the caller does that after success.
template <class Bind>
bool PreferenceStore::Store(std::string_view key, int kind, Bind&& bindValue) {
    if (!CanWrite(key)) return false;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, kind);
    bindValue(upsert_);
    return Execute(upsert_, key);
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    // The begin line is written before the database is touched, and every return after it goes
    // through Finish, so that the line gets its end. On a closed store Store fails and the pair
    // records ok as false.
    const uint64_t journalled = JournalOne(key, value);
    if (!Store(key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); }))
        return Finish(journalled, false);
    Remember(values_, key, value);
    return Finish(journalled, true);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite turns a bound NaN into NULL, which the column does not allow. Refusing it before
    // JournalOne also keeps it out of the journal.
    if (std::isnan(value)) {
        Log::Warning("Preference '" + std::string(key) + "' not saved: the value is not a number");
        return false;
    }
    const uint64_t journalled = JournalOne(key, value);
    if (!Store(key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); }))
        return Finish(journalled, false);
    Remember(values_, key, value);
    return Finish(journalled, true);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    const uint64_t journalled = JournalOne(key, value);
    if (!Store(key, kText, [&](sqlite3_stmt* s) {
            sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        }))
        return Finish(journalled, false);
    Remember(values_, key, std::string(value));
    return Finish(journalled, true);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    const uint64_t journalled = JournalOne(key, PreferenceBatch::Deleted{});
    if (!CanWrite(key)) return Finish(journalled, false);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!Execute(delete_, key)) return Finish(journalled, false);
    // Deleting a key that does not exist succeeds: the statement removes no row and there is
    // nothing to erase.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return Finish(journalled, true);
}

bool PreferenceStore::DeleteAll() {
    const uint64_t journalled = journal_ < 0 ? 0 : JournalBegin(nullptr, 0);
    // The star stands in for a key in the log messages.
    if (!CanWrite("*")) return Finish(journalled, false);
    if (!Execute(deleteAll_, "*")) return Finish(journalled, false);
    values_.clear();
    return Finish(journalled, true);
}

// Writes the batch in one transaction and updates `values_` only after COMMIT, so a failure at any
// point leaves both the file and the map as they were. An empty batch succeeds even on a closed
// store. The checks for a closed store and for NaN come before the journal's begin line, so a
// batch refused there leaves no trace in it.
bool PreferenceStore::Commit(const PreferenceBatch& batch) {
    const auto& writes = batch.writes();
    if (writes.empty()) return true;
    if (!CanWrite(writes.front().key)) return false;
    for (const PreferenceBatch::Write& w : writes) {
        const auto* f = std::get_if<float>(&w.value);
        if (f && std::isnan(*f)) {
            Log::Warning("Preferences not saved: the value of '" + w.key + "' is not a number");
            return false;
        }
    }
    const uint64_t journalled = journal_ < 0 ? 0 : JournalBegin(writes.data(), writes.size());
    std::string problem;
    // IMMEDIATE takes the write lock at once, so a busy database shows up here and not after some
    // of the batch has been written.
    if (!Exec(db_, "BEGIN IMMEDIATE", problem)) {
        WriteFailed("Preferences could not be saved to " + path_.string() + ": " + problem);
        return Finish(journalled, false);
    }
    bool ok = true;
    for (const PreferenceBatch::Write& w : writes) {
        if (std::holds_alternative<PreferenceBatch::Deleted>(w.value)) {
            sqlite3_bind_text(delete_, 1, w.key.data(), static_cast<int>(w.key.size()),
                              SQLITE_STATIC);
            ok = Execute(delete_, w.key);
        } else if (const auto* i = std::get_if<int32_t>(&w.value)) {
            ok = Store(w.key, kInt, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, *i); });
        } else if (const auto* f = std::get_if<float>(&w.value)) {
            ok = Store(w.key, kFloat, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, *f); });
        } else {
            const std::string& text = std::get<std::string>(w.value);
            ok = Store(w.key, kText, [&](sqlite3_stmt* s) {
                sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            });
        }
        if (!ok) break;
    }
    if (ok && !Exec(db_, "COMMIT", problem)) {
        WriteFailed("Preferences could not be saved to " + path_.string() + ": " + problem);
        ok = false;
    }
    if (!ok) {
        std::string ignored;
        // Also needed after a failed COMMIT, which can leave the transaction open; the next BEGIN
        // would then fail. The first problem has already been reported, so the outcome here is
        // ignored.
        Exec(db_, "ROLLBACK", ignored);
        return Finish(journalled, false);
    }
    // Plain map updates, in the batch's order. The batch has one entry per key, so the order does
    // not affect the result.
    for (const PreferenceBatch::Write& w : writes) {
        if (std::holds_alternative<PreferenceBatch::Deleted>(w.value)) {
            if (auto it = values_.find(w.key); it != values_.end()) values_.erase(it);
        } else if (const auto* i = std::get_if<int32_t>(&w.value)) {
            Remember(values_, w.key, *i);
        } else if (const auto* f = std::get_if<float>(&w.value)) {
            Remember(values_, w.key, *f);
        } else {
            Remember(values_, w.key, std::get<std::string>(w.value));
        }
    }
    return Finish(journalled, true);
}

std::string PreferenceStore::DumpJson() const {
    // std::map orders the keys bytewise, whatever order the hash table holds them in.
    std::map<std::string_view, const Value*> sorted;
    // The views and pointers refer into `values_`, which stays unchanged while this const method
    // runs.
    for (const auto& [key, value] : values_)
        sorted.emplace(key, &value);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : sorted) {
        nlohmann::ordered_json entry;
        // The variant's index picks the name, so its alternatives must stay in the order int,
        // float, text, as in Kind.
        entry["kind"] = kKindNames[value->index()];
        if (const auto* i = std::get_if<int32_t>(value)) {
            entry["value"] = *i;
        } else if (const auto* f = std::get_if<float>(value)) {
            entry["value"] = FloatJson(*f);
        } else {
            entry["value"] = std::get<std::string>(*value);
        }
        out[std::string(key)] = std::move(entry);
    }
    // Texts are not checked for UTF-8 on the way in; replace what JSON cannot carry.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// ---------------------------------------------------------------------------
// The developer's journal of writes.

bool PreferenceStore::JournalTo(const std::filesystem::path& file, std::string& problem) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = file.string() + ": " + std::strerror(errno);
        return false;
    }
    // The old journal is closed only once the new file is open, so a failed call leaves the
    // current journal working.
    if (journal_ >= 0) close(journal_);
    journal_ = fd;
    return true;
}

// Wraps a single write as a batch entry so that JournalBegin handles one format. Returns 0 without
// a journal, which Finish reads as nothing to close; this also spares the string copies.
template <class V>
uint64_t PreferenceStore::JournalOne(std::string_view key, const V& value) {
    if (journal_ < 0) return 0;
    PreferenceBatch::Write write{std::string(key), {}};
    // A string_view does not convert to std::string implicitly, so text is built explicitly;
    // int32_t, float and Deleted are assigned as they are.
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        write.value = std::string(value);
    } else {
        write.value = value;
    }
    return JournalBegin(&write, 1);
}

// Appends the line that announces a write and returns its number. A null `writes` stands for
// DeleteAll. The caller checks that a journal is open.
uint64_t PreferenceStore::JournalBegin(const PreferenceBatch::Write* writes, size_t count) {
    nlohmann::ordered_json line;
    // Counting up before use makes the first number differ from the 0 that means no journal,
    // provided the counter starts at 0. JournalTo does not reset it, so numbers run on when the
    // journal changes file.
    line["begin"] = ++journalled_;
    if (!writes) {
        line["deleteAll"] = true;
    } else {
        nlohmann::ordered_json& list = line["writes"] = nlohmann::ordered_json::array();
        for (size_t i = 0; i < count; ++i) {
            const PreferenceBatch::Write& w = writes[i];
            nlohmann::ordered_json entry{{"key", w.key}};
            if (const auto* v = std::get_if<int32_t>(&w.value)) {
                entry["kind"] = kKindNames[kInt];
                entry["value"] = *v;
            } else if (const auto* f = std::get_if<float>(&w.value)) {
                entry["kind"] = kKindNames[kFloat];
                entry["value"] = FloatJson(*f);
            } else if (const auto* t = std::get_if<std::string>(&w.value)) {
                entry["kind"] = kKindNames[kText];
                entry["value"] = *t;
            } else {
                entry["deleted"] = true;
            }
            list.push_back(std::move(entry));
        }
    }
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // One append per line: a line is whole in the file or not there at all.
    [[maybe_unused]] const ssize_t n = write(journal_, text.data(), text.size());
    return journalled_;
}

void PreferenceStore::WriteFailed(const std::string& line) {
    // One message per opening: a full disk would otherwise log a line for each write that fails.
    // Callers still learn of every failure from the return value.
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::Error(line + "; later writes of this run that fail are not logged");
}

// Writes the end line that pairs with begin line `number` and hands `ok` back, so callers can
// return it directly. A begin line without its end leaves the outcome of that write unknown. A
// write to the memory database gives ok true and file false.
bool PreferenceStore::Finish(uint64_t number, bool ok) {
    if (journal_ < 0 || number == 0) return ok;
    // "file": the write reached the store file, not only this run's memory.
    const std::string text = "{\"end\":" + std::to_string(number) +
                             ",\"ok\":" + (ok ? "true" : "false") +
                             ",\"file\":" + (ok && inFile_ ? "true" : "false") + "}\n";
    [[maybe_unused]] const ssize_t n = write(journal_, text.data(), text.size());
    return ok;
}

}  // namespace engine
