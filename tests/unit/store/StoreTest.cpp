/*
 * Drives the settings store through its public interface against real files in temporary
 * directories. Most tests follow one path: put a start state on disk, open a store on it, write,
 * let the store close at the end of a scope, then open again and compare values, set-aside files
 * and captured log lines. The log capture is shared by the whole process, so a test clears or
 * takes it before the step whose lines it counts. A store must be gone before its directory is
 * opened again, because a second open is refused while the first lives. Forked processes play
 * killed games, second games, other programs and an ordinary user.
 */
#include "engine/store/Store.h"
#include "tests/unit/TestFiles.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvel
{
namespace
{
namespace fs = std::filesystem;

/// A fresh directory per test, removed afterwards.
struct TempDir : zorvel::test::TempDir
{
    TempDir() : zorvel::test::TempDir("zorvel-store") {}
};
using zorvel::test::readFile;

// Replaces the whole content of the file. The length comes from the view, so zero bytes inside
// garbage or database images are written too, and the stream closes on return, so a store opened
// next sees all the bytes.
void writeFile(const fs::path& p, std::string_view bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Runs SQL on a database file directly, to build files the store did not write.
void runSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message is copied before it is freed, and the database is closed before the assertion.
    // ASSERT_EQ returns from the function on failure, so any cleanup placed after it would be
    // skipped and the file would stay open.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Lists the set-aside databases in no particular order. Only the -wal companion is left out, so a
// file moved together with its log counts once. A -shm companion would be counted, which is why
// the test that plants one finds its files another way.
std::vector<fs::path> corruptFiles(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
    {
        const std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that does not scan the rest of the name.
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            found.push_back(e.path());
    }
    return found;
}

/// settings.db.corrupt-YYYYMMDD-HHMMSS, optionally followed by -N.
bool isCorruptName(const std::string& name)
{
    const std::string prefix = "settings.db.corrupt-";
    if (name.rfind(prefix, 0) != 0)
        return false;
    const std::string rest = name.substr(prefix.size());
    // Bounds are checked first, so a range past the end is a plain mismatch. An empty range
    // passes, so callers must rule out a zero count themselves.
    const auto digits = [&](std::size_t from, std::size_t count)
    {
        if (from + count > rest.size())
            return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (rest[i] < '0' || rest[i] > '9')
                return false;
        return true;
    };
    // The stamp has 15 characters: digits at 0 to 7, a dash at 8, digits at 9 to 14. The size test
    // comes first because rest[8] is read without a check of its own.
    if (rest.size() < 15 || !digits(0, 8) || rest[8] != '-' || !digits(9, 6))
        return false;
    // For a suffix of "-12" the rest has 18 characters, so two digits from position 16 are
    // checked. A bare dash gives size 16 and is rejected, which the digit check alone would let
    // through as an empty range.
    return rest.size() == 15 || (rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16));
}

class StoreTest : public ::testing::Test
{
protected:
    // Lines captured by an earlier test would break the exact line counts below, so every test
    // starts with an empty capture. Echo stays off during the test because many tests provoke
    // warnings on purpose.
    void SetUp() override
    {
        Log::setEcho(false);
        Log::clearCaptured();
    }
    void TearDown() override { Log::setEcho(true); }

    // A failed open is recorded as a test failure with its reason, but null is still returned.
    // Callers therefore assert on the result before they use it.
    std::unique_ptr<Store> openStore(const fs::path& dir)
    {
        std::string error;
        auto store = Store::open(dir, error);
        if (!store)
            ADD_FAILURE() << "open " << dir << " failed: " << error;
        return store;
    }

    std::unique_ptr<Store> openStore() { return openStore(m_dir.path()); }

    // A fixture member outlives the local stores of the test body, so each store has closed before
    // its directory is removed.
    TempDir m_dir;
};

TEST_F(StoreTest, extreme_values_and_awkward_keys_round_trip_and_survive_a_reopen)
{
    // `isText` tells which of the two value fields counts; the other one is left at zero or empty.
    struct Case
    {
        std::string key;
        bool isText;
        int intValue;
        std::string textValue;
    };
    // The repeating alphabet makes shifted or swapped parts visible: 4096 % 26 is 14, so
    // neighbouring stretches of 4096 bytes start with different letters.
    std::string megabyte(1 << 20, '\0');
    for (std::size_t i = 0; i < megabyte.size(); ++i)
        megabyte[i] = static_cast<char>('a' + i % 26);
    // Strings with a zero byte are built with an explicit length, since the plain constructor
    // stops at the zero: "before", the zero and "after" make 12. Both "a" and "a", zero, "b" are
    // stored, so a key cut at its zero byte would overwrite the other. The quoted keys hold SQL
    // that would do harm if a key were pasted into a statement.
    const std::vector<Case> cases = {
        {"Tank1", false, INT_MAX, {}},
        {"Total_Currency", false, INT_MIN, {}},
        {"zero", false, 0, {}},
        {"minus one", false, -1, {}},
        {"empty text", true, 0, ""},
        {"long text", true, 0, megabyte},
        {"utf-8 text", true, 0, "Z\xC3\xB6rvel \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE"},
        {"text with a nul", true, 0, std::string("before\0after", 12)},
        {"it's", false, 7, {}},
        {"\"; DROP TABLE kv; --", true, 0, "still here"},
        {"Robert'); DELETE FROM kv WHERE ('1'='1", false, 42, {}},
        {"%_*?[]", false, 3, {}},
        {"", false, 11, {}},
        {"a", false, 1, {}},
        {std::string("a\0b", 3), false, 2, {}},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", true, 0, "key in Cyrillic"},
    };

    // The defaults passed here equal none of the stored values, so a key that is missing or held
    // under the other type fails the comparison instead of matching by accident.
    const auto expectAll = [&](const Store& store, const char* when)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(when) + ", key '" + c.key + "'");
            EXPECT_TRUE(store.has(c.key));
            if (c.isText)
                EXPECT_EQ(store.getText(c.key, "default"), c.textValue);
            else
                EXPECT_EQ(store.getInt(c.key, 12345), c.intValue);
        }
    };

    {
        auto store = openStore();
        ASSERT_TRUE(store);
        for (const Case& c : cases)
        {
            if (c.isText)
                store->setText(c.key, c.textValue);
            else
                store->setInt(c.key, c.intValue);
        }
        expectAll(*store, "same session");
    }
    // The first store closed at the end of the block above, so these values can come only from
    // disk.
    auto reopened = openStore();
    ASSERT_TRUE(reopened);
    expectAll(*reopened, "after reopen");
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(StoreTest, a_key_reads_only_as_the_type_it_holds)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        // The text "5" and the integer 5 would look equal to a store that converts between types.
        // The switched keys are written twice, and the later write decides the type.
        store->setText("text", "5");
        store->setInt("int", 5);
        store->setInt("switched", 9);
        store->setText("switched", "now text");
        // The zero values of both types look alike but are still a change of type.
        store->setInt("empty text", 0);
        store->setText("empty text", "");
        store->setText("zero", "");
        store->setInt("zero", 0);

        // Neither -7 nor "dflt" is stored anywhere, so getting one back shows that the read fell
        // through to its default. The reads without a default argument give 0 and the empty
        // string.
        EXPECT_EQ(store->getInt("text", -7), -7);
        EXPECT_EQ(store->getText("int", "dflt"), "dflt");
        EXPECT_EQ(store->getInt("switched", -7), -7);
        EXPECT_EQ(store->getInt("missing"), 0);
        EXPECT_EQ(store->getText("missing"), "");
        EXPECT_FALSE(store->has("missing"));
        EXPECT_TRUE(store->has("text"));
    }
    // The same reads after a reopen show that the type is saved with the value. "empty text" must
    // give back its stored empty string and not "dflt", so a stored empty text stays different
    // from an absent one.
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getText("switched"), "now text");
    EXPECT_EQ(store->getInt("switched", -7), -7);
    EXPECT_EQ(store->getInt("int"), 5);
    EXPECT_EQ(store->getText("int", "dflt"), "dflt");
    EXPECT_EQ(store->getInt("empty text", -7), -7);
    EXPECT_EQ(store->getText("empty text", "dflt"), "");
    EXPECT_EQ(store->getInt("zero", -7), 0);
    EXPECT_EQ(store->getText("zero", "dflt"), "dflt");
}

