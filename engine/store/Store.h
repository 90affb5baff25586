#pragma once
#include <cstddef>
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
/// Start-up: a settings file that is not a database, is damaged, or holds some other schema is moved
/// aside to `settings.db.corrupt-YYYYMMDD-HHMMSS` (with `-2`, `-3`... when that name is taken), one
/// log line names the new name, and the game starts on defaults with a fresh file. An empty
/// (zero-byte) file holds nothing to rescue and simply becomes the new store. Open fails, and
/// nothing is written, when the data dir cannot be used, the settings file cannot be opened or moved
/// aside, or another game process holds the data dir's `settings.lock`.
///
/// Disk faults after open: a write that fails is logged once (not on every frame while the disk
/// stays broken), the value stays readable from memory and is retried with the next changed write
/// and at commit(); one line is logged again when the disk takes writes again.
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
    void clear();                   ///< deletes every key
    void commit();                  ///< make sure everything is on disk (a checkpoint); called at quit
    std::size_t diskWrites() const; ///< number of write transactions issued (tests check unchanged writes cost none)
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
