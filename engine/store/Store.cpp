#include "engine/store/Store.h"

#include "engine/core/Log.h"
#include "engine/store/MemoryVfs.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvel
{
namespace fs = std::filesystem;

namespace
{
Store* g_current = nullptr;

constexpr const char* kFileName = "settings.db";
constexpr const char* kLockName = "settings.lock";

// ---------------------------------------------------------------------------------------------
// A pass-through VFS in front of the platform's own. It lets tests make every write to the
// settings file fail the way a full disk does, so the real SQLite error and rollback path runs
// instead of a pretend failure in our code, and it adds up the time SQLite sleeps, which it does
// only while waiting for a lock. Each Store registers its own instance so the switch affects only
// that store.

struct FaultVfs
{
    sqlite3_vfs base; ///< must stay first: SQLite hands us &base
    sqlite3_vfs* real = nullptr;
    const bool* fail = nullptr;    ///< the owning store's switch; read on every write
    std::int64_t* slept = nullptr; ///< the owning store's total of microseconds slept
    std::string name;              ///< unique per store, SQLite keeps a pointer to it
};

struct FaultFile
{
    sqlite3_file base; ///< must stay first
    const bool* fail;
    sqlite3_file* real; ///< the platform's file, allocated right behind this struct
};

sqlite3_vfs* realVfs(sqlite3_vfs* v)
{
    return reinterpret_cast<FaultVfs*>(v)->real;
}

sqlite3_file* realFile(sqlite3_file* f)
{
    return reinterpret_cast<FaultFile*>(f)->real;
}

bool failing(sqlite3_file* f)
{
    return *reinterpret_cast<FaultFile*>(f)->fail;
}

int fileClose(sqlite3_file* f)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xClose(r);
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xRead(r, buffer, amount, offset);
}

int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (failing(f))
        return SQLITE_FULL;
    sqlite3_file* r = realFile(f);
    return r->pMethods->xWrite(r, buffer, amount, offset);
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (failing(f))
        return SQLITE_IOERR_TRUNCATE;
    sqlite3_file* r = realFile(f);
    return r->pMethods->xTruncate(r, size);
}

int fileSync(sqlite3_file* f, int flags)
{
    if (failing(f))
        return SQLITE_IOERR_FSYNC;
    sqlite3_file* r = realFile(f);
    return r->pMethods->xSync(r, flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xFileSize(r, size);
}

int fileLock(sqlite3_file* f, int level)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xLock(r, level);
}

int fileUnlock(sqlite3_file* f, int level)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xUnlock(r, level);
}

int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xCheckReservedLock(r, out);
}

int fileControl(sqlite3_file* f, int op, void* arg)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xFileControl(r, op, arg);
}

int fileSectorSize(sqlite3_file* f)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xSectorSize(r);
}

int fileDeviceCharacteristics(sqlite3_file* f)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->xDeviceCharacteristics(r);
}

int fileShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmMap(r, page, pageSize, extend, out) : SQLITE_IOERR_SHMMAP;
}

int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmLock(r, offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}

void fileShmBarrier(sqlite3_file* f)
{
    sqlite3_file* r = realFile(f);
    if (r->pMethods->iVersion >= 2)
        r->pMethods->xShmBarrier(r);
}

int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmUnmap(r, deleteFlag) : SQLITE_OK;
}

int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    sqlite3_file* r = realFile(f);
    if (r->pMethods->iVersion >= 3)
        return r->pMethods->xFetch(r, offset, amount, out);
    *out = nullptr;
    return SQLITE_OK;
}

int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
{
    sqlite3_file* r = realFile(f);
    return r->pMethods->iVersion >= 3 ? r->pMethods->xUnfetch(r, offset, p) : SQLITE_OK;
}

const sqlite3_io_methods kFileMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* vfs = reinterpret_cast<FaultVfs*>(v);
    auto* file = reinterpret_cast<FaultFile*>(f);
    file->fail = vfs->fail;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = vfs->real->xOpen(vfs->real, name, file->real, flags, outFlags);
    // SQLite calls xClose on us exactly when the platform file has methods, failed open or not.
    file->base.pMethods = file->real->pMethods ? &kFileMethods : nullptr;
    return rc;
}

int vfsDelete(sqlite3_vfs* v, const char* name, int syncDir)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xDelete(r, name, syncDir);
}

int vfsAccess(sqlite3_vfs* v, const char* name, int flags, int* out)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xAccess(r, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs* v, const char* name, int outSize, char* out)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xFullPathname(r, name, outSize, out);
}

void* vfsDlOpen(sqlite3_vfs* v, const char* name)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xDlOpen(r, name);
}

void vfsDlError(sqlite3_vfs* v, int size, char* out)
{
    sqlite3_vfs* r = realVfs(v);
    r->xDlError(r, size, out);
}

using DlSymbol = void (*)(void);
DlSymbol vfsDlSym(sqlite3_vfs* v, void* handle, const char* symbol)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xDlSym(r, handle, symbol);
}