TEST_F(StoreTest, unchanged_write_costs_no_disk_write)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        store->clear(); // nothing stored yet, so nothing to delete
        EXPECT_EQ(store->diskWrites(), 0u);

        // Two new keys make two disk writes. The loop below repeats them in 200 calls, and the
        // count must stay at 2.
        store->setInt("timeTM", 60);
        store->setText("adId", "ca-app-1");
        EXPECT_EQ(store->diskWrites(), 2u);
        for (int frame = 0; frame < 100; ++frame)
        {
            store->setInt("timeTM", 60);
            store->setText("adId", "ca-app-1");
        }
        EXPECT_EQ(store->diskWrites(), 2u);

        // Three changes in a row, from integer 60 to 59, to the text "59", then back to integer
        // 59, take the count from 2 to 5. Comparing values without their type would miss the last
        // two.
        store->setInt("timeTM", 59);
        store->setText("timeTM", "59"); // same key, other type: a change
        store->setInt("timeTM", 59);
        EXPECT_EQ(store->diskWrites(), 5u);
    }
    // The cache is filled from the file at open, so values from the last run count as unchanged.
    auto store = openStore();
    ASSERT_TRUE(store);
    store->setInt("timeTM", 59);
    store->setText("adId", "ca-app-1");
    // The counter belongs to the store object and starts at zero, so this covers just the two
    // calls after the reopen.
    EXPECT_EQ(store->diskWrites(), 0u);
}

TEST_F(StoreTest, clear_deletes_every_key_for_the_next_run_too)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        store->setInt("Tank1", 4);
        store->setText("id", "x");
        store->clear();
        EXPECT_FALSE(store->has("Tank1"));
        EXPECT_FALSE(store->has("id"));
        // A write after the clear must outlast it. If the delete reached the disk later than this
        // write, "after" would be missing on the next run.
        store->setInt("after", 1);
    }
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->has("Tank1"));
    EXPECT_FALSE(store->has("id"));
    EXPECT_EQ(store->getInt("after"), 1);
}

/// The files of a real store: a checkpointed multi-page settings.db, and the write-ahead log of
/// later writes as a killed game would leave it.
struct StoreFiles
{
    std::string db;    ///< settings.db after a commit
    std::string wal;   ///< settings.db-wal holding writes made after that commit
    std::string freed; ///< settings.db after most keys were cleared again, so it has free pages
};

// Takes three snapshots from one open store, so the order of steps matters: the database right
// after a commit, the log after one more write, then the database again once nearly everything was
// deleted. On a failed open all three strings are empty, which the caller's size checks catch.
StoreFiles validStoreFiles()
{
    TempDir dir;
    std::string error;
    auto store = Store::open(dir.path(), error);
    if (!store)
        return {};
    // 200 values of 1000 bytes give about 200,000 bytes of content, well above the 100,000 the
    // caller asks for, so the file has many pages to damage.
    for (int i = 0; i < 200; ++i)
        store->setText("key" + std::to_string(i), std::string(1000, static_cast<char>('a' + i % 26)));
    store->commit();
    StoreFiles files{readFile(store->file()), {}, {}};
    // Written after the commit, so "a" is in the log snapshot. Finding it in a fresh store would
    // mean that an old log had been replayed.
    store->setInt("a", 5);
    files.wal = readFile(store->file().string() + "-wal");
    // Deleting the 200 large values and committing one small one leaves pages without content in
    // the file, which the free-list case needs.
    store->clear();
    store->setInt("b", 1);
    store->commit();
    files.freed = readFile(store->file());
    return files;
}

