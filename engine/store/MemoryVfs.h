#pragma once
#include <map>
#include <string>

namespace zorvel
{
/// Files held in memory by full name, for SQLite to read and write through a MemoryVfs.
using MemoryFiles = std::map<std::string, std::string>;

/// A SQLite file system layer over MemoryFiles, registered under a name of its own for as long as
/// it lives. The store checks copies of the settings files with it, so that checking, replaying a
/// write-ahead log and even SQLite's clean-up on close happen on the copies while the files on
/// disk stay exactly as they were found. No shared memory is offered: a connection must use the
/// exclusive locking mode, which keeps the log's index in the connection's own memory.
///
/// Used from one thread at a time.
class MemoryVfs
{
public:
    explicit MemoryVfs(MemoryFiles& files);
    ~MemoryVfs();
    MemoryVfs(const MemoryVfs&) = delete;
    MemoryVfs& operator=(const MemoryVfs&) = delete;

    /// False when SQLite refused to register the layer (out of memory).
    bool registered() const;
    /// The name to pass to sqlite3_open_v2.
    const char* name() const;

    struct Impl;

private:
    Impl* m_impl; ///< SQLite's structures must keep their addresses while registered
};
} // namespace zorvel