void vfsDlClose(sqlite3_vfs* v, void* handle)
{
    sqlite3_vfs* r = realVfs(v);
    r->xDlClose(r, handle);
}

int vfsRandomness(sqlite3_vfs* v, int size, char* out)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xRandomness(r, size, out);
}

int vfsSleep(sqlite3_vfs* v, int microseconds)
{
    sqlite3_vfs* r = realVfs(v);
    const int slept = r->xSleep(r, microseconds);
    if (std::int64_t* total = reinterpret_cast<FaultVfs*>(v)->slept)
        *total += slept;
    return slept;
}

int vfsCurrentTime(sqlite3_vfs* v, double* out)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xCurrentTime(r, out);
}

int vfsGetLastError(sqlite3_vfs* v, int size, char* out)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xGetLastError(r, size, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xCurrentTimeInt64(r, out);
}

int vfsSetSystemCall(sqlite3_vfs* v, const char* name, sqlite3_syscall_ptr call)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xSetSystemCall(r, name, call);
}

sqlite3_syscall_ptr vfsGetSystemCall(sqlite3_vfs* v, const char* name)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xGetSystemCall(r, name);
}

const char* vfsNextSystemCall(sqlite3_vfs* v, const char* name)
{
    sqlite3_vfs* r = realVfs(v);
    return r->xNextSystemCall(r, name);
}

// ---------------------------------------------------------------------------------------------

enum class Kind : int
{
    Int = 0, ///< the value is in ival
    Text = 1 ///< the value is in tval
};

struct Entry
{
    Kind kind = Kind::Int;
    int intValue = 0;      ///< meaningful when kind is Int
    std::string textValue; ///< meaningful when kind is Text
    bool pending = false;  ///< newer than the file: a write of it failed and awaits the next flush
};

struct KeyHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
using Clock = std::chrono::steady_clock;

/// How a check of the settings ended.
enum class Load
{
    Ok,
    Corrupt, ///< the file is not a settings store we can read: move it aside and start fresh
    Failed   ///< the file could not be read for another reason: refuse to start, touch nothing
};

/// Why the settings file takes no writes.
enum class Trouble
{
    None,
    DiskFull, ///< no space left: wait for space
    Locked,   ///< another program holds the file's write lock: wait for it to let go
    ReadOnly, ///< the file or its file system refuses writes: nothing will be saved this run
    Other     ///< any other fault: SQLite's own words say which
};

/// The one table of a settings store. SQLite keeps this text from the table's name on, so a file
/// created with or without "IF NOT EXISTS" holds the same schema.
constexpr const char* kTable = "kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1)), "
                               "ival INTEGER, tval TEXT) WITHOUT ROWID";
/// Bytes of a settings file or log read at start at most: a settings store holds a few kilobytes,
/// so anything larger is not one, and reading it whole could exhaust the memory.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
/// A write-ahead log no longer than its header holds no change.
constexpr std::size_t kWalHeaderBytes = 32;
/// s between retries while writes fail; a changed setting retries at once when connected.
constexpr double kRetrySeconds = 0.5;
/// ms a store being closed waits for another program's lock: no frame waits for it any more.
constexpr int kCloseWaitMs = 3000;

bool isCorruptionCode(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Trouble classify(int rc, int systemErrno)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return Trouble::DiskFull;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return Trouble::Locked;
    if (primary == SQLITE_READONLY || systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return Trouble::ReadOnly;
    return Trouble::Other;
}

std::string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

/// Keeps a reason on the one log line it belongs to and short enough to read: SQLite's check
/// reports one line per damaged page, and keys come from game code.
std::string oneLine(std::string_view text, std::size_t limit = 200)
{
    std::string out;
    for (char c : text.substr(0, limit))
        out += (c == '\n' || c == '\r' || c == '\0') ? ' ' : c;
    if (text.size() > limit)
        out += "...";
    return out;
}

/// The integrity check reports one line per damaged page under a "*** in database main ***"
/// heading; the first real line is enough to name the damage.
std::string firstProblem(std::string_view report)
{
    while (!report.empty())
    {
        const std::size_t end = report.find('\n');
        const std::string_view line = report.substr(0, end);
        if (!line.empty() && line.rfind("***", 0) != 0)
            return oneLine(line);
        if (end == std::string_view::npos)
            break;
        report.remove_prefix(end + 1);
    }
    return "integrity check failed";
}

/// Problems the player should hear of: progress that cannot be saved or a save set aside.
void warn(const std::string& line)
{
    log("warning: settings: " + line);
}

std::atomic<unsigned> g_vfsCounter{0};

// ---------------------------------------------------------------------------------------------
// Reading and checking the files as found. Nothing here opens them for writing: SQLite only ever
// sees copies in memory, so the checks, the replay of a write-ahead log and SQLite's clean-up on
// close change nothing on disk.

/// One file beside the store, read whole.
struct FoundFile
{
    bool exists = false;
    bool tooLarge = false; ///< larger than kMaxFileBytes; its bytes were not read
    std::string bytes;
};

/// False with error only when the file is there and cannot be read.
bool readWhole(const fs::path& path, FoundFile& out, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return true;
        error = "cannot read settings file " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st
    {
    };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        error = "settings file " + path.string() + " is not a regular file";
        return false;
    }
    out.exists = true;
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes)
    {
        out.tooLarge = true;
        ::close(fd);
        return true;
    }
    std::array<char, 65536> buffer{};
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            error = "cannot read settings file " + path.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        out.bytes.append(buffer.data(), static_cast<std::size_t>(n));
        if (out.bytes.size() > kMaxFileBytes)
        {
            out.tooLarge = true;
            out.bytes.clear();
            break;
        }
    }
    ::close(fd);
    return true;
}