TEST_F(StoreTest, every_start_state_ends_on_a_usable_store_without_losing_the_old_file)
{
    const StoreFiles validFiles = validStoreFiles();
    const std::string& valid = validFiles.db;
    ASSERT_GT(valid.size(), 100'000u);
    ASSERT_FALSE(validFiles.wal.empty());
    // The seed is fixed and the generator is defined by the standard, so every run plants the same
    // bytes and a failure can be repeated.
    std::mt19937 rng(7);
    std::string randomBytes(8192, '\0');
    for (char& c : randomBytes)
        c = static_cast<char>(rng());

    struct Case
    {
        const char* name;
        std::function<void(const fs::path& settingsFile)> prepare;
        bool movedAside; ///< an unreadable file is kept under a corrupt name; anything else is used as is
    };
    // The cases go from nothing at all, through bytes that are not a sound database, to readable
    // SQLite files whose tables or rows the store does not accept. The first two are used in
    // place. The 60-byte cut ends inside SQLite's 100-byte file header, while the half-length cut
    // keeps the header and loses later pages.
    const std::vector<Case> cases = {
        {"missing data dir", [](const fs::path&) {}, false},
        {"empty file", [](const fs::path& f) { writeFile(f, ""); }, false},
        {"truncated inside the header", [&](const fs::path& f) { writeFile(f, valid.substr(0, 60)); }, true},
        {"truncated to half", [&](const fs::path& f) { writeFile(f, valid.substr(0, valid.size() / 2)); }, true},
        {"zero-filled", [](const fs::path& f) { writeFile(f, std::string(4096, '\0')); }, true},
        {"a text file", [](const fs::path& f) { writeFile(f, "Tank1=3\nCash=100\n"); }, true},
        {"random bytes", [&](const fs::path& f) { writeFile(f, randomBytes); }, true},
        {"garbage with a write-ahead log beside it",
         [&](const fs::path& f)
         {
             writeFile(f, randomBytes);
             writeFile(f.string() + "-wal", validFiles.wal);
         },
         true},
        {"scribbled pages",
         [&](const fs::path& f)
         {
             // The first 8192 bytes stay as they were, so the file still begins like a good
             // database. After that 64 bytes are overwritten at every 4096-byte step without
             // changing the length, so neither the header nor the size gives the damage away.
             std::string bytes = valid;
             for (std::size_t i = 8192; i < bytes.size(); i += 4096)
                 bytes.replace(i, 64, randomBytes.substr(0, 64));
             writeFile(f, bytes);
         },
         true},
        {"a damaged list of free pages",
         [&](const fs::path& f)
         {
             // Every row still reads; only the integrity check sees that the next writes would
             // land on pages that are not free.
             const std::string& bytes = validFiles.freed;
             // Reads a big-endian number, the byte order of SQLite's file header: the bytes 0x10
             // 0x00 give 4096. Without the cast to unsigned char, bytes from 0x80 up could be
             // sign-extended and spoil the result.
             const auto be = [&](std::size_t at, int n)
             {
                 std::size_t v = 0;
                 for (int i = 0; i < n; ++i)
                     v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
                 return v;
             };
             // The page size sits in two bytes at offset 16. 65536 does not fit there, so the file
             // format writes it as 1.
             const std::size_t pageSize = be(16, 2) == 1 ? 65536 : be(16, 2);
             // Offset 32 holds the number of the first page in the free list. Zero means no free
             // pages, and page 1 carries the file header, so only a number above 1 gives something
             // to damage.
             const std::size_t trunk = be(32, 4);
             ASSERT_GT(trunk, 1u);
             std::string damaged = bytes;
             // Pages are numbered from 1, so page 3 of 4096 bytes starts at 8192. The first 8
             // bytes of a free-list page are the link to the next one and the count of its
             // entries, and both become nonsense here.
             damaged.replace((trunk - 1) * pageSize, 8, 8, '\x7f');
             writeFile(f, damaged);
         },
         true},
        {"a database of another schema",
         [](const fs::path& f)
         { runSql(f, "CREATE TABLE prefs(name TEXT, value); INSERT INTO prefs VALUES('a', 1);"); },
         true},
        {"a kv table with other columns",
         [](const fs::path& f)
         { runSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES('a', 1);"); },
         true},
        {"a kv row of unknown kind",
         [](const fs::path& f)
         {
             // The one fault is in the row: kind 7. Kind 0 is the one that another test inserts
             // from outside and reads back as an integer.
             runSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER, ival INTEGER, tval TEXT);"
                       "INSERT INTO kv VALUES('a', 7, 1, NULL);");
         },
         true},
        {"an integer beyond 32 bits",
         [](const fs::path& f)
         {
             // 4294967296 is 2 to the power 32, so its low 32 bits are all zero. Cut down to an
             // int it would read as 0, the same as a missing key, so only the moved file shows
             // that it was noticed.
             runSql(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER, ival INTEGER, tval TEXT);"
                       "INSERT INTO kv VALUES('a', 0, 4294967296, NULL);");
         },
         true},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir root;
        // Two directory levels that do not exist yet, so in the "missing data dir" case the store
        // has to create both.
        const fs::path dir = root.path() / "nested" / "zorvel";
        const fs::path file = dir / "settings.db";
        // The comparison goes through string_view so that it compares characters. Comparing the
        // two pointers would depend on whether equal literals share storage.
        if (std::string_view(c.name) != "missing data dir")
            fs::create_directories(dir);
        c.prepare(file);
        // Both files are read before the open, since opening may rename them and put new ones in
        // their place.
        const std::string before = fs::exists(file) ? readFile(file) : "";
        const std::string walBefore = readFile(file.string() + "-wal");
        Log::clearCaptured();

        {
            auto store = openStore(dir);
            ASSERT_TRUE(store);
            // "key0" is in the valid database and "a" in the log and the planted rows, so either
            // one showing up means that old content leaked into the fresh store. The write of 77
            // then shows that the store can be used, and the reopen below looks for it.
            EXPECT_FALSE(store->has("a"));
            EXPECT_FALSE(store->has("key0"));
            EXPECT_EQ(store->getInt("a"), 0);
            store->setInt("a", 77);
        }

        // Read after the store has closed, so lines logged while closing are counted too.
        const std::vector<fs::path> aside = corruptFiles(dir);
        const std::vector<std::string> lines = Log::take();
        if (c.movedAside)
        {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(isCorruptName(aside[0].filename().string())) << aside[0];
            EXPECT_EQ(readFile(aside[0]), before) << "the unreadable file must be kept byte for byte";
            // Its log belongs to it: replayed into the fresh file it would bring old pages back.
            EXPECT_EQ(readFile(aside[0].string() + "-wal"), walBefore);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
            EXPECT_EQ(lines[0].find('\n'), std::string::npos) << "one log line";
        }
        else
        {
            EXPECT_TRUE(aside.empty());
            // The message part of an assertion is evaluated only when it fails, so front() is
            // never called on an empty vector. Other checks in these tests rely on the same rule.
            EXPECT_TRUE(lines.empty()) << lines.front();
        }

        auto reopened = openStore(dir);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->getInt("a"), 77);
        // The second open must find a healthy file: moving anything aside again would raise the
        // count.
        EXPECT_EQ(corruptFiles(dir).size(), aside.size());
    }
}

TEST_F(StoreTest, repeated_corruption_keeps_every_moved_aside_file)
{
    // The rounds run so quickly that several can fall into the same second and so share a time
    // stamp. A move that reused the name would overwrite an earlier file, and one content would be
    // missing from the set.
    const fs::path file = m_dir.path() / "settings.db";
    std::set<std::string> expected;
    for (int round = 0; round < 3; ++round)
    {
        const std::string garbage = "garbage of round " + std::to_string(round);
        expected.insert(garbage);
        writeFile(file, garbage);
        auto store = openStore();
        ASSERT_TRUE(store);
    }
    std::set<std::string> kept;
    for (const fs::path& p : corruptFiles(m_dir.path()))
    {
        EXPECT_TRUE(isCorruptName(p.filename().string())) << p;
        kept.insert(readFile(p));
    }
    // Comparing contents instead of names works because each round writes different text, and the
    // names depend on the clock.
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(Log::captured().size(), 3u);
}

