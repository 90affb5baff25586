#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel
{
/// Where the values of a fetch result came from.
enum class ConfigOrigin
{
    Default = 0, ///< nothing fetched and nothing cached: every read gives its default
    Cached = 1,  ///< the fetch failed; the values of the last good fetch of an earlier session
    Remote = 2,  ///< fetched just now
};

/// The argument of the fetch-completed event.
struct ConfigResponse
{
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

/// Attribute records sent with a fetch; the game sends them empty.
struct UserAttributes
{
};
struct AppAttributes
{
};

/// The remote settings service: one JSON object of keys fetched over HTTP(S) from an address that is
/// a build setting ("remoteSettingsUrl" in assets/ads.json; empty: nothing is fetched and the result
/// is of default origin).
///
/// A fetch runs on a thread of its own and its result is delivered on the main loop by poll(), so no
/// frame ever waits for the network: a fetch given up on at kTimeout is told to stop and left to end
/// by itself, and its thread is joined by a later poll once it has. A good response (status 200,
/// headers within kMaxHeaderBytes and kMaxHeaderLines, a body of at most kMaxBytes, a JSON object
/// whose keys have the types the game declared with expectKeys) is of remote origin and is cached in
/// the data dir for later sessions. Anything else (no answer within kTimeout, a refused or insecure
/// address, another status, oversized headers or body, a malformed body, a value of the wrong type)
/// gives the cached values when a good cache exists and the defaults otherwise, with one log line
/// saying why; the fetch stops reading the moment a limit is passed. A response is taken or refused
/// whole: half a settings set never reaches the game. Plain http is fetched only from this machine:
/// a loopback address literal (127.0.0.0/8, [::1]) or localhost, and the address a connection
/// reaches is checked again before it is made.
///
/// Everything but the fetch itself happens on the main thread.
class RemoteSettings
{
public:
    enum class Kind
    {
        Bool,
        Int,
        Text,
    };
    struct Key
    {
        std::string name;
        Kind kind;
    };
    using Handler = std::function<void(const ConfigResponse&)>;

    static constexpr double kTimeout = 5.0;             ///< s from the start of a fetch to giving up on it
    static constexpr std::size_t kMaxBytes = 64 * 1024; ///< bytes of a response body at most
    /// Bytes of a response's status line and headers at most: a settings server sends well under
    /// two kilobytes, and without a bound a server could grow the game's memory without end.
    static constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
    static constexpr std::size_t kMaxHeaderLines = 100; ///< header lines of a response at most
    static constexpr std::size_t kMaxText = 256;        ///< bytes of one text value at most
    static constexpr const char* kCacheFile = "remote-settings.json";

    static RemoteSettings& get();
    ~RemoteSettings();
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    /// Adds a handler to the fetch-completed event; the number unsubscribes it.
    int subscribeFetchCompleted(Handler handler);
    void unsubscribeFetchCompleted(int token);
    /// The keys the game reads and their types: a response that gives one of them another type is
    /// refused, and keys not declared are dropped. Without a declaration every bool, integer and text
    /// is kept.
    void expectKeys(std::vector<Key> keys);

    /// Starts one fetch; its result arrives through the event from a later poll(). A fetch asked
    /// for while one runs is ignored.
    void fetchConfigs(const UserAttributes& user, const AppAttributes& app);
    bool fetching() const;

    /// Values of the last result; a key that is absent, or holds another type, reads as `def`.
    bool getBool(std::string_view key, bool def) const;
    int getInt(std::string_view key, int def) const;
    std::string getString(std::string_view key, const std::string& def) const;
    ConfigOrigin origin() const;

    /// Delivers a result now, as a finished fetch would (the driver's `remote` command). A remote
    /// body goes through the same checks and caching as a fetched one. `json` may also be a JSON
    /// text holding the object. False with err when `json` is no JSON object at all.
    bool deliver(ConfigOrigin origin, const std::string& json, std::string& err);

    /// Main loop: delivers a finished or overdue fetch.
    void poll();

    // --- settings (the build's, or a test's)
    void setUrl(std::string url);
    /// The address in use: the one set, or else the build setting from assets/ads.json.
    std::string url();
    void setTimeout(double seconds);
    void setMaxBytes(std::size_t bytes);
    /// Where the cache lives; empty: the saved settings store's data dir.
    void setCacheDir(std::filesystem::path dir);
    std::filesystem::path cacheFile() const;

    /// Back to the state at start (tests): any fetch abandoned, no handlers, values or settings.
    void reset();

    struct Impl;

private:
    RemoteSettings();
    std::unique_ptr<Impl> m_impl;
};
} // namespace zorvel