/// Runs one statement and hands back the text of its first row's first column.
int pragmaText(sqlite3* db, const char* sql, std::string& out)
{
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_text(s, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

/// Reads a settings store out of an open connection, checking it all the way.
class Reader
{
public:
    Reader(sqlite3* db, std::string name) : m_db(db), m_name(std::move(name)) {}

    Load read(Cache& out, std::string& reason)
    {
        // A truncated or scribbled file often opens fine and fails only on the pages it lost.
        std::string verdict;
        int rc = pragmaText(m_db, "PRAGMA quick_check", verdict);
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot check settings file");
        if (verdict != "ok")
        {
            reason = "damaged: " + firstProblem(verdict);
            return Load::Corrupt;
        }
        bool fresh = false;
        if (const Load schema = checkSchema(reason, fresh); schema != Load::Ok || fresh)
            return schema;
        return loadRows(out, reason);
    }

private:
    /// A corruption code gets SQLite's own words (the caller names the file); any other failure
    /// gets a full sentence for the player's error message.
    Load fail(int rc, std::string& reason, const std::string& what) const
    {
        if (isCorruptionCode(rc))
        {
            reason = sqlite3_errmsg(m_db);
            return Load::Corrupt;
        }
        reason = what + " " + m_name + ": " + sqlite3_errmsg(m_db);
        return Load::Failed;
    }

    /// A file with no tables is a new store; otherwise it must hold our kv table, column by column.
    Load checkSchema(std::string& reason, bool& fresh)
    {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", -1, &s, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot read the schema of");
        rc = sqlite3_step(s);
        const int tables = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW)
            return fail(rc, reason, "cannot read the schema of");

        rc = sqlite3_prepare_v2(m_db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &s, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot read the schema of");
        std::vector<std::pair<std::string, int>> columns;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            columns.emplace_back(name ? name : "", sqlite3_column_int(s, 1));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            return fail(rc, reason, "cannot read the schema of");

        if (columns.empty())
        {
            if (tables == 0)
            {
                fresh = true;
                return Load::Ok;
            }
            reason = "wrong schema: no kv table among its " + std::to_string(tables) + " table(s)";
            return Load::Corrupt;
        }
        const std::vector<std::pair<std::string, int>> expected = {{"key", 1}, {"kind", 0}, {"ival", 0}, {"tval", 0}};
        if (columns != expected)
        {
            reason = "wrong schema: table kv has columns";
            for (const auto& [name, pk] : columns)
                reason += " " + name + (pk ? "(key)" : "");
            return Load::Corrupt;
        }
        return Load::Ok;
    }

    Load loadRows(Cache& out, std::string& reason)
    {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, ival, tval FROM kv", -1, &s, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot read the settings in");
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        {
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
            {
                sqlite3_finalize(s);
                reason = "a key that is not a text";
                return Load::Corrupt;
            }
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            Entry entry;
            const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
            const sqlite3_int64 ival = sqlite3_column_int64(s, 2);
            const bool intOk = kind == 0 && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
                               ival >= std::numeric_limits<int>::min() && ival <= std::numeric_limits<int>::max();
            const bool textOk = kind == 1 && sqlite3_column_type(s, 3) == SQLITE_TEXT;
            if (!intOk && !textOk)
            {
                sqlite3_finalize(s);
                reason =
                    "key '" + oneLine(key, 64) + "' holds no valid integer or text (kind " + std::to_string(kind) + ")";
                return Load::Corrupt;
            }
            if (intOk)
            {
                entry.kind = Kind::Int;
                entry.intValue = static_cast<int>(ival);
            }
            else
            {
                entry.kind = Kind::Text;
                entry.textValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(s, 3)));
            }
            out.insert_or_assign(std::move(key), std::move(entry));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            return fail(rc, reason, "cannot read the settings in");
        return Load::Ok;
    }

    sqlite3* m_db;
    std::string m_name; ///< the file on disk these copies came from, for messages
};