TEST_F(StoreTest, open_refuses_a_data_dir_it_cannot_use_and_names_it)
{
    struct Case
    {
        const char* name;
        std::function<fs::path(const fs::path& root)> prepare; ///< returns the data dir to open
        std::string mustMention;
    };
    // Each case makes the directory unusable in another way and names the part of the path that
    // the message must contain, so the player can tell which path is meant.
    const std::vector<Case> cases = {
        {"data dir is a file",
         [](const fs::path& root)
         {
             writeFile(root / "plain", "x");
             return root / "plain";
         },
         "plain"},
        {"data dir below a file",
         [](const fs::path& root)
         {
             writeFile(root / "plain", "x");
             return root / "plain" / "zorvel";
         },
         "plain/zorvel"},
        {"settings.db is a directory",
         [](const fs::path& root)
         {
             fs::create_directories(root / "d" / "settings.db" / "inner");
             return root / "d";
         },
         "settings.db"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir root;
        const fs::path dir = c.prepare(root.path());
        std::string error;
        EXPECT_EQ(Store::open(dir, error), nullptr);
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
    }
    // Nothing that could not be opened is treated as corrupt and moved.
    TempDir root;
    fs::create_directories(root.path() / "settings.db" / "inner");
    std::string error;
    EXPECT_EQ(Store::open(root.path(), error), nullptr);
    // The inner directory still being in place shows that settings.db was neither renamed nor
    // emptied.
    EXPECT_TRUE(fs::is_directory(root.path() / "settings.db" / "inner"));
    EXPECT_TRUE(corruptFiles(root.path()).empty());
}

TEST_F(StoreTest, a_second_game_on_the_same_data_dir_is_refused)
{
    auto first = openStore();
    ASSERT_TRUE(first);

    std::string error;
    // The same-process attempt is checked as well as the child below because POSIX record locks do
    // not conflict within one process. A lock built on those alone would let this open through.
    EXPECT_EQ(Store::open(m_dir.path(), error), nullptr);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(m_dir.path().string()), std::string::npos) << error;

    // Another process: exit code 0 when refused with the message, 1 when it got in, 2 for a wrong message.
    const auto childOpen = [&]()
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            std::string childError;
            auto store = Store::open(m_dir.path(), childError);
            // _exit skips the destructors and exit handlers that the child inherited. A normal
            // return would carry on with the test there and remove the directory that the parent
            // is still using.
            _exit(store ? 1 : (childError.find("already running") != std::string::npos ? 0 : 2));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(childOpen(), 0);

    first.reset();
    EXPECT_EQ(childOpen(), 1) << "the lock must go with the store";
    // The child that got in ended without closing its store, so this open also shows that a lock
    // does not outlive its process.
    auto again = openStore();
    EXPECT_TRUE(again);
}

TEST_F(StoreTest, failed_writes_keep_values_readable_log_once_and_are_saved_when_the_disk_recovers)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        // Saved before the failures begin, so Tank1 has an older value on disk that the later 2
        // must replace.
        store->setInt("Tank1", 1);
        store->injectWriteFailure(true);
        store->setInt("Tank1", 2);
        store->setText("adId", "new");
        // The last frame is 49, so timeTM ends at 60 - 49 = 11. Together with the two writes
        // above, 52 calls fail, yet one log line is expected.
        for (int frame = 0; frame < 50; ++frame)
            store->setInt("timeTM", 60 - frame);

        EXPECT_EQ(store->getInt("Tank1"), 2);
        EXPECT_EQ(store->getText("adId"), "new");
        EXPECT_EQ(store->getInt("timeTM"), 11);
        std::vector<std::string> lines = Log::take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot save"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(store->file().string()), std::string::npos) << lines[0];

        store->injectWriteFailure(false);
        // A single new change is enough to bring the earlier ones along: the reopen below finds
        // Tank1, adId and timeTM although none of them is written again.
        store->setInt("Cash", 5);
        lines = Log::take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("takes writes again"), std::string::npos) << lines[0];

        // A change still pending when the game quits gets its last try at close.
        store->injectWriteFailure(true);
        // The write fails while the fault is on, and the fault goes off with no further call on
        // the store, so only closing it can save Rated.
        store->setInt("Rated", 1);
        store->injectWriteFailure(false);
    }
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Tank1"), 2);
    EXPECT_EQ(store->getText("adId"), "new");
    EXPECT_EQ(store->getInt("timeTM"), 11);
    EXPECT_EQ(store->getInt("Cash"), 5);
    EXPECT_EQ(store->getInt("Rated"), 1);
}

TEST_F(StoreTest, a_store_closed_while_writes_fail_keeps_its_last_saved_state)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        store->setInt("Tank1", 3);
        store->setText("adId", "kept");
        // The fault stays on until the store is destroyed, so the try at close fails as well. The
        // clear and the new key are visible in memory but must not touch the saved values.
        store->injectWriteFailure(true);
        store->setInt("Tank1", 4);
        store->clear();
        store->setInt("new", 1);
        store->commit();
        EXPECT_EQ(store->getInt("new"), 1);
        EXPECT_FALSE(store->has("Tank1"));
    }
    const std::vector<std::string> lines = Log::take();
    // One line for the first failed write and one for the loss at close. The failures between
    // them, including the explicit commit, add nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("unsaved"), std::string::npos) << lines[1];

    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(corruptFiles(m_dir.path()).empty());
    EXPECT_TRUE(Log::captured().empty());
    // The disk must show the state before the failures as a whole. Tank1 at 4 or a missing adId
    // would mean that part of the failed changes had got through.
    EXPECT_EQ(store->getInt("Tank1"), 3);
    EXPECT_EQ(store->getText("adId"), "kept");
    EXPECT_FALSE(store->has("new"));
}

