/*
 * Gives SQLite a file system whose files are strings in a caller's map, so a database can be
 * opened and changed without touching the disk. The constructor registers a table of callbacks
 * under a unique name; opening a connection by that name leads to vfsOpen, which ties each SQLite
 * file handle to one map entry. Reads, writes and truncation then act on that string, while time,
 * sleep and randomness go to the platform's layer. The map is borrowed: it and the layer must
 * outlive each connection opened through them.
 */
#include "engine/store/MemoryVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace zorvel
{
struct MemoryVfs::Impl
{
    sqlite3_vfs base;        ///< must stay first: SQLite hands us &base
    sqlite3_vfs* real;       ///< the platform's layer, for time and randomness only
    MemoryFiles* files;      ///< the files this layer serves
    std::string name;        ///< SQLite keeps a pointer to it
    unsigned nextTemp = 0;   ///< names SQLite's unnamed scratch files
    bool registered = false; ///< unregister only what was registered
};

namespace
{
std::atomic<unsigned> g_counter{0};

// SQLite allocates this as raw bytes and runs no constructor or destructor, so vfsOpen fills each
// field and the key's lifetime is managed by hand.
struct File
{
    sqlite3_file base; ///< must stay first
    MemoryFiles* files;
    std::string* data; ///< a node of the map: its address stays put while other files come and go
    std::string key;   ///< to erase a scratch file on close
    bool deleteOnClose;
};

File* asFile(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f);
}

MemoryVfs::Impl* asVfs(sqlite3_vfs* v)
{
    return reinterpret_cast<MemoryVfs::Impl*>(v);
}

int fileClose(sqlite3_file* f)
{
    File* file = asFile(f);
    if (file->deleteOnClose)
        file->files->erase(file->key);
    // Runs after the erase, which still reads the key; without it the string's heap memory would
    // leak when SQLite frees the handle.
    file->key.~basic_string();
    return SQLITE_OK;
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    const std::string& data = *asFile(f)->data;
    const auto want = static_cast<std::size_t>(amount);
    const auto from = static_cast<std::size_t>(offset);
    // Testing the offset first keeps the unsigned subtraction from wrapping. Reading 64 bytes at
    // 80 from a 100-byte file copies 20, zeroes 44 and reports a short read.
    const std::size_t have = from < data.size() ? std::min(want, data.size() - from) : 0;
    if (have > 0)
        std::memcpy(buffer, data.data() + from, have);
    if (have == want)
        return SQLITE_OK;
    // SQLite relies on the rest being zero after a short read.
    std::memset(static_cast<char*>(buffer) + have, 0, want - have);
    return SQLITE_IOERR_SHORT_READ;
}

int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    std::string& data = *asFile(f)->data;
    const auto from = static_cast<std::size_t>(offset);
    const auto size = static_cast<std::size_t>(amount);
    // A write past the end fills the gap with zeros: 4 bytes at offset 16 of a 10-byte file give
    // 20 bytes, with 10 to 15 zero.
    if (data.size() < from + size)
        data.resize(from + size, '\0');
    std::memcpy(data.data() + from, buffer, size);
    return SQLITE_OK;
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    std::string& data = *asFile(f)->data;
    // Only shrinks; a size at or beyond the end leaves the file as it is.
    if (static_cast<std::size_t>(size) < data.size())
        data.resize(static_cast<std::size_t>(size));
    return SQLITE_OK;
}

int fileSync(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    *size = static_cast<sqlite3_int64>(asFile(f)->data->size());
    return SQLITE_OK;
}