/// Checks copies of a settings file (and its log or journal, when given) and reads their settings.
Load checkCopies(MemoryFiles files, const std::string& name, Cache& out, std::string& reason)
{
    MemoryVfs vfs(files);
    if (!vfs.registered())
    {
        reason = "cannot check settings file " + name + ": out of memory";
        return Load::Failed;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE, vfs.name());
    Load result = Load::Ok;
    if (rc == SQLITE_OK)
    {
        sqlite3_extended_result_codes(db, 1);
        // The copies offer no shared memory; the exclusive mode keeps the log's index in memory.
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
    {
        reason = "cannot check settings file " + name + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        result = Load::Failed;
    }
    else
    {
        Cache values;
        result = Reader(db, name).read(values, reason);
        if (result == Load::Ok)
            out = std::move(values);
    }
    sqlite3_close(db);
    return result;
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

/// Rebuilds a settings store from its write-ahead log alone. Every page a log holds is newer than
/// the one in the file, so a log that holds every page of the store holds all of it. Only the first
/// page, with the schema, may be missing (a store that last grew in an earlier session): every
/// settings store has the same one, so a fresh store's first page stands in for it. A page of the
/// table that the log lacks is gone with the file, and the check then finds the store damaged.
Load rebuildFromLog(const std::string& log, const std::string& name, Cache& out, std::string& reason)
{
    const std::uint32_t magic = log.size() >= kWalHeaderBytes ? bigEndian32(log, 0) : 0;
    const std::uint32_t pageSize = magic ? bigEndian32(log, 8) : 0;
    if ((magic != 0x377f0682 && magic != 0x377f0683) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
    {
        reason = "it is not a write-ahead log";
        return Load::Corrupt;
    }
    MemoryFiles blank;
    {
        MemoryVfs vfs(blank);
        sqlite3* db = nullptr;
        const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) +
                                "; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; CREATE TABLE " + kTable;
        int rc = vfs.registered()
                     ? sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs.name())
                     : SQLITE_NOMEM;
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db); // moves the new store out of its log into the file
        if (rc != SQLITE_OK || blank[name].size() < pageSize)
        {
            reason = "cannot build a blank store to replay it on";
            return Load::Failed;
        }
    }
    MemoryFiles files;
    files[name] = blank[name].substr(0, pageSize);
    files[name + "-wal"] = log;
    return checkCopies(std::move(files), name, out, reason);
}
} // namespace

struct Store::Impl
{
    fs::path m_dir;          ///< the data dir, as given by the caller
    fs::path m_file;         ///< dir / settings.db
    int m_lockFd = -1;       ///< holds the flock on settings.lock for as long as the store lives
    int m_dirFd = -1;        ///< holds the flock on the data dir itself (-1 where the system has none)
    sqlite3* m_db = nullptr; ///< the one connection; null while the file takes no connection
    // Kept prepared for the life of the connection: a changed write runs these and nothing else.
    sqlite3_stmt* m_beginStmt = nullptr;
    sqlite3_stmt* m_commitStmt = nullptr;
    sqlite3_stmt* m_rollbackStmt = nullptr;
    sqlite3_stmt* m_upsertStmt = nullptr;
    sqlite3_stmt* m_deleteAllStmt = nullptr;

    Cache m_cache;                          ///< every key of the store
    std::vector<std::string> m_pendingKeys; ///< keys whose cached value is not yet in the file
    bool m_pendingClear = false;            ///< a clear() that has not reached the file yet
    std::size_t m_diskWrites = 0;           ///< write transactions attempted, failed ones included
    bool m_writesFailing = false;           ///< the last attempt failed; further failures stay quiet
    std::size_t m_failedWrites = 0;         ///< failed attempts since the disk last took a write
    Trouble m_trouble = Trouble::None;      ///< why the last attempt failed
    std::string m_troubleDetail;            ///< SQLite's words for it
    bool m_shared = false;                ///< connected without the exclusive lock (another program had the file open)
    Clock::time_point m_lastAttempt{};    ///< of a connection or a write, to pace the retries
    std::int64_t m_sleptMicroseconds = 0; ///< time SQLite slept waiting for a lock

    bool m_injectFailure = false; ///< test switch read by the fault VFS
    FaultVfs m_vfs;               ///< this store's own pass-through VFS, registered with SQLite by name
    bool m_vfsRegistered = false; ///< unregister at destruction only what was registered

    ~Impl()
    {
        if (pending())
        {
            // The game is closing: no frame waits any more, so a lock held by another program
            // gets a last bounded wait before the changes are given up.
            if (!m_db)
                connect(kCloseWaitMs);
            if (m_db)
                sqlite3_busy_timeout(m_db, kCloseWaitMs);
            flush(true);
            if (pending())
                warn("closing " + m_file.string() + " with " + std::to_string(pendingCount()) +
                     " unsaved change(s); they are lost");
        }
        closeDb();
        if (m_vfsRegistered)
            sqlite3_vfs_unregister(&m_vfs.base);
        if (m_lockFd >= 0)
            ::close(m_lockFd);
        if (m_dirFd >= 0)
            ::close(m_dirFd);
    }

    bool pending() const { return m_pendingClear || !m_pendingKeys.empty(); }
    std::size_t pendingCount() const { return m_pendingKeys.size() + (m_pendingClear ? 1 : 0); }