TEST_F(StoreTest, commit_puts_everything_into_the_settings_file_itself)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    store->setInt("Tank1", 9);
    store->setText("adId", "ca-app");
    store->commit();

    // settings.db alone, without its write-ahead log, must hold the values after a commit.
    TempDir copy;
    // Copied while the first store is still open, so closing it cannot have helped to fill the
    // file. The second store opens in another directory and does not meet the first one's lock.
    fs::copy_file(store->file(), copy.path() / "settings.db");
    auto fromCopy = openStore(copy.path());
    ASSERT_TRUE(fromCopy);
    EXPECT_EQ(fromCopy->getInt("Tank1"), 9);
    EXPECT_EQ(fromCopy->getText("adId"), "ca-app");
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(StoreTest, a_killed_writer_loses_nothing_it_reported_written)
{
    // Round and index are both in the key, so no round overwrites another and each kill can be
    // checked on its own later.
    const auto key = [](int round, int i)
    {
        // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) about "literal" + std::string here.
        std::string k = "r";
        k += std::to_string(round);
        k += 'k';
        k += std::to_string(i);
        return k;
    };
    // Depends on both numbers, so a value saved under the wrong key shows up: round 2, index 3
    // gives 200,000 - 21 + 3 = 199,982.
    const auto value = [](int round, int i) { return round * 100'000 - i * 7 + 3; };
    std::mt19937 rng(20240601);
    // Indexed by round: the highest index that the writer reported before it died, or -1 if no
    // report arrived.
    std::vector<int> lastReported;
    // With a last report of 10, keys 0 to 10 must hold their values, 11 is left open, and 12 to 59
    // must be absent. A failed ASSERT leaves just this lambda, not the test.
    const auto expectRound = [&](const Store& store, int r)
    {
        for (int i = 0; i <= lastReported[r]; ++i)
            ASSERT_EQ(store.getInt(key(r, i), INT_MIN), value(r, i)) << key(r, i);
        // The write in flight at the kill may or may not have landed; none after it can have.
        for (int i = lastReported[r] + 2; i < lastReported[r] + 50; ++i)
            ASSERT_FALSE(store.has(key(r, i))) << key(r, i);
    };

    // 20 kills in the test suite; the long soak asks for a thousand through ZORVEL_STORE_KILLS.
    const char* kills = std::getenv("ZORVEL_STORE_KILLS");
    // atoi gives 0 for text that is no number, so an unset variable, "abc", "0" and "-5" all fall
    // back to 20.
    const int rounds = kills && std::atoi(kills) > 0 ? std::atoi(kills) : 20;
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            // The child needs only the write end. The parent closes its copy of that end further
            // down; if it kept it, reading after the kill would never reach the end of the pipe.
            close(fds[0]);
            // The fork copied the parent's captured lines, and any line left over would look like
            // a failed write in the loop below.
            Log::clearCaptured();
            std::string error;
            auto store = Store::open(m_dir.path(), error);
            if (!store)
                _exit(3);
            for (std::int32_t i = 0;; ++i)
            {
                // The index goes out only after setInt has returned and no warning was logged, so
                // a report means that the store claimed the value was written. The loop has no
                // normal end: an exit code of 3, 4 or 5 means that something went wrong.
                store->setInt(key(round, i), value(round, i));
                if (!Log::captured().empty()) // a failed write is not a committed one
                    _exit(4);
                // A write this small goes into a pipe in one piece, so the kill cannot leave the
                // parent with half an index.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    _exit(5);
            }
        }
        close(fds[1]);

        // Kill after a random number of reports and a random extra delay, so the kill lands at
        // every phase of a commit over the rounds.
        const int reportsBeforeKill = static_cast<int>(rng() % 300);
        int last = -1;
        std::int32_t index = 0;
        while (last < reportsBeforeKill && read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index))
            last = index;
        usleep(rng() % 300);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports sent between the last read and the kill are still in the pipe. Left out, they
        // would make `last` too low, and keys rightly on disk would fail the check for absent
        // ones. Waiting first means that the writer is gone, so this loop ends.
        while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index))
            last = index;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with exit code " << WEXITSTATUS(status);
        lastReported.push_back(last);

        Log::clearCaptured();
        auto store = openStore();
        ASSERT_TRUE(store);
        EXPECT_TRUE(Log::captured().empty()) << Log::captured().front();
        // This round and the one before it, which has now been through one more killed writer; every
        // round once more at the end. Each key is checked a fixed number of times, so the check
        // grows with the rounds, not with their square.
        for (int r = std::max(0, round - 1); r <= round; ++r)
            expectRound(*store, r);
        if (round + 1 == rounds)
            for (int r = 0; r < round - 1; ++r)
                expectRound(*store, r);
    }
}

/// The files a run leaves when it is killed: settings.db as it stood at the last checkpoint, and
/// the write-ahead log of every write since. `before` runs before a checkpoint, `after` after it.
struct KilledRun
{
    std::string db;
    std::string wal;
};

// With `checkpoint` false nothing separates the two steps, so the log carries the writes of both.
// A failed open gives empty strings, which the caller's checks for non-empty files are there to
// catch.
KilledRun killedRun(const std::function<void(Store&)>& before, const std::function<void(Store&)>& after,
                    bool checkpoint)
{
    TempDir dir;
    std::string error;
    auto store = Store::open(dir.path(), error);
    if (!store)
        return {};
    before(*store);
    if (checkpoint)
        store->commit();
    after(*store);
    // Read while the store is still open: these are the bytes a SIGKILL would leave behind.
    return {readFile(store->file()), readFile(store->file().string() + "-wal")};
}

TEST_F(StoreTest, a_log_found_without_its_file_or_beside_another_is_moved_aside_whole_and_its_values_kept)
{
    // These two give three settings in total, since Tank1 is written in both. It must come back as
    // 6; a 4 would mean that the log was read only up to its older state.
    const auto someSettings = [](Store& s)
    {
        s.setInt("Tank1", 4);
        s.setText("MainBannerId", "ca-app-pub-1/2");
    };
    const auto laterSettings = [](Store& s)
    {
        s.setInt("Tank1", 6);
        s.setInt("Total_Currency", 250);
    };
    // Never checkpointed: the log holds every page of the store.
    const KilledRun firstRun = killedRun(someSettings, laterSettings, false);
    // Checkpointed, then changed: the log holds the changed table page but not the schema page.
    const KilledRun laterRun = killedRun(someSettings, laterSettings, true);
    // A store of many pages changed after its checkpoint: its log lacks most of the table.
    const KilledRun grownRun = killedRun(
        [](Store& s)
        {
            for (int i = 0; i < 100; ++i)
                s.setText("key" + std::to_string(i), std::string(500, 'x'));
        },
        [](Store& s) { s.setInt("key7", 1); }, true);
    // The same, grown further after its checkpoint: its log holds a new root page of the table that
    // points at pages only that store has.
    const KilledRun grownMore = killedRun(
        [](Store& s)
        {
            for (int i = 0; i < 100; ++i)
                s.setText("key" + std::to_string(i), std::string(500, 'x'));
        },
        [](Store& s)
        {
            for (int i = 100; i < 200; ++i)
                s.setText("key" + std::to_string(i), std::string(500, 'y'));
        },
        true);
    // A small store whose own log is long gone, checkpointed into its file.
    const KilledRun otherStore = killedRun([](Store& s) { s.setInt("Cash", 77); }, [](Store&) {}, true);
    ASSERT_FALSE(firstRun.wal.empty());
    ASSERT_FALSE(laterRun.wal.empty());
    ASSERT_FALSE(grownRun.wal.empty());
    ASSERT_FALSE(otherStore.db.empty());
    // Filler that is no valid index. It shows that the store does not depend on a -shm file it
    // finds, and that such a file is kept as it was.
    const std::string shm(32768, '\x5a');

    // The optional fields separate a missing file from an empty one, which the store words
    // differently in its warning. An empty `ints` means that the game has to start on defaults.
    struct Case
    {
        const char* name;
        std::optional<std::string> db; ///< settings.db as found; none: missing
        std::string wal;
        std::optional<std::string> shm;
        std::vector<std::pair<std::string, int>> ints; ///< values the game must start with
        std::string mustSay;                           ///< in the warning
    };
    // Where the log holds a whole store, its values are expected. Where it lacks pages or is no
    // log, the defaults are. In the last case the file is complete by itself, so its Cash of 77
    // must win and nothing may come from the foreign log.
    const std::vector<Case> cases = {
        {"missing file, log of a run never checkpointed",
         std::nullopt,
         firstRun.wal,
         std::nullopt,
         {{"Tank1", 6}, {"Total_Currency", 250}},
         "is missing but its write-ahead log is there"},
        {"empty file, log of a run never checkpointed",
         "",
         firstRun.wal,
         shm,
         {{"Tank1", 6}, {"Total_Currency", 250}},
         "is empty but its write-ahead log is there"},
        {"missing file, log of the changes after a checkpoint",
         std::nullopt,
         laterRun.wal,
         std::nullopt,
         {{"Tank1", 6}, {"Total_Currency", 250}},
         "kept the 3 setting(s) of its write-ahead log"},
        {"missing file, log that lacks pages of a larger store",
         std::nullopt,
         grownRun.wal,
         shm,
         {},
         "does not hold a whole store"},
        {"missing file, a log that is no log",
         std::nullopt,
         std::string(4096, '\x11'),
         std::nullopt,
         {},
         "starting on defaults"},
        {"a file with the log of another store beside it",
         otherStore.db,
         grownMore.wal,
         shm,
         {{"Cash", 77}},
         "kept the 1 setting(s) of the file without its write-ahead log"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir root;
        const fs::path file = root.path() / "settings.db";
        if (c.db)
            writeFile(file, *c.db);
        writeFile(file.string() + "-wal", c.wal);
        if (c.shm)
            writeFile(file.string() + "-shm", *c.shm);
        Log::clearCaptured();
        {
            auto store = openStore(root.path());
            ASSERT_TRUE(store);
            for (const auto& [key, value] : c.ints)
                EXPECT_EQ(store->getInt(key, INT_MIN), value) << key;
            // Tank1 and key7 were written in the runs that supplied the logs, so either one here
            // would mean that an incomplete log was partly used.
            if (c.ints.empty())
            {
                EXPECT_FALSE(store->has("Tank1") || store->has("key7"));
            }
            // The cases with two integers are those built from `someSettings`, which also wrote
            // this text. It makes the third setting that the warning counts.
            if (c.ints.size() == 2)
            {
                EXPECT_EQ(store->getText("MainBannerId"), "ca-app-pub-1/2");
            }
            EXPECT_EQ(store->unsavedChanges(), 0u) << "the kept values are in the new file";
            // Shows that the rebuilt store takes writes. It is looked for again after the reopen.
            store->setInt("after", 1);
        }
        const std::vector<std::string> lines = Log::take();
        // The move and the rescue of the values must share one line, however many files were
        // moved.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("warning: settings: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.mustSay), std::string::npos) << lines[0];

        // The files as found, byte for byte, under one corrupt-stamped name.
        std::string stem;
        for (const auto& e : fs::directory_iterator(root.path()))
        {
            const std::string name = e.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0 &&
                name.find("corrupt") != std::string::npos)
                stem = e.path().string().substr(0, e.path().string().size() - 4);
        }
        ASSERT_FALSE(stem.empty());
        EXPECT_TRUE(isCorruptName(fs::path(stem).filename().string())) << stem;
        EXPECT_NE(lines[0].find(fs::path(stem).filename().string()), std::string::npos) << lines[0];
        EXPECT_EQ(readFile(stem + "-wal"), c.wal);
        // Exactly the files that were there may be set aside: a missing database must not turn up
        // as an empty one.
        EXPECT_EQ(fs::exists(stem), c.db.has_value());
        if (c.db)
        {
            EXPECT_EQ(readFile(stem), *c.db);
        }
        EXPECT_EQ(fs::exists(stem + "-shm"), c.shm.has_value());
        if (c.shm)
        {
            EXPECT_EQ(readFile(stem + "-shm"), *c.shm);
        }

        auto reopened = openStore(root.path());
        ASSERT_TRUE(reopened);
        // The first open must settle the matter. A second warning here would mean that the rebuilt
        // file or its log was doubted again.
        EXPECT_TRUE(Log::captured().empty()) << Log::captured().front();
        EXPECT_EQ(reopened->getInt("after"), 1);
        for (const auto& [key, value] : c.ints)
            EXPECT_EQ(reopened->getInt(key, INT_MIN), value) << key;
    }
}

