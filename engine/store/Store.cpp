#include "engine/store/Store.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/file.h>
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
// instead of a pretend failure in our code. Each Store registers its own instance so the switch
// affects only that store.

struct FaultVfs
{
    sqlite3_vfs base; ///< must stay first: SQLite hands us &base
    sqlite3_vfs* real = nullptr;
    const bool* fail = nullptr; ///< the owning store's switch; read on every write
    std::string name;           ///< unique per store, SQLite keeps a pointer to it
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
    return r->xSleep(r, microseconds);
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

/// How a load attempt ended.
enum class Load
{
    Ok,
    Corrupt, ///< the file is not a settings store we can read: move it aside and start fresh
    Failed   ///< the file could not be opened for another reason: refuse to start, touch nothing
};

bool isCorruptionCode(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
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

std::atomic<unsigned> g_vfsCounter{0};
} // namespace

struct Store::Impl
{
    fs::path m_dir;          ///< the data dir, as given by the caller
    fs::path m_file;         ///< dir / settings.db
    int m_lockFd = -1;       ///< holds the flock on settings.lock for as long as the store lives
    sqlite3* m_db = nullptr; ///< the one connection; null until load() opened the file
    // Kept prepared for the life of the store: a changed write runs these and nothing else.
    sqlite3_stmt* m_beginStmt = nullptr;
    sqlite3_stmt* m_commitStmt = nullptr;
    sqlite3_stmt* m_rollbackStmt = nullptr;
    sqlite3_stmt* m_upsertStmt = nullptr;
    sqlite3_stmt* m_deleteAllStmt = nullptr;

    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> m_cache; ///< every key of the store
    std::vector<std::string> m_pendingKeys; ///< keys whose cached value is not yet in the file
    bool m_pendingClear = false;            ///< a clear() that has not reached the file yet
    std::size_t m_diskWrites = 0;           ///< write transactions attempted, failed ones included
    bool m_writesFailing = false;           ///< the last attempt failed; further failures stay quiet
    std::size_t m_failedWrites = 0;         ///< failed attempts since the disk last took a write

    bool m_injectFailure = false; ///< test switch read by the fault VFS
    FaultVfs m_vfs;               ///< this store's own pass-through VFS, registered with SQLite by name
    bool m_vfsRegistered = false; ///< unregister at destruction only what was registered

    ~Impl()
    {
        if (m_db)
        {
            flush();
            const std::size_t unsaved = m_pendingKeys.size() + (m_pendingClear ? 1 : 0);
            if (unsaved > 0)
                log("settings: closing " + m_file.string() + " with " + std::to_string(unsaved) +
                    " unsaved change(s); they are lost");
        }
        closeDb();
        if (m_vfsRegistered)
            sqlite3_vfs_unregister(&m_vfs.base);
        if (m_lockFd >= 0)
            ::close(m_lockFd);
    }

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
        m_cache.clear();
        m_pendingKeys.clear();
        m_pendingClear = false;
    }

    std::string dbError() const { return m_db ? sqlite3_errmsg(m_db) : "out of memory"; }

    /// Runs one statement without results.
    Load exec(const char* sql, std::string& reason, const std::string& what)
    {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? Load::Ok : fail(rc, reason, what);
    }

    /// A corruption code gets SQLite's own words (the caller names the file); any other failure
    /// gets a full sentence for the player's error message.
    Load fail(int rc, std::string& reason, const std::string& what)
    {
        if (isCorruptionCode(rc))
        {
            reason = dbError();
            return Load::Corrupt;
        }
        reason = what + " " + m_file.string() + ": " + dbError();
        return Load::Failed;
    }

    /// Opens settings.db and fills the cache. Only reads until the file has proved to be a settings
    /// store, so nothing is ever written into a file that is then moved aside.
    Load load(std::string& reason)
    {
        int rc = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_vfs.name.c_str());
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot open settings file");
        sqlite3_extended_result_codes(m_db, 1);
        // The flock already keeps other game processes out; this only covers an outside reader.
        sqlite3_busy_timeout(m_db, 200);