    bool registerVfs(std::string& error)
    {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (!real)
        {
            error = "cannot open settings in " + m_dir.string() + ": SQLite has no file system layer";
            return false;
        }
        m_vfs.real = real;
        m_vfs.fail = &m_injectFailure;
        m_vfs.slept = &m_sleptMicroseconds;
        m_vfs.name = "zorvel-store-" + std::to_string(g_vfsCounter.fetch_add(1));
        m_vfs.base = *real;
        m_vfs.base.pNext = nullptr;
        m_vfs.base.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
        m_vfs.base.zName = m_vfs.name.c_str();
        m_vfs.base.pAppData = nullptr;
        m_vfs.base.xOpen = vfsOpen;
        m_vfs.base.xDelete = vfsDelete;
        m_vfs.base.xAccess = vfsAccess;
        m_vfs.base.xFullPathname = vfsFullPathname;
        m_vfs.base.xDlOpen = vfsDlOpen;
        m_vfs.base.xDlError = vfsDlError;
        m_vfs.base.xDlSym = vfsDlSym;
        m_vfs.base.xDlClose = vfsDlClose;
        m_vfs.base.xRandomness = vfsRandomness;
        m_vfs.base.xSleep = vfsSleep;
        m_vfs.base.xCurrentTime = vfsCurrentTime;
        m_vfs.base.xGetLastError = vfsGetLastError;
        if (m_vfs.base.iVersion >= 2)
            m_vfs.base.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        if (m_vfs.base.iVersion >= 3)
        {
            m_vfs.base.xSetSystemCall = vfsSetSystemCall;
            m_vfs.base.xGetSystemCall = vfsGetSystemCall;
            m_vfs.base.xNextSystemCall = vfsNextSystemCall;
        }
        const int rc = sqlite3_vfs_register(&m_vfs.base, 0);
        if (rc != SQLITE_OK)
        {
            error = "cannot open settings in " + m_dir.string() + ": " + sqlite3_errstr(rc);
            return false;
        }
        m_vfsRegistered = true;
        return true;
    }