// One connection at a time uses these files, so every lock is granted.
int fileLock(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int fileUnlock(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int fileCheckReservedLock(sqlite3_file*, int* out)
{
    *out = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*)
{
    // Tells SQLite the request is not handled here, so it falls back on its own behaviour.
    return SQLITE_NOTFOUND;
}

int fileSectorSize(sqlite3_file*)
{
    return 512;
}

int fileDeviceCharacteristics(sqlite3_file*)
{
    return 0;
}

// Version 1 ends before the shared-memory methods, so SQLite does not call the null entries. The
// order is that of SQLite's struct.
const sqlite3_io_methods kMethods = {
    1,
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
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    MemoryVfs::Impl* vfs = asVfs(v);
    File* file = asFile(f);
    // SQLite closes a handle only if its methods are set, so a refused open never reaches
    // fileClose with an unbuilt key.
    file->base.pMethods = nullptr;
    std::string key = name ? name : "scratch-" + std::to_string(vfs->nextTemp++);
    auto it = vfs->files->find(key);
    if (it == vfs->files->end())
    {
        if (!(flags & SQLITE_OPEN_CREATE))
            return SQLITE_CANTOPEN;
        it = vfs->files->emplace(key, std::string()).first;
    }
    file->files = vfs->files;
    file->data = &it->second;
    // Placement new, because assigning to a string that was never constructed is undefined. The
    // map already has its own copy of the key.
    new (&file->key) std::string(std::move(key));
    file->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
    file->base.pMethods = &kMethods;
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs* v, const char* name, int)
{
    asVfs(v)->files->erase(name);
    return SQLITE_OK;
}

// Existence is the whole answer: a file in the map counts as readable and writable too.
int vfsAccess(sqlite3_vfs* v, const char* name, int, int* out)
{
    *out = asVfs(v)->files->count(name) ? 1 : 0;
    return SQLITE_OK;
}

// Names pass through unchanged, so the "-wal" and "-journal" names SQLite derives match the map's
// keys.
int vfsFullPathname(sqlite3_vfs*, const char* name, int outSize, char* out)
{
    const std::size_t length = std::strlen(name);
    if (length + 1 > static_cast<std::size_t>(outSize))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

void* vfsDlOpen(sqlite3_vfs*, const char*)
{
    return nullptr;
}

void vfsDlError(sqlite3_vfs*, int size, char* out)
{
    if (size > 0)
        out[0] = '\0';
}

using DlSymbol = void (*)(void);
DlSymbol vfsDlSym(sqlite3_vfs*, void*, const char*)
{
    return nullptr;
}

void vfsDlClose(sqlite3_vfs*, void*) {}

int vfsRandomness(sqlite3_vfs* v, int size, char* out)
{
    sqlite3_vfs* r = asVfs(v)->real;
    return r->xRandomness(r, size, out);
}

int vfsSleep(sqlite3_vfs* v, int microseconds)
{
    sqlite3_vfs* r = asVfs(v)->real;
    return r->xSleep(r, microseconds);
}

int vfsCurrentTime(sqlite3_vfs* v, double* out)
{
    sqlite3_vfs* r = asVfs(v)->real;
    return r->xCurrentTime(r, out);
}

int vfsGetLastError(sqlite3_vfs*, int, char*)
{
    return 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out)
{
    sqlite3_vfs* r = asVfs(v)->real;
    // The version is checked first because a version 1 layer has no such field to read.
    if (r->iVersion >= 2 && r->xCurrentTimeInt64)
        return r->xCurrentTimeInt64(r, out);
    // Converts days to milliseconds, 86400000 to a day: 2440587.5 becomes 210866760000000.
    double days = 0;
    const int rc = r->xCurrentTime(r, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}
} // namespace

MemoryVfs::MemoryVfs(MemoryFiles& files) : m_impl(new Impl{})
{
    m_impl->real = sqlite3_vfs_find(nullptr);
    m_impl->files = &files;
    m_impl->name = "zorvel-memory-" + std::to_string(g_counter.fetch_add(1));
    if (!m_impl->real)
        return;
    sqlite3_vfs& b = m_impl->base;
    std::memset(&b, 0, sizeof b);
    b.iVersion = 2;
    b.szOsFile = static_cast<int>(sizeof(File));
    b.mxPathname = std::max(m_impl->real->mxPathname, 512);
    // Impl stays on the heap and its name is not changed again, so this pointer holds while
    // registered.
    b.zName = m_impl->name.c_str();
    b.xOpen = vfsOpen;
    b.xDelete = vfsDelete;
    b.xAccess = vfsAccess;
    b.xFullPathname = vfsFullPathname;
    b.xDlOpen = vfsDlOpen;
    b.xDlError = vfsDlError;
    b.xDlSym = vfsDlSym;
    b.xDlClose = vfsDlClose;
    b.xRandomness = vfsRandomness;
    b.xSleep = vfsSleep;
    b.xCurrentTime = vfsCurrentTime;
    b.xGetLastError = vfsGetLastError;
    b.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 0 keeps this from becoming the default layer; connections must ask for it by name.
    m_impl->registered = sqlite3_vfs_register(&b, 0) == SQLITE_OK;
}

MemoryVfs::~MemoryVfs()
{
    // Must precede the delete, since SQLite's list of layers points into Impl.
    if (m_impl->registered)
        sqlite3_vfs_unregister(&m_impl->base);
    delete m_impl;
}

bool MemoryVfs::registered() const
{
    return m_impl->registered;
}

const char* MemoryVfs::name() const
{
    return m_impl->name.c_str();
}
} // namespace zorvel
