#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zorvel
{
/// The saved settings store: 32-bit integers and texts by key, kept across runs in `settings.db`
/// inside the data dir.
///
/// Every key is cached in memory when the store opens, so reads never touch the disk, and a write
/// that repeats the stored value (same type, same value) costs nothing: game code writes some keys
/// every frame. Every changed write is committed at once in its own transaction, so a killed process
/// loses nothing that was written before it died.
///
/// Start-up. The files are read as found (settings.db, its write-ahead log settings.db-wal, a
/// journal) and checked on copies in memory; no connection opens them before they have passed.
/// - No settings.db, or an empty one, and no log holding changes: a new store, nothing logged.
/// - A readable store: used as it is.
/// - settings.db missing or empty beside a log that holds changes (the log of a killed run whose
///   file was lost): the log is moved aside and one warning names it; the store is rebuilt from the
///   log when the log holds all of it, otherwise the game starts on defaults.
/// - A settings.db that is not a database, is damaged, holds some other schema or a row that is no
///   valid setting: settings.db with its log, shared-memory index and journal is moved aside to
///   `settings.db.corrupt-YYYYMMDD-HHMMSS` (`-2`, `-3`... when taken) byte for byte, by renaming, and
///   one warning names the new name. When the log was the damage (a log of another file), the
///   values the file held without it are kept; otherwise the game starts on defaults. A file moved
///   aside always holds every value it held when found.
/// - Open fails, and nothing is written, when the data dir cannot be used, the settings file cannot
///   be read or moved aside, or another game process holds the data dir (its `settings.lock` and the
///   directory itself are locked for the life of the store).
///
/// Writing. The store holds SQLite's exclusive lock for the whole run (no other program can take
/// the write lock while the game plays, and no shared-memory file is needed). A write is never
/// waited for on the main thread: a change that the file does not take (disk full, the file
/// read-only, another program holding the lock since before the game started) stays in memory,
/// readable, and is written with the next changed write, at poll() every half second, at commit()
/// and at close. The first failure of a run of them is logged once as a warning saying why ("disk
/// full", read-only: "progress cannot be saved", locked); one line tells when the file takes writes
/// again. Closing waits up to 3 s for another program's lock; changes still unsaved then are named
/// in one warning.
///
/// Used from the main thread only, like the rest of the game logic.
class Store
{
public:
    /// Opens (creating if needed) the store in dataDir. On failure returns nullptr and sets error.
    static std::unique_ptr<Store> open(const std::filesystem::path& dataDir, std::string& error);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getText(std::string_view key, std::string_view defaultValue = {}) const;
    bool has(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setText(std::string_view key, std::string_view value);
    void clear();  ///< deletes every key
    void commit(); ///< make sure everything is on disk (a checkpoint); called at quit
    /// Main loop: retries unsaved changes once the last try is half a second old. Costs nothing
    /// while everything is saved.
    void poll();
    std::size_t unsavedChanges() const; ///< changes held in memory that the file has not taken yet
    std::size_t diskWrites() const; ///< number of write transactions issued (tests check unchanged writes cost none)
    /// Microseconds SQLite has slept waiting for a lock since open (tests check play never waits).
    std::int64_t lockWaitMicroseconds() const;
    const std::filesystem::path& file() const;
    /// While set, every write to the settings file fails inside SQLite as on a full disk, so tests
    /// can drive the real failure and recovery path.
    void injectWriteFailure(bool fail);

    // process-wide current store for game code (set by the app). May be null in unit tests.
    static Store* current();
    static void setCurrent(Store* s);

private:
    struct Impl;
    explicit Store(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl; ///< SQLite connection, cache and lock; kept out of the header
};
} // namespace zorvel