    /// Keeps this data dir to one game process. flock belongs to the open file description, so a
    /// second open() is refused too, in this process or another, and the kernel drops the lock when
    /// the process dies. The lock file alone is not enough: once it is deleted or replaced while a
    /// game runs, the next game locks a new file and gets in. The directory cannot go while the
    /// settings are in it, so it is locked as well, where the system can lock directories.
    bool lock(std::string& error)
    {
        const auto refused = [&](const fs::path& what)
        {
            error = "another Zorvel is already running with data dir " + m_dir.string() + " (" + what.string() +
                    " is locked)";
            return false;
        };
        m_dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_dirFd >= 0 && ::flock(m_dirFd, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno == EWOULDBLOCK)
                return refused(m_dir);
            ::close(m_dirFd);
            m_dirFd = -1;
        }
        const fs::path lockPath = m_dir / kLockName;
        m_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A lock file this user may not write still locks: flock needs no write access.
        if (m_lockFd < 0 && (errno == EACCES || errno == EROFS))
            m_lockFd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_lockFd < 0)
        {
            error = "cannot create lock file " + lockPath.string() + ": " + std::strerror(errno);
            return false;
        }
        if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno == EWOULDBLOCK)
                return refused(lockPath);
            error = "cannot lock " + lockPath.string() + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }

    void closeDb()
    {
        for (sqlite3_stmt** s : {&m_beginStmt, &m_commitStmt, &m_rollbackStmt, &m_upsertStmt, &m_deleteAllStmt})
        {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    std::string dbError() const { return m_db ? sqlite3_errmsg(m_db) : "out of memory"; }

    /// Opens the settings file for writing, once its contents have been checked (or it was moved
    /// aside). The exclusive locking mode comes first: it keeps the log's index in this process's
    /// memory, so no shared-memory file is needed (none can be made on a full disk), and SQLite
    /// holds the file's lock for the whole run, so no other program can take the write lock while
    /// the game plays. When another program has the file open already, the exclusive lock cannot be
    /// had and the store shares the file instead. SQLite never waits for a lock here (busyMs 0)
    /// except when the store is closing.
    bool connect(int busyMs)
    {
        m_lastAttempt = Clock::now();
        int systemErrno = 0;
        int rc = openConnection(true, busyMs, systemErrno);
        if (classify(rc, systemErrno) == Trouble::Locked)
            rc = openConnection(false, busyMs, systemErrno);
        if (rc == SQLITE_OK)
            return true;
        m_trouble = classify(rc, systemErrno);
        return false;
    }

    int openConnection(bool exclusive, int busyMs, int& systemErrno)
    {
        const auto failed = [&](int rc)
        {
            systemErrno = m_db ? sqlite3_system_errno(m_db) : 0;
            m_troubleDetail = oneLine(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
            closeDb();
            return rc;
        };
        int rc = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_vfs.name.c_str());
        if (rc != SQLITE_OK)
            return failed(rc);
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, busyMs);
        // SQLite falls back on reading a file it may not write; nothing could be saved through it.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            return failed(SQLITE_READONLY);
        if (exclusive && (rc = sqlite3_exec(m_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)))
            return failed(rc);

        // WAL with synchronous=NORMAL: a commit has written its frames into settings.db-wal with
        // write() before sqlite3_step returns, so the kernel holds them even if the process is
        // killed the next instant; the next open replays the WAL. Only a power cut or kernel crash
        // can lose the last commits (never corrupt the file), which is acceptable for game settings,
        // whereas synchronous=FULL would pay an fsync on every changed key. The crash test kills a
        // writer with SIGKILL to hold us to this.
        std::string journal;
        if ((rc = pragmaText(m_db, "PRAGMA journal_mode=WAL", journal)) != SQLITE_OK)
            return failed(rc);
        if (journal != "wal")
        {
            systemErrno = 0;
            m_troubleDetail = "it cannot use a write-ahead log here (journal mode is " + journal + ")";
            closeDb();
            return SQLITE_ERROR;
        }
        if ((rc = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)))
            return failed(rc);
        const std::string create = std::string("CREATE TABLE IF NOT EXISTS ") + kTable;
        if ((rc = sqlite3_exec(m_db, create.c_str(), nullptr, nullptr, nullptr)))
            return failed(rc);
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&m_beginStmt, "BEGIN IMMEDIATE"},
            {&m_commitStmt, "COMMIT"},
            {&m_rollbackStmt, "ROLLBACK"},
            {&m_upsertStmt, "INSERT OR REPLACE INTO kv(key, kind, ival, tval) VALUES (?1, ?2, ?3, ?4)"},
            {&m_deleteAllStmt, "DELETE FROM kv"},
        };
        for (const auto& [stmt, sql] : statements)
            if ((rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)))
                return failed(rc);
        sqlite3_busy_timeout(m_db, 0);
        m_shared = !exclusive;
        return SQLITE_OK;
    }

    /// Moves settings.db with its write-ahead log, shared-memory index and journal out of the way
    /// under an unused corrupt-stamped name, by renaming: the copies are the files as found, byte
    /// for byte, since no connection has had them open. Returns the new name of settings.db (which
    /// need not have existed), or empty with error set.
    fs::path moveAside(std::string& error)
    {
        const std::string stem = m_file.string() + ".corrupt-" + timeStamp();
        constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
        const auto taken = [&](const fs::path& target)
        {
            std::error_code ec;
            if (fs::exists(target, ec))
                return true;
            for (const char* suffix : kCompanions)
                if (fs::exists(target.string() + suffix, ec))
                    return true;
            return false;
        };
        fs::path target = stem;
        for (int n = 2; taken(target); ++n)
            target = stem + "-" + std::to_string(n);

        std::error_code ec;
        if (fs::exists(m_file, ec))
        {
            fs::rename(m_file, target, ec);
            if (ec)
            {
                error = "cannot move it to " + target.string() + ": " + ec.message();
                return {};
            }
        }
        // They belong to it: a log left next to a fresh settings.db would be replayed into it.
        for (const char* suffix : kCompanions)
        {
            const fs::path companion = m_file.string() + suffix;
            if (!fs::exists(companion, ec))
                continue;
            fs::rename(companion, target.string() + suffix, ec);
            if (ec)
            {
                error =
                    "moved it to " + target.string() + " but cannot move " + companion.string() + ": " + ec.message();
                return {};
            }
        }
        return target;
    }

    /// Reads the files as found, decides what to keep and moves aside what cannot be read. Only
    /// reads until then: the checks run on copies in memory.
    bool load(std::string& error)
    {
        const std::string name = m_file.string();
        FoundFile db;
        FoundFile wal;
        FoundFile journal;
        if (!readWhole(m_file, db, error) || !readWhole(name + "-wal", wal, error) ||
            !readWhole(name + "-journal", journal, error))
            return false;
        const bool noDb = !db.exists || (db.bytes.empty() && !db.tooLarge);
        const bool logHolds = wal.exists && (wal.tooLarge || wal.bytes.size() > kWalHeaderBytes);
        if (noDb && !logHolds)
            return true; // a new store

        std::string reason;
        Cache kept;
        std::string keptFrom; ///< what the kept values were read from, for the log line
        if (noDb)
        {
            Load rebuilt = Load::Corrupt;
            if (wal.tooLarge)
                reason = "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
            else
                rebuilt = rebuildFromLog(wal.bytes, name, kept, reason);
            if (rebuilt == Load::Failed)
            {
                error = reason;
                return false;
            }
            keptFrom = rebuilt == Load::Ok ? "its write-ahead log" : "";
            reason = std::string(db.exists ? "it is empty" : "it is missing") + " but its write-ahead log is there" +
                     (rebuilt == Load::Ok ? "" : " and does not hold a whole store (" + reason + ")");
        }
        else
        {
            Load checked = Load::Corrupt;
            if (db.tooLarge || wal.tooLarge)
                reason = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
            else
            {
                MemoryFiles files{{name, db.bytes}};
                if (wal.exists)
                    files[name + "-wal"] = wal.bytes;
                if (journal.exists)
                    files[name + "-journal"] = journal.bytes;
                checked = checkCopies(std::move(files), name, m_cache, reason);
            }
            if (checked == Load::Failed)
            {
                error = reason;
                return false;
            }
            if (checked == Load::Ok)
                return true;
            // A log of another file, or a damaged one, may be all that is wrong: the file as it
            // stood before the log still holds every value it had then.
            std::string ignored;
            if (wal.exists && !db.tooLarge && checkCopies({{name, db.bytes}}, name, kept, ignored) == Load::Ok)
                keptFrom = "the file without its write-ahead log";
        }

        // The rule for a save that cannot be used: it is moved aside as found, byte for byte with
        // its log, index and journal, before any connection has opened it. One bad row may set the
        // whole save aside, but nothing it held is ever written over, so every good value it held
        // is still in the copy, and the values that could be read whole are kept as well.
        const fs::path aside = moveAside(error);
        if (aside.empty())
        {
            // Starting on defaults here would overwrite whatever the file still holds.
            error = "settings file " + name + " cannot be read (" + oneLine(reason) + ") and " + error;
            return false;
        }
        std::string moved = db.exists ? aside.string() : aside.string() + "-wal";
        if (db.exists && wal.exists)
            moved += " (with its write-ahead log)";
        warn(name + " could not be read (" + oneLine(reason) + "); moved it aside to " + moved + " and " +
             (keptFrom.empty() ? std::string("starting on defaults")
                               : "kept the " + std::to_string(kept.size()) + " setting(s) of " + keptFrom));
        // The kept values go into the fresh file with the first write.
        m_cache = std::move(kept);
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            markPending(it);
        return true;
    }

    bool step(sqlite3_stmt* s, int& rc)
    {
        rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }

    bool writeEntry(const std::string& key, const Entry& e, int& rc)
    {
        sqlite3_bind_text64(m_upsertStmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(m_upsertStmt, 2, static_cast<int>(e.kind));
        if (e.kind == Kind::Int)
        {
            sqlite3_bind_int(m_upsertStmt, 3, e.intValue);
            sqlite3_bind_null(m_upsertStmt, 4);
        }
        else
        {
            sqlite3_bind_null(m_upsertStmt, 3);
            sqlite3_bind_text64(m_upsertStmt, 4, e.textValue.data(), e.textValue.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        const bool ok = step(m_upsertStmt, rc);
        sqlite3_clear_bindings(m_upsertStmt);
        return ok;
    }

    void markPending(Cache::iterator it)
    {
        if (!it->second.pending)
        {
            it->second.pending = true;
            m_pendingKeys.push_back(it->first);
        }
    }

    bool retryDue() const
    {
        return std::chrono::duration<double>(Clock::now() - m_lastAttempt).count() >= kRetrySeconds;
    }

    /// Writes every pending change in one transaction. On failure the file keeps its last
    /// committed state and the changes stay pending in memory. Without a connection, a new one is
    /// tried when `now` asks for it or the last try is kRetrySeconds old.
    bool flush(bool now)
    {
        if (!pending())
            return true;
        if (!m_db)
        {
            if (!now && !retryDue())
                return false;
            if (!connect(0))
            {
                ++m_failedWrites;
                noteFailure();
                return false;
            }
        }
        m_lastAttempt = Clock::now();
        ++m_diskWrites;
        int rc = SQLITE_OK;
        bool ok = step(m_beginStmt, rc);
        if (ok && m_pendingClear)
            ok = step(m_deleteAllStmt, rc);
        for (std::size_t i = 0; ok && i < m_pendingKeys.size(); ++i)
            ok = writeEntry(m_pendingKeys[i], m_cache.find(m_pendingKeys[i])->second, rc);
        if (ok)
            ok = step(m_commitStmt, rc);
        if (!ok)
        {
            m_trouble = classify(rc, sqlite3_system_errno(m_db));
            m_troubleDetail = oneLine(dbError());
            // SQLite rolls back by itself after some I/O errors, not after all of them.
            if (!sqlite3_get_autocommit(m_db))
            {
                int ignored = 0;
                step(m_rollbackStmt, ignored);
            }
            ++m_failedWrites;
            noteFailure();
            return false;
        }
        const std::size_t saved = m_pendingKeys.size();
        for (const std::string& key : m_pendingKeys)
            m_cache.find(key)->second.pending = false;
        m_pendingKeys.clear();
        m_pendingClear = false;
        noteSuccess(std::to_string(saved) + " pending setting(s) saved");
        return true;
    }

    /// Logs the first failure only: game code may change a key every frame while the disk is full.
    void noteFailure()
    {
        if (m_writesFailing)
            return;
        m_writesFailing = true;
        const std::size_t n = pendingCount();
        const std::string changes = n == 0 ? "changes from now on stay" : std::to_string(n) + " change(s) stay";
        const std::string head = "cannot save to " + m_file.string();
        switch (m_trouble)
        {
        case Trouble::DiskFull:
            warn(head + ": disk full; " + changes + " in memory and are saved when space returns");
            break;
        case Trouble::Locked:
            warn(head + ": another program holds it locked; " + changes +
                 " in memory and are saved when the lock frees");
            break;
        case Trouble::ReadOnly:
            warn(head + ": the file is read-only, so progress cannot be saved; " + changes +
                 " in memory until the game quits");
            break;
        case Trouble::None:
        case Trouble::Other:
            warn(head + " (" + m_troubleDetail + "); " + changes + " in memory and are retried");
            break;
        }
    }

    void noteSuccess(const std::string& what)
    {
        if (m_writesFailing)
            log("settings: " + m_file.string() + " takes writes again after " + std::to_string(m_failedWrites) +
                " failed attempt(s); " + what);
        m_writesFailing = false;
        m_failedWrites = 0;
        m_trouble = Trouble::None;
    }
};

Store::Store(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Store::~Store()
{
    if (g_current == this)
        g_current = nullptr;
}

std::unique_ptr<Store> Store::open(const fs::path& dataDir, std::string& error)
{
    if (dataDir.empty())
    {
        error = "no data dir given for the saved settings";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->m_dir = dataDir;
    impl->m_file = dataDir / kFileName;

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec)
    {
        error = "cannot create data dir " + dataDir.string() + ": " + ec.message();
        return nullptr;
    }
    if (!fs::is_directory(dataDir, ec))
    {
        error = "data dir " + dataDir.string() + " is not a directory";
        return nullptr;
    }
    if (!impl->lock(error) || !impl->registerVfs(error) || !impl->load(error))
        return nullptr;

    // The settings are readable from here on whatever the disk does: a file that takes no
    // connection now (full disk, read-only, locked by another program) is retried later, and the
    // player hears of it once.
    if (!impl->connect(0))
    {
        ++impl->m_failedWrites;
        impl->noteFailure();
    }
    else
        impl->flush(true);
    return std::unique_ptr<Store>(new Store(std::move(impl)));
}

int Store::getInt(std::string_view key, int defaultValue) const
{
    const auto it = m_impl->m_cache.find(key);
    return it != m_impl->m_cache.end() && it->second.kind == Kind::Int ? it->second.intValue : defaultValue;
}

std::string Store::getText(std::string_view key, std::string_view defaultValue) const
{
    const auto it = m_impl->m_cache.find(key);
    if (it != m_impl->m_cache.end() && it->second.kind == Kind::Text)
        return it->second.textValue;
    return std::string(defaultValue);
}

bool Store::has(std::string_view key) const
{
    return m_impl->m_cache.find(key) != m_impl->m_cache.end();
}

void Store::setInt(std::string_view key, int value)
{
    auto it = m_impl->m_cache.find(key);
    if (it != m_impl->m_cache.end() && it->second.kind == Kind::Int && it->second.intValue == value)
        return;
    if (it == m_impl->m_cache.end())
        it = m_impl->m_cache.emplace(std::string(key), Entry{}).first;
    it->second.kind = Kind::Int;
    it->second.intValue = value;
    std::string().swap(it->second.textValue); // a key that held a long text gives its memory back
    m_impl->markPending(it);
    m_impl->flush(false);
}

void Store::setText(std::string_view key, std::string_view value)
{
    auto it = m_impl->m_cache.find(key);
    if (it != m_impl->m_cache.end() && it->second.kind == Kind::Text && it->second.textValue == value)
        return;
    if (it == m_impl->m_cache.end())
        it = m_impl->m_cache.emplace(std::string(key), Entry{}).first;
    it->second.kind = Kind::Text;
    it->second.intValue = 0;
    it->second.textValue.assign(value);
    m_impl->markPending(it);
    m_impl->flush(false);
}

void Store::clear()
{
    // An empty cache with no clear in flight means the file holds no rows either.
    if (m_impl->m_cache.empty() && !m_impl->m_pendingClear)
        return;
    m_impl->m_cache.clear();
    m_impl->m_pendingKeys.clear();
    m_impl->m_pendingClear = true;
    m_impl->flush(false);
}

void Store::commit()
{
    if (!m_impl->flush(true) || !m_impl->m_db)
        return;
    const int rc = sqlite3_wal_checkpoint_v2(m_impl->m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK)
        m_impl->noteSuccess("checkpoint done");
    else
    {
        // A reader of another program keeps the log in use; the settings are safe in it all the same.
        if ((rc & 0xff) != SQLITE_BUSY)
            log("settings: cannot checkpoint " + m_impl->m_file.string() + " (" + m_impl->dbError() +
                "); the saved settings stay in its write-ahead log");
    }
}

void Store::poll()
{
    if (m_impl->pending() && m_impl->retryDue())
        m_impl->flush(true);
}

std::size_t Store::unsavedChanges() const
{
    return m_impl->pendingCount();
}

std::size_t Store::diskWrites() const
{
    return m_impl->m_diskWrites;
}

std::int64_t Store::lockWaitMicroseconds() const
{
    return m_impl->m_sleptMicroseconds;
}

const fs::path& Store::file() const
{
    return m_impl->m_file;
}

void Store::injectWriteFailure(bool fail)
{
    m_impl->m_injectFailure = fail;
}

Store* Store::current()
{
    return g_current;
}

void Store::setCurrent(Store* s)
{
    g_current = s;
}
} // namespace zorvel