/// A small tmpfs mounted for one test, so the disk can really fill up. Mounting needs root (or the
/// right to mount); without it the test says so and is skipped.
class SmallDisk
{
public:
    // A refused mount is not a test failure: the reason is taken from errno at once, before
    // another call can change it, and the test decides what to do.
    explicit SmallDisk(const fs::path& where, std::size_t bytes) : m_where(where)
    {
        fs::create_directories(where);
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("zorvel-test", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            m_mounted = true;
        else
            m_why = std::strerror(errno);
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the mount away even if a file on it is still open. It has to go before
        // the surrounding directory is deleted, so the object is declared after its TempDir and is
        // destroyed first.
        if (m_mounted)
            ::umount2(m_where.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same place a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }

    /// Writes a filler file until the disk is full.
    void fill()
    {
        const int fd = ::open((m_where / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0)
        {
        }
        // The last partial block, byte by byte, so no space at all is left.
        while (fd >= 0 && ::write(fd, "f", 1) > 0)
        {
        }
        if (fd >= 0)
            ::close(fd);
    }
    void makeRoom() { fs::remove(m_where / "filler"); }

private:
    fs::path m_where;
    bool m_mounted = false;
    std::string m_why; ///< why the mount was refused
};

TEST_F(StoreTest, a_full_disk_keeps_the_save_readable_says_disk_full_and_saves_when_space_returns)
{
    struct Case
    {
        const char* name;
        bool killedRun; ///< the last run was killed: its changes are still in the write-ahead log
    };
    for (const Case& c : {Case{"a checkpointed save", false}, Case{"the log of a killed run", true}})
    {
        SCOPED_TRACE(c.name);
        TempDir root;
        SmallDisk disk(root.path() / "disk", 1 << 20);
        // GTEST_SKIP returns from the whole test, so without the right to mount neither case runs.
        if (!disk.mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << disk.why() << ")";
        const fs::path dir = root.path() / "disk" / "zorvel";
        const fs::path file = dir / "settings.db";
        {
            auto store = openStore(dir);
            ASSERT_TRUE(store);
            store->setInt("Tank1", 5);
            store->setText("MainBannerId", "ca-app-pub-1/2");
            if (c.killedRun)
            {
                // Tank1 and the banner id are now in the file, and Total_Currency goes only to the
                // log. Closing the store would tidy that up, so the bytes are read first and
                // written back after the close, which leaves the directory as a kill would.
                store->commit();
                store->setInt("Total_Currency", 120);
                const std::string db = readFile(file);
                const std::string wal = readFile(file.string() + "-wal");
                store.reset();
                writeFile(file, db);
                writeFile(file.string() + "-wal", wal);
            }
        }
        // Makes the later check on the same file meaningful: if it were already there, nothing
        // could be said about what the open creates.
        ASSERT_FALSE(fs::exists(file.string() + "-shm"));
        disk.fill();
        Log::clearCaptured();

        auto store = openStore(dir);
        ASSERT_TRUE(store) << "a full disk must not keep the game from starting";
        EXPECT_EQ(store->getInt("Tank1"), 5);
        EXPECT_EQ(store->getText("MainBannerId"), "ca-app-pub-1/2");
        // Total_Currency was only in the log, so 120 shows that the log is read even though the
        // disk has no room. The other case never wrote it and gets the default.
        EXPECT_EQ(store->getInt("Total_Currency", -1), c.killedRun ? 120 : -1);
        EXPECT_FALSE(fs::exists(file.string() + "-shm")) << "nothing that needs disk space is made at start";

        // A level's worth of changes while the disk stays full: readable, one warning that says why.
        store->setInt("Tank1", 6);
        // Thirty values go to one key. Unsaved changes count keys and not calls, so together with
        // Tank1 the expected number is 2, and the last value ends in 29.
        for (int i = 0; i < 30; ++i)
            store->setText("FbMainLeftBannerId", "id-" + std::to_string(i) + std::string(200, 'z'));
        EXPECT_EQ(store->getInt("Tank1"), 6);
        EXPECT_EQ(store->getText("FbMainLeftBannerId"), "id-29" + std::string(200, 'z'));
        EXPECT_EQ(store->unsavedChanges(), 2u);
        std::vector<std::string> lines = Log::take();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("warning: settings: cannot save to " + file.string() + ": disk full", 0), 0u)
            << lines[0];

        // Space comes back: the main loop's poll saves what waited, without another change.
        disk.makeRoom();
        // Saving need not happen on the first poll, so the loop allows up to 200 tries of 10 ms,
        // about two seconds, and stops as soon as nothing waits.
        for (int i = 0; i < 200 && store->unsavedChanges() > 0; ++i)
        {
            store->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(store->unsavedChanges(), 0u);
        lines = Log::take();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("takes writes again"), std::string::npos) << lines[0];
        EXPECT_EQ(store->lockWaitMicroseconds(), 0);
        // Closed explicitly, because `store` would otherwise live to the end of the loop body and
        // the reopen would be refused.
        store.reset();

        auto reopened = openStore(dir);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->getInt("Tank1"), 6);
        EXPECT_EQ(reopened->getText("FbMainLeftBannerId"), "id-29" + std::string(200, 'z'));
        EXPECT_EQ(reopened->getInt("Total_Currency", -1), c.killedRun ? 120 : -1);
    }
}

/// Another program on the settings file, in a process of its own: it opens the file with plain
/// SQLite, takes the write lock, reports through a pipe and lets go when told.
class OtherProgram
{
public:
    /// `sql` runs inside BEGIN IMMEDIATE ... COMMIT.
    OtherProgram(const fs::path& file, std::string sql)
    {
        // One pipe for each direction: the child waits on the first for the word to commit and
        // reports on the second whether it has the lock.
        int toChild[2];
        int toParent[2];
        // If a pipe is missing, m_pid stays at -1, so `locked` is false and the other methods
        // return without doing anything.
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            close(toChild[1]);
            close(toParent[0]);
            sqlite3* db = nullptr;
            char report = 'F';
            // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
            // first write. 'L' is sent only after the statement has run too, so the change is
            // pending while the lock is held.
            if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
                report = 'L';
            if (write(toParent[1], &report, 1) != 1 || report != 'L')
                _exit(3);
            char go = 0;
            // Blocks here with the transaction open. If the parent closes the pipe without a word,
            // read returns 0 and the child exits with 4, so its change is never committed.
            if (read(toChild[0], &go, 1) != 1)
                _exit(4);
            if (go == 'd') // let go a moment after being told, while the game is already closing
                usleep(100'000);
            const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(rc == SQLITE_OK ? 0 : 5);
        }
        close(toChild[0]);
        close(toParent[1]);
        m_toChild = toChild[1];
        m_fromChild = toParent[0];
        char report = 0;
        // Waits for the child's report, so once the constructor returns with `locked` true the
        // lock is really held and the test needs no sleep. A child that dies early closes the pipe
        // and counts as not locked.
        m_locked = read(m_fromChild, &report, 1) == 1 && report == 'L';
    }
    ~OtherProgram() { release('n'); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool locked() const { return m_locked; }
    /// 'n': commit now; 'd': commit a tenth of a second later. Returns at once.
    bool tell(char how)
    {
        if (m_told || m_pid <= 0)
            return false;
        m_told = true;
        return write(m_toChild, &how, 1) == 1;
    }
    /// Waits for the program to end; its exit code is 0 when it committed.
    int wait()
    {
        if (m_pid <= 0)
            return -1;
        close(m_toChild);
        close(m_fromChild);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int release(char how = 'n')
    {
        tell(how);
        return wait();
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
    int m_fromChild = -1;
    bool m_locked = false;
    bool m_told = false;
};

TEST_F(StoreTest, another_program_holding_the_write_lock_never_stalls_a_write_and_loses_nothing)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        store->setInt("Tank1", 1);
    }
    const fs::path file = m_dir.path() / "settings.db";
    {
        // The new row stays uncommitted until release. It is read back at the end as 9, which
        // shows that the game's own saves did not overwrite the other program's work.
        OtherProgram other(file, "INSERT OR REPLACE INTO kv VALUES('outside', 0, 9, NULL)");
        ASSERT_TRUE(other.locked());
        Log::clearCaptured();

        // Opened while the lock is held: reading must work all the same, and the write lock
        // matters only for saving.
        auto store = openStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("Tank1"), 1);
        for (int i = 0; i < 20; ++i)
            store->setInt("k" + std::to_string(i), i * 3);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(store->getInt("k" + std::to_string(i), -1), i * 3);
        // Twenty different keys wait, so the count is 20. The zero lock wait below shows that the
        // writes gave up at once instead of sitting out a timeout.
        EXPECT_EQ(store->unsavedChanges(), 20u);
        EXPECT_EQ(store->lockWaitMicroseconds(), 0) << "a write waited for the lock";
        std::vector<std::string> lines = Log::take();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind(
                      "warning: settings: cannot save to " + file.string() + ": another program holds it locked", 0),
                  0u)
            << lines[0];

        // The lock frees: the queued writes go in with the next try.
        EXPECT_EQ(other.release(), 0);
        store->commit();
        EXPECT_EQ(store->unsavedChanges(), 0u);
        lines = Log::take();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find("takes writes again"), std::string::npos) << lines[0];

        // Locked again while the game quits: the closing store waits for it, briefly.
        OtherProgram again(file, "SELECT 1");
        ASSERT_TRUE(again.locked());
        store->setInt("Rated", 1);
        EXPECT_EQ(store->unsavedChanges(), 1u);
        EXPECT_EQ(store->lockWaitMicroseconds(), 0);
        // Told before the store closes; lets go while the store waits.
        ASSERT_TRUE(again.tell('d'));
        // The order matters: the child sleeps a tenth of a second after being told, and the store
        // must already be closing by then. Waiting for the child first would free the lock too
        // early and test nothing.
        store.reset();
        EXPECT_EQ(again.wait(), 0);
    }
    // One warning for the new refusal, and the save on the way out instead of a loss.
    const std::vector<std::string> lines = Log::take();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("another program holds it locked"), std::string::npos) << lines[0];
    // The exact numbers show that the failed setInt counted as the one attempt and that Rated was
    // the one setting saved on the way out.
    EXPECT_NE(lines[1].find("takes writes again after 1 failed attempt(s); 1 pending setting(s) saved"),
              std::string::npos)
        << lines[1];
    auto store = openStore();
    ASSERT_TRUE(store);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(store->getInt("k" + std::to_string(i), -1), i * 3);
    EXPECT_EQ(store->getInt("outside"), 9);
    EXPECT_EQ(store->getInt("Rated"), 1);
}

