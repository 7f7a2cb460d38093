/*
 * Tests the preference store against real SQLite files, including files and disks that fail. Each
 * test gets its own directory, writes through a store or straight into the file, and then opens a
 * further store there to see what was really saved. A CapturingLogSink made just before the step
 * under test shows how much was logged. Two kinds of trouble are kept apart: a file with unusable
 * content is set aside and replaced, while a good file that cannot be written is read and left as
 * it is. The last test covers the lock on the data directory.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/CapturingLogSink.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/SmallDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// A fresh data directory per test, removed afterwards.
class PrefsTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files. Removing the directory first clears what an aborted run with the same id may have
    // left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("lanesplit-prefs-" + std::to_string(getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file() const { return dir_ / "prefs.sqlite"; }
    // Lists what the store set aside as corrupt. After sorting, a store file comes before its own
    // -wal and -shm, because a name sorts before longer names that begin with it.
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
                out.push_back(e.path());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
};

TEST_F(PrefsTest, EachKindRoundTripsAndSurvivesReopening) {
    const float kInf = std::numeric_limits<float>::infinity();
    {
        // The scope closes this store before the file is opened again, so the values below must
        // come from disk.
        PreferenceStore store(dir_);
        EXPECT_TRUE(store.isOpen());
        EXPECT_TRUE(store.SetInt("min", std::numeric_limits<int32_t>::min()));
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("negzero", -0.0f);
        store.SetFloat("inf", kInf);
        store.SetString("empty", "");
        store.SetString("utf8", "Überholspur \xF0\x9F\x8F\x8D");
        // The explicit length of 3 keeps the zero byte; a plain literal would end at it.
        store.SetString("nul", std::string_view("a\0b", 3));
        store.SetInt("replaced", 1);
        store.SetString("replaced", "now text");  // a key changes kind on write
    }
    for (int pass = 0; pass < 2; ++pass) {  // the in-memory copy, then the file again
        // Each pass opens a store of its own, so the second also shows that opening and reading
        // left the values unchanged.
        PreferenceStore store(dir_);
        EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int32_t>::min());
        EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(store.GetFloat("tenth", 0.0f), 0.1f);
        // -0.0 equals 0.0 in a comparison, so only the sign bit tells whether it was kept.
        EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
        EXPECT_EQ(store.GetFloat("inf", 0.0f), kInf);
        EXPECT_EQ(store.GetString("empty", "d"), "");
        EXPECT_EQ(store.GetString("utf8"), "Überholspur \xF0\x9F\x8F\x8D");
        EXPECT_EQ(store.GetString("nul"), std::string("a\0b", 3));
        EXPECT_EQ(store.GetString("replaced"), "now text");
        // The text replaced the integer under the same key, so reading an integer gives the
        // default and not the old 1.
        EXPECT_EQ(store.GetInt("replaced", -7), -7);
    }
}

TEST_F(PrefsTest, AbsentKeyAndOtherKindReadAsTheDefaultWithoutALog) {
    PreferenceStore store(dir_);
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "x");
    // Made after the writes, so it captures the reads alone.
    CapturingLogSink log;
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("absent", "def"), "def");
    EXPECT_FALSE(store.HasKey("absent"));
    // Kinds are not converted: the stored 2.5 does not read as 2 but gives the default 42.
    EXPECT_EQ(store.GetInt("f", 42), 42);
    EXPECT_EQ(store.GetInt("s", 42), 42);
    EXPECT_EQ(store.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("i", "def"), "def");
    EXPECT_TRUE(store.HasKey("f"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, KeysFullOfQuotesAndSqlAreStoredAsThemselves) {
    const std::vector<std::string> keys = {
        "plain",        "it's",
        "\"double\"",   "'; DROP TABLE prefs; --",
        "x' OR '1'='1", "key\"); DELETE FROM prefs; SELECT (\"",
        "?1",           "",
    };
    {
        PreferenceStore store(dir_);
        for (size_t i = 0; i < keys.size(); ++i)
            store.SetInt(keys[i], static_cast<int>(i));
        // Deleting a key that does not exist still counts as success.
        EXPECT_TRUE(store.DeleteKey("' OR 1=1 --"));  // matches no key, deletes nothing
    }
    PreferenceStore store(dir_);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    }
    // Must remove one row by its key; the check on "plain" shows that the table and the other rows
    // are still there.
    store.DeleteKey("'; DROP TABLE prefs; --");
    EXPECT_FALSE(store.HasKey("'; DROP TABLE prefs; --"));
    EXPECT_TRUE(store.HasKey("plain"));
}

TEST_F(PrefsTest, EveryWriteIsOnDiskForASecondStoreAtOnce) {
    PreferenceStore writer(dir_);
    // Each call opens a new store on the same directory while the writer stays open, so a value it
    // finds has already left the writer's memory. The temporary closes at the end of its
    // statement.
    auto reader = [&] { return std::make_unique<PreferenceStore>(dir_); };

    writer.SetInt("coins", 120);
    EXPECT_EQ(reader()->GetInt("coins", 0), 120);
    writer.SetFloat("volume", 0.75f);
    EXPECT_EQ(reader()->GetFloat("volume", 0.0f), 0.75f);
    writer.SetString("name", "rider");
    EXPECT_EQ(reader()->GetString("name"), "rider");
    writer.SetInt("coins", 80);
    EXPECT_EQ(reader()->GetInt("coins", 0), 80);
    writer.DeleteKey("coins");
    EXPECT_FALSE(reader()->HasKey("coins"));
    EXPECT_TRUE(reader()->HasKey("name"));
    writer.DeleteAll();
    EXPECT_EQ(reader()->DumpJson(), "{}");
    EXPECT_EQ(PreferenceStore::Current(), &writer);  // a later store leaves the current one
}

/// A store of ours with one page in the middle overwritten.
void DamagePage(const fs::path& dir) {
    {
        // The store has to be closed before its file is read as bytes, so that the saved rows are
        // in that file.
        PreferenceStore store(dir);
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(60, 'v'));
    }
    std::string bytes = ReadFile(dir / "prefs.sqlite");
    // 300 values of 60 characters make at least 18000 bytes, which passes the 16384 needed here.
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites 64 bytes from offset 8192. The header at the start of the file stays whole, so
    // the file still looks like a database when it is opened.
    for (size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i)
        bytes[i] = '\xA5';
    WriteFile(dir / "prefs.sqlite", bytes);
}

/// A valid database that is not a preference store.
void ForeignDatabase(const fs::path& dir) {
    // SQLite opens this file without complaint; only its tables show that it is not ours.
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(
        db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PrefsTest, AnUnusableFileIsKeptBesideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"garbage with a log beside it",
         [](const fs::path& d) {
             WriteFile(d / "prefs.sqlite", "this is not a database, just some bytes\n");
             WriteFile(d / "prefs.sqlite-wal", "stray log");
         }},
        {"damaged page", DamagePage},
        {"another program's database", ForeignDatabase},
        {"a directory in its place",
         [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(dir_);
        // In the directory case there are no bytes to compare, so the content check is skipped.
        const bool isFile = fs::is_regular_file(file());
        const std::string before = isFile ? ReadFile(file()) : "";
        const bool hadWal = fs::exists(dir_ / "prefs.sqlite-wal");

        CapturingLogSink log;
        {
            PreferenceStore store(dir_);
            // Exactly one line per unusable file, whatever the number of steps that failed on the
            // way.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_THAT(log.lines()[0].text, HasSubstr(file().string()));
            EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
            EXPECT_TRUE(store.isOpen());
            EXPECT_EQ(store.DumpJson(), "{}");
            EXPECT_TRUE(store.SetInt("fresh", 1));
        }
        const auto kept = KeptFiles();  // sorted: the store file comes before its -wal and -shm
        ASSERT_FALSE(kept.empty());
        // The message must name both the store's path and the place where the old file now lies.
        EXPECT_THAT(log.lines()[0].text, HasSubstr(kept[0].string()));
        if (isFile) {
            EXPECT_EQ(ReadFile(kept[0]), before);
        }
        if (hadWal) {
            // SQLite looks for a log under the database's name plus "-wal", so the log has to be
            // renamed along with its file to stay with it.
            EXPECT_EQ(ReadFile(kept[0].string() + "-wal"), "stray log");
        }

        PreferenceStore again(dir_);  // the fresh store is a good one
        EXPECT_EQ(again.GetInt("fresh", 0), 1);
        // Still the one line from the first opening: the replacement opened without a new
        // complaint.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(PrefsTest, WithNoUsableDirectoryTheStoreLivesForThisRunOnly) {
    WriteFile(dir_ / "blocker", "a file where a directory should be");
    // The first path runs through a regular file, so no directory can be made there; the second is
    // empty.
    for (const fs::path& where : {dir_ / "blocker" / "data", fs::path()}) {
        CapturingLogSink log;
        PreferenceStore store(where);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("will not be saved"));
        // The write succeeds although nothing reaches a disk: the store goes on in memory.
        EXPECT_TRUE(store.SetInt("k", 3));
        EXPECT_EQ(store.GetInt("k", 0), 3);
    }
    EXPECT_FALSE(fs::exists("prefs.sqlite"));  // never falls back to the working directory
}

TEST_F(PrefsTest, RefusedWritesLeaveTheStoreAsItWas) {
    PreferenceStore store(dir_);
    store.SetFloat("f", 1.0f);
    CapturingLogSink log;
    // SQLite turns a bound NaN into NULL, so such a value could not be read back as a float. The
    // write is refused and the old value stays.
    EXPECT_FALSE(store.SetFloat("f", std::nanf("")));
    EXPECT_EQ(store.GetFloat("f", 0.0f), 1.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);

    store.Close();
    EXPECT_FALSE(store.SetInt("late", 1));
    // Reading from a closed store gives the default and adds no warning: the two counted below are
    // the NaN and the late write.
    EXPECT_EQ(store.GetFloat("f", 0.0f), 0.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    // The same object can be opened again and loads its values from the file.
    EXPECT_TRUE(store.Open(dir_));
    EXPECT_EQ(store.GetFloat("f", 0.0f), 1.0f);
    EXPECT_FALSE(store.HasKey("late"));
}

TEST_F(PrefsTest, FacadeActsOnTheCurrentStoreAndDropsWritesWithoutOne) {
    {
        CapturingLogSink log;
        // The warnings below depend on no store being current, so one left over from another test
        // must stop this one.
        ASSERT_EQ(PreferenceStore::Current(), nullptr);
        Prefs::SetInt("lost", 1);
        Prefs::SetString("lost", "x");
        // One warning for each dropped write; the reads that follow simply give defaults.
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
        EXPECT_EQ(Prefs::GetInt("lost", 9), 9);
        EXPECT_FALSE(Prefs::HasKey("lost"));
        EXPECT_EQ(Prefs::DumpJson(), "{}");
    }
    {
        // Constructing the store makes it the current one, and the facade calls below reach it
        // without being told.
        PreferenceStore store(dir_);
        Prefs::SetString("zeta", "last");
        Prefs::SetFloat("beta", 0.1f);
        Prefs::SetInt("alpha", -3);
        Prefs::SetInt("gone", 1);
        Prefs::DeleteKey("gone");
        Prefs::Save();
        EXPECT_EQ(store.GetInt("alpha", 0), -3);
        EXPECT_EQ(Prefs::GetFloat("beta", 0.0f), 0.1f);
        // Keys come out sorted, not in the order written: "zeta" was set first and stands last.
        // The float prints as 0.1, without the digits its binary form would add.
        EXPECT_EQ(Prefs::DumpJson(),
                  "{\n"
                  "  \"alpha\": {\n    \"kind\": \"int\",\n    \"value\": -3\n  },\n"
                  "  \"beta\": {\n    \"kind\": \"float\",\n    \"value\": 0.1\n  },\n"
                  "  \"zeta\": {\n    \"kind\": \"text\",\n    \"value\": \"last\"\n  }\n"
                  "}");
        Prefs::DeleteAll();
        EXPECT_FALSE(Prefs::HasKey("alpha"));
    }
    // Destroying the store clears the pointer, so the facade is left without a store and not with
    // a dead one.
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

// A purchase is two writes (the balance, the ownership): a failure between them
// must leave both as they were, in the file and in what the game reads.
TEST_F(PrefsTest, ABatchIsWrittenWholeOrNotAtAll) {
    {
        PreferenceStore store(dir_);
        store.SetInt("Currency", 500);

        PreferenceBatch purchase;
        purchase.SetInt("Currency", 0);
        purchase.SetInt("Bike_02Owned", 1);
        purchase.SetInt("Currency", 100);  // the last write of a key wins
        // Three calls touched two keys, and a repeated key takes the place of its earlier write.
        EXPECT_EQ(purchase.writes().size(), 2u);
        // The batch answers from its own pending writes, before anything is committed.
        EXPECT_EQ(purchase.GetInt("Currency", -1), 100);
        ASSERT_TRUE(store.Commit(purchase));
        EXPECT_EQ(store.GetInt("Currency"), 100);
        EXPECT_EQ(store.GetInt("Bike_02Owned"), 1);

        // Another connection makes the second write fail inside the transaction.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        // The trigger aborts an insert of this one key and lets others through, so the failure
        // strikes a transaction that also holds a good write.
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER fail_owned BEFORE INSERT ON prefs"
                               " WHEN NEW.key = 'Bike_03Owned'"
                               " BEGIN SELECT RAISE(ABORT, 'disk gone'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);

        // If any part of this batch stayed, the balance would read 0 or the bike would be owned.
        PreferenceBatch second;
        second.SetInt("Currency", 0);
        second.SetInt("Bike_03Owned", 1);
        CapturingLogSink log;
        EXPECT_FALSE(store.Commit(second));
        EXPECT_TRUE(log.Contains("Bike_03Owned"));
        // Checks the copy in memory, which must not run ahead of the file when the transaction is
        // rolled back.
        EXPECT_EQ(store.GetInt("Currency"), 100);
        EXPECT_FALSE(store.HasKey("Bike_03Owned"));

        // A value the store refuses refuses the whole batch before anything is written.
        PreferenceBatch refused;
        refused.SetInt("Currency", 1);
        refused.SetFloat("musicVolume", std::nanf(""));
        // The good write of 1 shares the batch with a NaN, so the balance has to remain 100.
        EXPECT_FALSE(store.Commit(refused));
        EXPECT_EQ(store.GetInt("Currency"), 100);

        PreferenceBatch removal;
        removal.DeleteKey("Bike_02Owned");
        removal.SetString("LastDate", "x");
        // Goes through the facade but lands in the same store, which is the current one.
        EXPECT_TRUE(Prefs::Commit(removal));
        EXPECT_FALSE(store.HasKey("Bike_02Owned"));
        // A key marked for deletion in the batch reads as the default there.
        EXPECT_EQ(removal.GetInt("Bike_02Owned", 7), 7);
    }
    // The first store is closed by now, so this confirms on disk what was checked in memory.
    PreferenceStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("Currency"), 100);
    EXPECT_FALSE(reopened.HasKey("Bike_02Owned"));
    EXPECT_FALSE(reopened.HasKey("Bike_03Owned"));
    EXPECT_EQ(reopened.GetString("LastDate"), "x");
}

// --- a good file that cannot be opened for writing ---------------------------

using engine::testing::SmallDisk;

/// Nine keys of every kind, as a player's progress would be.
void WriteProgress(const fs::path& dir) {
    // The store closes when the function returns, so callers can compare or spoil a finished file.
    PreferenceStore store(dir);
    for (int i = 0; i < 7; ++i)
        store.SetInt("level" + std::to_string(i), i + 1);
    store.SetFloat("musicVolume", 0.25f);
    store.SetString("LastDate", "-8585000000000000000");
}

// Each default differs from the value written, so a lost key cannot pass as a kept one.
void ExpectProgress(const PreferenceStore& store) {
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(store.GetInt("level" + std::to_string(i), 0), i + 1) << i;
    EXPECT_EQ(store.GetFloat("musicVolume", 0.0f), 0.25f);
    EXPECT_EQ(store.GetString("LastDate"), "-8585000000000000000");
}

TEST_F(PrefsTest, AGoodFileThatCannotBeWrittenIsReadKeptAndFoundWholeNextTime) {
    // Puts a small disk of its own at the test directory, so that filling it or making it
    // read-only does not touch the machine's real one. Mounting may not be permitted; the test is
    // then skipped.
    SmallDisk disk(dir_);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk is not permitted here";
    // Plain function pointers suffice because the lambdas capture nothing; what they need comes in
    // as arguments.
    struct Case {
        const char* what;
        void (*spoil)(const fs::path& dir, SmallDisk& disk);
        void (*mend)(const fs::path& dir, SmallDisk& disk);
    };
    const Case cases[] = {
        {"a full disk", [](const fs::path&, SmallDisk& d) { ASSERT_TRUE(d.Fill()); },
         [](const fs::path&, SmallDisk& d) { d.Free(); }},
        {"a read-only data dir",
         [](const fs::path&, SmallDisk& d) { ASSERT_TRUE(d.SetReadOnly(true)); },
         [](const fs::path&, SmallDisk& d) { ASSERT_TRUE(d.SetReadOnly(false)); }},
        {"a directory where its log goes",
         [](const fs::path& dir, SmallDisk&) { fs::create_directory(dir / "prefs.sqlite-wal"); },
         [](const fs::path& dir, SmallDisk&) { fs::remove(dir / "prefs.sqlite-wal"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the directory entry by entry, because the directory itself is the mount point
        // and must stay.
        for (const auto& e : fs::directory_iterator(dir_))
            fs::remove_all(e.path());
        WriteProgress(dir_);
        const std::string before = ReadFile(file());
        // Spoiled only after the progress is saved and its bytes are noted, since the good file
        // has to exist first.
        c.spoil(dir_, disk);
        // Two launches in a row show that the first leaves nothing behind that changes what the
        // second finds. The 99 written in the first must be gone again in the second.
        for (int launch = 0; launch < 2; ++launch) {
            CapturingLogSink log;
            PreferenceStore store(dir_);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_THAT(log.lines()[0].text, HasSubstr("progress will not be saved this run"));
            ExpectProgress(store);
            EXPECT_TRUE(store.SetInt("level0", 99));  // this run only
            EXPECT_EQ(store.GetInt("level0"), 99);
        }
        EXPECT_TRUE(KeptFiles().empty());
        // Byte for byte the same file: neither the openings nor the refused saves changed it.
        EXPECT_EQ(ReadFile(file()), before);
        c.mend(dir_, disk);
        CapturingLogSink log;
        PreferenceStore store(dir_);
        // The streamed text is evaluated only when the check fails, so indexing the first line is
        // fine when there is none.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        ExpectProgress(store);
        EXPECT_TRUE(store.SetInt("saved", 1));
    }
}

TEST_F(PrefsTest, NoStoreCanBeMadeOnAFullDiskAndNothingIsLeftBehindAsCorrupt) {
    SmallDisk disk(dir_);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk is not permitted here";
    ASSERT_TRUE(disk.Fill());
    // Repeated because a half-made file left by one launch could be taken for a corrupt store by
    // the next.
    for (int launch = 0; launch < 3; ++launch) {
        CapturingLogSink log;
        PreferenceStore store(dir_);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("progress will not be saved this run"));
    }
    EXPECT_TRUE(KeptFiles().empty());
    disk.Free();
    {
        PreferenceStore store(dir_);
        EXPECT_TRUE(store.SetInt("first", 1));
    }
    // A second store reads the value back, which proves that saving works again once there is
    // room.
    EXPECT_EQ(PreferenceStore(dir_).GetInt("first"), 1);
}

TEST_F(PrefsTest, ADiskThatFillsDuringTheRunIsLoggedOnceAndKeepsWhatWasSaved) {
    SmallDisk disk(dir_);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small disk is not permitted here";
    PreferenceStore store(dir_);
    ASSERT_TRUE(store.SetInt("saved", 1));
    // Filled while the store is open, so opening succeeded and only later writes can fail.
    ASSERT_TRUE(disk.Fill());
    CapturingLogSink log;
    int failed = 0;
    for (int i = 0; i < 40; ++i) {
        PreferenceBatch batch;
        batch.SetString("run" + std::to_string(i), std::string(2000, 'x'));
        // Each round tries one single write and one batch of 2000 characters, so both ways of
        // saving meet the full disk. Some may still fit, and the test counts failures without
        // fixing which ones they are.
        const bool single = store.SetString("note" + std::to_string(i), std::string(2000, 'y'));
        failed += (single ? 0 : 1) + (store.Commit(batch) ? 0 : 1);
        // Memory must agree with the returned result: a write reported as failed may not be
        // readable.
        EXPECT_EQ(store.HasKey("note" + std::to_string(i)), single);
    }
    // With more than two failures, the single error line below shows that the later ones were kept
    // quiet.
    ASSERT_GT(failed, 2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("later writes of this run that fail are not logged"));
    disk.Free();
    EXPECT_TRUE(store.SetInt("saved", 2));
    EXPECT_TRUE(store.SetInt("saved", 3));
    EXPECT_EQ(log.lines().size(), 1u);
    // Opened beside the running store, it compares the file with that store's memory, key by key.
    const PreferenceStore next(dir_);
    EXPECT_EQ(next.GetInt("saved"), 3);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(next.HasKey("note" + std::to_string(i)),
                  store.HasKey("note" + std::to_string(i)));
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(PrefsTest, ADanglingLinkInThePlaceOfTheStoreIsLeftAlone) {
    // The target's directory does not exist, so a check that follows the link finds no file
    // although the name is taken.
    fs::create_symlink(dir_ / "gone" / "prefs.sqlite", file());
    CapturingLogSink log;
    {
        PreferenceStore store(dir_);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("progress will not be saved this run"));
        // Accepted for this run only, as nothing can be created behind the link.
        EXPECT_TRUE(store.SetInt("k", 1));
    }
    // Looks at the link itself; fs::exists would follow it and report nothing there.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_TRUE(KeptFiles().empty());
    // Once the place it points to is back, the link is the store.
    fs::create_directory(dir_ / "gone");
    {
        PreferenceStore store(dir_);
        EXPECT_TRUE(store.SetInt("k", 2));
    }
    EXPECT_EQ(PreferenceStore(dir_).GetInt("k"), 2);
    // The file appeared at the target, so the link was followed and not replaced.
    EXPECT_TRUE(fs::exists(dir_ / "gone" / "prefs.sqlite"));
}

TEST_F(PrefsTest, ARowThatDoesNotFitItsKindIsDroppedAndTheOthersLoad) {
    WriteProgress(dir_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // Written past the store, which could not produce such rows: 9999999999 exceeds the int32
    // limit of 2147483647, and 1e300 exceeds the float limit of about 3.4e38.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Currency', 0, 9999999999);"
                           "INSERT INTO prefs VALUES('soundVolume', 1, 1e300);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    CapturingLogSink log;
    PreferenceStore store(dir_);
    ExpectProgress(store);
    EXPECT_FALSE(store.HasKey("Currency"));
    EXPECT_FALSE(store.HasKey("soundVolume"));
    // Two bad rows cost one warning each but no error, and the file is not set aside for them.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("'Currency'"));
    EXPECT_TRUE(log.Contains("'soundVolume'"));
    EXPECT_TRUE(KeptFiles().empty());
    EXPECT_TRUE(store.SetInt("Currency", 5));  // writing the key again replaces the row
    // Read through a new store, so the replaced row is known to be in the file.
    EXPECT_EQ(PreferenceStore(dir_).GetInt("Currency"), 5);
}

TEST_F(PrefsTest, AReadOnlyStoreReadsBesideAWriterAndNeverChangesTheDir) {
    {
        // Opening a missing directory read-only gives an empty store and must not create the
        // directory.
        PreferenceStore reader(dir_ / "nothing-yet", PreferenceStore::Sync::Full,
                               PreferenceStore::Access::ReadOnly);
        EXPECT_EQ(reader.DumpJson(), "{}");
    }
    EXPECT_FALSE(fs::exists(dir_ / "nothing-yet"));

    PreferenceStore writer(dir_);
    writer.SetInt("coins", 120);
    // The writer stays open meanwhile, so the reader has to manage beside a live connection.
    PreferenceStore reader(dir_, PreferenceStore::Sync::Full, PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(reader.GetInt("coins"), 120);
    EXPECT_EQ(PreferenceStore::Current(), &writer);

    fs::create_directories(dir_ / "bad");
    WriteFile(dir_ / "bad" / "prefs.sqlite", "not a database at all, just text");
    CapturingLogSink log;
    PreferenceStore bad(dir_ / "bad", PreferenceStore::Sync::Full,
                        PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(bad.DumpJson(), "{}");
    // A store opened for writing would move this file aside; a read-only one reports it and leaves
    // it in place.
    EXPECT_EQ(ReadFile(dir_ / "bad" / "prefs.sqlite"), "not a database at all, just text");
}

// The lock file still names the last holder until a new one writes its own id: a
// launch that looks in that instant must not name a process that has ended.
TEST_F(PrefsTest, TheDataDirLockNamesItsHolderAndNeverAProcessThatHasEnded) {
    const fs::path data = dir_ / "data";
    {
        // Two lock objects in one process exclude each other as well, so the holder named here is
        // this very process.
        DataDirLock first, second;
        std::string detail;
        ASSERT_EQ(first.Acquire(data, detail), DataDirLock::Result::Held) << detail;
        EXPECT_EQ(second.Acquire(data, detail), DataDirLock::Result::InUse);
        EXPECT_EQ(detail, "process " + std::to_string(getpid()));
    }
    // The child leaves through _exit at once, so it runs none of the test program's cleanup. Its
    // id then belongs to a process that has ended.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Until it is waited for, an ended child still holds its id and would look alive to a check by
    // id.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    WriteFile(data / DataDirLock::kFileName, std::to_string(ended) + "\n");
    // Stands in for a new holder that has the lock but has not yet written its id, so the file
    // still names the ended process.
    const int holder = open((data / DataDirLock::kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    DataDirLock late;
    std::string detail;
    EXPECT_EQ(late.Acquire(data, detail), DataDirLock::Result::InUse);
    // The stale id is dropped for a general wording, while the result remains InUse.
    EXPECT_EQ(detail, "another process");
    // Closing the only descriptor releases the flock, and the same lock object can then try again
    // with success.
    close(holder);
    EXPECT_EQ(late.Acquire(data, detail), DataDirLock::Result::Held) << detail;
}

}  // namespace
}  // namespace engine