        // A truncated or scribbled file often opens fine and fails only on the pages it lost.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot read settings file");
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW && sqlite3_column_text(check, 0))
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW)
            return fail(rc, reason, "cannot check settings file");
        if (verdict != "ok")
        {
            reason = "damaged: " + firstProblem(verdict);
            return Load::Corrupt;
        }

        bool fresh = false;
        const Load schema = checkSchema(reason, fresh);
        if (schema != Load::Ok)
            return schema;
        if (!fresh)
        {
            const Load rows = loadRows(reason);
            if (rows != Load::Ok)
                return rows;
        }

        // WAL with synchronous=NORMAL: a commit has written its frames into settings.db-wal with
        // write() before sqlite3_step returns, so the kernel holds them even if the process is
        // killed the next instant; the next open replays the WAL. Only a power cut or kernel crash
        // can lose the last commits (never corrupt the file), which is acceptable for game settings,
        // whereas synchronous=FULL would pay an fsync on every changed key. The crash test kills a
        // writer with SIGKILL to hold us to this.
        sqlite3_stmt* mode = nullptr;
        rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
        if (rc != SQLITE_OK)
            return fail(rc, reason, "cannot set the journal mode of");
        rc = sqlite3_step(mode);
        std::string journal;
        if (rc == SQLITE_ROW && sqlite3_column_text(mode, 0))
            journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        sqlite3_finalize(mode);
        if (rc != SQLITE_ROW)
            return fail(rc, reason, "cannot set the journal mode of");
        if (journal != "wal")
        {
            reason = "settings file " + m_file.string() + " cannot use a write-ahead log here (journal mode is " +
                     journal + ")";
            return Load::Failed;
        }
        if (const Load r = exec("PRAGMA synchronous=NORMAL", reason, "cannot set up"); r != Load::Ok)
            return r;
        if (fresh)
        {
            const Load r = exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN "
                                "(0, 1)), ival INTEGER, tval TEXT) WITHOUT ROWID",
                                reason, "cannot create the settings table in");
            if (r != Load::Ok)
                return r;
        }
        return prepareStatements(reason);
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

    Load loadRows(std::string& reason)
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
            m_cache.insert_or_assign(std::move(key), std::move(entry));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            return fail(rc, reason, "cannot read the settings in");
        return Load::Ok;
    }

    Load prepareStatements(std::string& reason)
    {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&m_beginStmt, "BEGIN IMMEDIATE"},
            {&m_commitStmt, "COMMIT"},
            {&m_rollbackStmt, "ROLLBACK"},
            {&m_upsertStmt, "INSERT OR REPLACE INTO kv(key, kind, ival, tval) VALUES (?1, ?2, ?3, ?4)"},
            {&m_deleteAllStmt, "DELETE FROM kv"},
        };
        for (const auto& [stmt, sql] : statements)
        {
            const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK)
                return fail(rc, reason, std::string("cannot prepare '") + sql + "' on");
        }
        return Load::Ok;
    }

    /// Moves settings.db (with its WAL or journal, which belong to it) out of the way under an
    /// unused corrupt-stamped name. Returns the new name of settings.db, or empty with error set.
    fs::path moveAside(std::string& error)
    {
        const std::string stem = m_file.string() + ".corrupt-" + timeStamp();
        fs::path target = stem;
        std::error_code ec;
        for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
            target = stem + "-" + std::to_string(n);

        fs::rename(m_file, target, ec);
        if (ec)
        {
            error = "cannot move it to " + target.string() + ": " + ec.message();
            return {};
        }
        // A WAL or journal left next to a fresh settings.db would be replayed into it.
        for (const char* suffix : {"-wal", "-journal"})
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
        // The shared-memory index is rebuilt from the WAL and holds no data of its own.
        fs::remove(m_file.string() + "-shm", ec);
        return target;
    }

    bool step(sqlite3_stmt* s, std::string& error)
    {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            error = dbError();
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }

    bool writeEntry(const std::string& key, const Entry& e, std::string& error)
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
        const bool ok = step(m_upsertStmt, error);
        sqlite3_clear_bindings(m_upsertStmt);
        return ok;
    }

    void markPending(std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>::iterator it)
    {
        if (!it->second.pending)
        {
            it->second.pending = true;
            m_pendingKeys.push_back(it->first);
        }
    }

    /// Writes every pending change in one transaction. On failure the file keeps its last
    /// committed state and the changes stay pending in memory.
    bool flush()
    {
        if (!m_pendingClear && m_pendingKeys.empty())
            return true;
        if (!m_upsertStmt)
            return false;
        ++m_diskWrites;
        std::string error;
        bool ok = step(m_beginStmt, error);
        if (ok && m_pendingClear)
            ok = step(m_deleteAllStmt, error);
        for (std::size_t i = 0; ok && i < m_pendingKeys.size(); ++i)
            ok = writeEntry(m_pendingKeys[i], m_cache.find(m_pendingKeys[i])->second, error);
        if (ok)
            ok = step(m_commitStmt, error);
        if (!ok)
        {
            // SQLite rolls back by itself after some I/O errors, not after all of them.
            if (!sqlite3_get_autocommit(m_db))
            {
                std::string ignored;
                step(m_rollbackStmt, ignored);
            }
            noteFailure("cannot save to " + m_file.string() + " (" + oneLine(error) + "); " +
                        std::to_string(m_pendingKeys.size() + (m_pendingClear ? 1 : 0)) +
                        " change(s) kept in memory and retried with the next change");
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
    void noteFailure(const std::string& message)
    {
        ++m_failedWrites;
        if (!m_writesFailing)
            log("settings: " + message);
        m_writesFailing = true;
    }

    void noteSuccess(const std::string& what)
    {
        if (m_writesFailing)
            log("settings: " + m_file.string() + " takes writes again after " + std::to_string(m_failedWrites) +
                " failed attempt(s); " + what);
        m_writesFailing = false;
        m_failedWrites = 0;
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

    // flock belongs to this open file description, so a second open() of the lock file is refused
    // too, in this process or another; the kernel drops the lock when the process dies.
    const fs::path lockPath = dataDir / kLockName;
    impl->m_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (impl->m_lockFd < 0)
    {
        error = "cannot create lock file " + lockPath.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(impl->m_lockFd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno == EWOULDBLOCK)
            error = "another Zorvel is already running with data dir " + dataDir.string() + " (" + lockPath.string() +
                    " is locked)";
        else
            error = "cannot lock " + lockPath.string() + ": " + std::strerror(errno);
        return nullptr;
    }

    if (!impl->registerVfs(error))
        return nullptr;

    std::string reason;
    Load result = impl->load(reason);
    if (result == Load::Corrupt)
    {
        impl->closeDb();
        std::string moveError;
        const fs::path aside = impl->moveAside(moveError);
        if (aside.empty())
        {
            // Starting on defaults here would overwrite whatever the file still holds.
            error = "settings file " + impl->m_file.string() + " cannot be read (" + reason + ") and " + moveError;
            return nullptr;
        }
        log("settings: " + impl->m_file.string() + " could not be read (" + oneLine(reason) + "); moved it aside to " +
            aside.string() + " and starting on defaults");
        result = impl->load(reason);
        if (result == Load::Corrupt)
        {
            reason = "the fresh settings file " + impl->m_file.string() + " cannot be used either: " + reason;
            result = Load::Failed;
        }
    }
    if (result == Load::Failed)
    {
        impl->closeDb();
        error = reason;
        return nullptr;
    }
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
    m_impl->flush();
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
    m_impl->flush();
}

void Store::clear()
{
    // An empty cache with no clear in flight means the file holds no rows either.
    if (m_impl->m_cache.empty() && !m_impl->m_pendingClear)
        return;
    m_impl->m_cache.clear();
    m_impl->m_pendingKeys.clear();
    m_impl->m_pendingClear = true;
    m_impl->flush();
}

void Store::commit()
{
    if (!m_impl->flush())
        return;
    const int rc = sqlite3_wal_checkpoint_v2(m_impl->m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK)
        m_impl->noteSuccess("checkpoint done");
    else
        m_impl->noteFailure("cannot checkpoint " + m_impl->m_file.string() + " (" + m_impl->dbError() +
                            "); the saved settings stay in its write-ahead log");
}

std::size_t Store::diskWrites() const
{
    return m_impl->m_diskWrites;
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