TEST_F(StoreTest, while_the_game_runs_no_other_program_or_second_game_gets_at_the_file)
{
    auto first = openStore();
    ASSERT_TRUE(first);
    first->setInt("Tank1", 2);
    const fs::path dir = m_dir.path();

    // Another program using the file the ordinary way is refused at once, and the game's writes
    // go on as before.
    const pid_t pid = fork();
    if (pid == 0)
    {
        sqlite3* db = nullptr;
        int rc = sqlite3_open((dir / "settings.db").c_str(), &db);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // An exit status carries 8 bits, and SQLite keeps its primary result code in the low 8, so
        // a more detailed form of "busy" still arrives as SQLITE_BUSY.
        _exit(rc & 0xff);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SQLITE_BUSY);
    first->setInt("Tank1", 3);
    EXPECT_EQ(first->unsavedChanges(), 0u);

    // A second game, however it names the data dir and whatever happened to the lock file.
    struct Case
    {
        const char* name;
        std::function<fs::path()> prepare; ///< returns the data dir the second game is given
    };
    // The cases run in this order against the same running game, so the lock-file cases build on
    // each other. Deleting or replacing the file gives a newcomer a different file to lock, so a
    // lock tied to that file alone would not stop it.
    const std::vector<Case> cases = {
        {"the same path", [&] { return dir; }},
        {"a path with a dot and a slash at the end", [&] { return fs::path(dir.string() + "/./"); }},
        {"a link to the data dir",
         [&]
         {
             // The link lies beside the data directory and not inside it, so removing the
             // directory does not remove the link. One left by an earlier run would make the
             // creation fail, hence the removal before it.
             const fs::path link = dir.parent_path() / (dir.filename().string() + "-link");
             std::error_code ec;
             fs::remove(link, ec);
             fs::create_directory_symlink(dir, link);
             return link;
         }},
        {"the lock file deleted while the first game runs",
         [&]
         {
             fs::remove(dir / "settings.lock");
             return dir;
         }},
        {"the lock file replaced by another file",
         [&]
         {
             writeFile(dir / "settings.lock.new", "");
             // The rename swaps the file in one step: the name stays the same, but the first
             // game's open handle now refers to the old file.
             fs::rename(dir / "settings.lock.new", dir / "settings.lock");
             return dir;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path second = c.prepare();
        std::string error;
        // Tried in this process and again in a child, since some kinds of lock hold only between
        // processes.
        EXPECT_EQ(Store::open(second, error), nullptr);
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        // Another process: 0 when refused with the message, 1 when it got in, 2 for a wrong message.
        const pid_t child = fork();
        if (child == 0)
        {
            std::string childError;
            auto store = Store::open(second, childError);
            _exit(store ? 1 : (childError.find("already running") != std::string::npos ? 0 : 2));
        }
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    }
    std::error_code ec;
    fs::remove(dir.parent_path() / (dir.filename().string() + "-link"), ec);
    first.reset();
    auto again = openStore();
    ASSERT_TRUE(again);
    // The write made after the other program was turned away is the one that counts, so 3 and not
    // 2.
    EXPECT_EQ(again->getInt("Tank1"), 3);
}

TEST_F(StoreTest, a_read_only_save_is_read_says_once_that_progress_cannot_be_saved_and_keeps_changes_until_quit)
{
    {
        auto store = openStore();
        ASSERT_TRUE(store);
        store->setInt("Tank1", 3);
        store->setText("MainBannerId", "seed");
    }
    const fs::path file = m_dir.path() / "settings.db";
    // Only the file loses its write permission. The directory stays writable, so the store could
    // still create or rename files there and must choose not to.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const std::string before = readFile(file);

    // Root may write any file, so a root run plays the player as an ordinary user in a child.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const bool asRoot = geteuid() == 0;
    if (asRoot)
    {
        // The child's user differs from the owner of the directory, so it is opened to everyone;
        // otherwise the directory, not the file, would be what stops the save.
        ASSERT_EQ(chmod(m_dir.path().c_str(), 0777), 0);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        close(fds[0]);
        // The group has to change first: once the user id is given up, the process no longer has
        // the right to change its group.
        if (asRoot && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        // The child gathers plain text instead of asserting, because a failed assertion recorded
        // there would never reach the parent's test result.
        std::string report;
        const auto note = [&](const std::string& line) { report += line + "\n"; };
        Log::clearCaptured();
        {
            std::string error;
            auto store = Store::open(m_dir.path(), error);
            note(store ? "opened" : "refused: " + error);
            if (store)
            {
                note("Tank1=" + std::to_string(store->getInt("Tank1")) + " id=" + store->getText("MainBannerId"));
                // The last frame is 29, and 4 + 29 % 2 gives 5. With the banner id and Rated that
                // leaves three changed keys, hence "unsaved=3" in the expected text.
                for (int frame = 0; frame < 30; ++frame)
                    store->setInt("Tank1", 4 + frame % 2);
                store->setText("MainBannerId", "remote");
                store->setInt("Rated", 1);
                // Both calls give the store another occasion to try and to complain, and neither
                // may add a line to the log.
                store->poll();
                store->commit();
                note("Tank1=" + std::to_string(store->getInt("Tank1")) + " id=" + store->getText("MainBannerId") +
                     " Rated=" + std::to_string(store->getInt("Rated")) +
                     " unsaved=" + std::to_string(store->unsavedChanges()));
                for (const std::string& line : Log::take())
                    note("log: " + line);
            }
        }
        // The store closed at the brace above, so these lines come from closing. The two prefixes
        // keep them apart from the warning given during play.
        for (const std::string& line : Log::take())
            note("at quit: " + line);
        const bool ok = write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(ok ? 0 : 4);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    // Reads until the child closes its end, and only then waits for it. The other way round, a
    // report larger than the pipe holds would leave both processes waiting for each other.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << report;

    const std::string expected = "opened\n"
                                 "Tank1=3 id=seed\n"
                                 "Tank1=5 id=remote Rated=1 unsaved=3\n"
                                 "log: warning: settings: cannot save to " +
                                 file.string() +
                                 ": the file is read-only, so progress cannot be saved; changes from now on stay in "
                                 "memory until the game quits\n"
                                 "at quit: warning: settings: closing " +
                                 file.string() + " with 3 unsaved change(s); they are lost\n";
    EXPECT_EQ(report, expected);
    // A file that cannot be written is not a damaged one: it must keep its bytes and its name.
    EXPECT_EQ(readFile(file), before);
    EXPECT_TRUE(corruptFiles(m_dir.path()).empty());
}

TEST_F(StoreTest, the_current_store_is_forgotten_when_it_closes)
{
    auto store = openStore();
    ASSERT_TRUE(store);
    // The registered pointer does not own the store, so the store has to clear it when it is
    // destroyed. Otherwise `current` would hand out a dangling pointer after the reset.
    Store::setCurrent(store.get());
    EXPECT_EQ(Store::current(), store.get());
    store.reset();
    EXPECT_EQ(Store::current(), nullptr);
}
} // namespace
} // namespace zorvel
