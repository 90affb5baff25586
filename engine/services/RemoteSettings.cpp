#include "engine/services/RemoteSettings.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Value.h"
#include "engine/store/Store.h"

namespace zorvel
{
namespace
{
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

/// An address checked and split the way the fetch needs it.
struct Address
{
    std::string url;
    bool plainHttp = false; ///< allowed to this machine only; the connection checks the address it reaches
};

bool isLoopback(const in_addr& a)
{
    return ntohl(a.s_addr) >> 24 == 127;
}

bool isLoopback(const in6_addr& a)
{
    // ::1, or an IPv4 loopback address written the IPv6 way (::ffff:127.x.y.z).
    return IN6_IS_ADDR_LOOPBACK(&a) || (IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127);
}

bool isLoopbackAddress(const sockaddr& address)
{
    if (address.sa_family == AF_INET)
        return isLoopback(reinterpret_cast<const sockaddr_in&>(address).sin_addr);
    if (address.sa_family == AF_INET6)
        return isLoopback(reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
    return false;
}

/// This machine, judged by what the host is and never by how its name begins ("127.example.com"
/// is anybody's): an address literal of the loopback range, or the name localhost, whose address
/// is checked again when the connection is made.
bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
        return isLoopback(v4);
    in6_addr v6{};
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 && isLoopback(v6);
}

/// Only https reaches the settings, so nobody on the way can switch the ads or swap the placement
/// ids; plain http is allowed to this machine alone (tests and local tools).
bool parseAddress(const std::string& url, Address& out, std::string& why)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos)
    {
        why = "the settings address is not an http(s) address";
        return false;
    }
    const std::string scheme = url.substr(0, colon);
    const std::size_t hostStart = colon + 3;
    const std::size_t slash = url.find('/', hostStart);
    const std::string hostPort =
        url.substr(hostStart, slash == std::string::npos ? std::string::npos : slash - hostStart);
    if (hostPort.empty() || hostPort.find_first_of("@ \t\r\n?#\\") != std::string::npos)
    {
        why = "the settings address has no usable host";
        return false;
    }
    std::string host = hostPort;
    if (host.front() == '[')
        host = host.substr(0, host.find(']') + 1);
    else if (const std::size_t c = host.rfind(':'); c != std::string::npos)
        host = host.substr(0, c);
    if (scheme == "http")
    {
        if (!isLoopbackHost(host))
        {
            why = "the settings address uses plain http to another machine";
            return false;
        }
        out.plainHttp = true;
    }
    else if (scheme != "https")
    {
        why = "the settings address is not an http(s) address";
        return false;
    }
    const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
    for (char ch : path)
        if (const auto c = static_cast<unsigned char>(ch); c <= 0x20 || c == 0x7f)
        {
            why = "the settings address has blanks or control characters in its path";
            return false;
        }
    out.url = scheme + "://" + hostPort + path;
    return true;
}

const char* kindName(RemoteSettings::Kind k)
{
    switch (k)
    {
    case RemoteSettings::Kind::Bool:
        return "a bool";
    case RemoteSettings::Kind::Int:
        return "an integer";
    case RemoteSettings::Kind::Text:
        return "a text";
    }
    return "a value";
}

std::string jsonKindName(const Json& j)
{
    if (j.is_boolean())
        return "a bool";
    if (j.is_number_integer())
        return "an integer";
    if (j.is_number())
        return "a fraction";
    if (j.is_string())
        return "a text";
    if (j.is_array())
        return "a list";
    if (j.is_object())
        return "an object";
    return "null";
}

/// A key or value as it can go into one log line.
std::string printable(const std::string& s)
{
    constexpr std::size_t kMax = 64;
    std::string out;
    for (char ch : s.substr(0, kMax))
    {
        const auto c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7f) ? '?' : ch;
    }
    return s.size() > kMax ? out + "..." : out;
}

bool hasControlCharacters(const std::string& s)
{
    for (char ch : s)
        if (const auto c = static_cast<unsigned char>(ch); c < 0x20 || c == 0x7f)
            return true;
    return false;
}

/// What the thread hands back to the main loop.
struct FetchShared
{
    std::mutex mutex;
    bool done = false;      ///< the thread has finished with everything but returning
    bool cancelled = false; ///< the main loop gave up on it: stop at the next chance
    std::string body;
    std::string error; ///< empty: a body with status 200 arrived
};

/// One transfer as the fetch thread sees it.
struct Transfer
{
    FetchShared* shared;
    CURL* curl;
    bool plainHttp;
    std::size_t maxBytes;
    std::string body;
    std::size_t headerBytes = 0;
    std::size_t headerLines = 0;
    bool headersDone = false; ///< the blank line after the final response's headers has come
    bool headersTooLarge = false;
    bool bodyTooLarge = false;
    bool badStatus = false;
    bool notLoopback = false;
};

std::size_t onHeader(char*, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    t->headerBytes += length;
    ++t->headerLines;
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    // The blank line ends a response's headers; an interim response (1xx) is followed by another.
    if (length <= 2 && status >= 200)
        t->headersDone = true;
    if (t->headerBytes > RemoteSettings::kMaxHeaderBytes || t->headerLines > RemoteSettings::kMaxHeaderLines)
    {
        t->headersTooLarge = true;
        return 0; // any other count than the one given stops the transfer
    }
    return length;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
    {
        t->badStatus = true;
        return 0;
    }
    if (t->body.size() + length > t->maxBytes)
    {
        t->bodyTooLarge = true;
        return 0;
    }
    t->body.append(data, length);
    return length;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    std::lock_guard<std::mutex> lock(t->shared->mutex);
    return t->shared->cancelled ? 1 : 0;
}

/// Called with the address a name resolved to, before connecting: plain http may reach this
/// machine only, whatever the name said.
curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->plainHttp && !isLoopbackAddress(address->addr))
    {
        t->notLoopback = true;
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

/// The fetch thread. It owns nothing of the main loop's: a fetch the main loop has given up on
/// finishes here on its own, within about a second, while the game plays on.
void runFetch(std::shared_ptr<FetchShared> shared, Address address, double timeout, std::size_t maxBytes)
{
    std::string error;
    Transfer t{shared.get(), curl_easy_init(), address.plainHttp, maxBytes, {}};
    if (!t.curl)
        error = "the fetch failed (no HTTP client)";
    else
    {
        char curlError[CURL_ERROR_SIZE] = {};
        const auto ms = static_cast<long>(std::ceil(timeout * 1000.0));
        CURL* c = t.curl;
        curl_easy_setopt(c, CURLOPT_URL, address.url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // no proxy from the environment sees or steers the settings
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &t);
        const CURLcode rc = curl_easy_perform(c);
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        const std::string said = curlError[0] ? curlError : curl_easy_strerror(rc);
        // The HTTP client gives up on one header line of its own accord past 100 KiB, as out of memory.
        if (t.headersTooLarge || (rc == CURLE_OUT_OF_MEMORY && !t.headersDone))
            error =
                t.headerLines > RemoteSettings::kMaxHeaderLines
                    ? "the response has more than " + std::to_string(RemoteSettings::kMaxHeaderLines) + " header lines"
                    : "the response headers are larger than " + std::to_string(RemoteSettings::kMaxHeaderBytes) +
                          " bytes";
        else if (t.bodyTooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            error = "the response is larger than " + std::to_string(maxBytes) + " bytes";
        else if (t.badStatus || (rc == CURLE_OK && status != 200))
            error = "the server answered with status " + std::to_string(status);
        else if (t.notLoopback)
            error = "the settings address uses plain http to another machine";
        else if (rc == CURLE_OPERATION_TIMEDOUT)
            error =
                (t.headerLines > 0 ? "no complete answer within " : "no answer within ") + formatFloat(timeout) + " s";
        else if (rc != CURLE_OK)
            error = "the fetch failed (" + said + ")";
        curl_easy_cleanup(c);
    }
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->body = std::move(t.body);
    shared->error = std::move(error);
    shared->done = true;
}
} // namespace

struct RemoteSettings::Impl
{
    struct Subscriber
    {
        int token;
        Handler handler;
    };
    std::vector<Subscriber> subscribers;
    int nextToken = 1;
    std::vector<Key> schema;
    bool schemaSet = false;
    Json values = Json::object();
    ConfigOrigin origin = ConfigOrigin::Default;

    std::optional<std::string> url; ///< set by a test or tool; otherwise the build setting
    double timeout = kTimeout;
    std::size_t maxBytes = kMaxBytes;
    std::filesystem::path cacheDir;

    // The fetch in flight.
    std::thread thread;
    std::shared_ptr<FetchShared> shared;
    Clock::time_point started;
    /// Results that are ready but wait for the next poll (nothing to fetch from).
    std::vector<ConfigOrigin> queued;
    struct Closing
    {
        std::thread thread;
        std::shared_ptr<FetchShared> shared;
    };
    /// Fetches given up on whose threads have not been joined yet; each ends by itself soon.
    std::vector<Closing> closing;

    Impl()
    {
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)curlReady;
    }

    ~Impl()
    {
        abandon();
        reap(true);
    }

    /// Gives up on the fetch in flight without waiting for it: its thread is told to stop and
    /// joined by a later poll once it has.
    void abandon()
    {
        if (shared)
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->cancelled = true;
        }
        if (thread.joinable())
            closing.push_back({std::move(thread), shared});
        shared.reset();
    }

    /// Joins the given-up threads that have finished (or all of them, when closing down).
    void reap(bool all)
    {
        for (auto it = closing.begin(); it != closing.end();)
        {
            bool done = all;
            if (!done)
            {
                std::lock_guard<std::mutex> lock(it->shared->mutex);
                done = it->shared->done;
            }
            if (!done)
            {
                ++it;
                continue;
            }
            it->thread.join();
            it = closing.erase(it);
        }
    }

    /// Checks a body as a whole; on success `out` holds the values to keep.
    bool validate(const std::string& text, Json& out, std::string& why) const
    {
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded())
        {
            why = "the response is not valid JSON";
            return false;
        }
        return validateJson(j, out, why);
    }

    bool validateJson(const Json& j, Json& out, std::string& why) const
    {
        if (!j.is_object())
        {
            why = "the response is " + jsonKindName(j) + ", not an object of keys";
            return false;
        }
        out = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const Json& v = it.value();
            const Key* declared = nullptr;
            for (const Key& k : schema)
                if (k.name == it.key())
                    declared = &k;
            if (schemaSet && !declared)
                continue; // a key this game does not read
            const bool isInt = v.is_number_integer();
            if (isInt)
            {
                const bool fits = v.is_number_unsigned()
                                      ? v.get<std::uint64_t>() <= INT_MAX
                                      : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
                if (!fits)
                {
                    why = "\"" + printable(it.key()) + "\" is an integer out of range";
                    return false;
                }
            }
            if (v.is_string())
            {
                const auto& s = v.get_ref<const std::string&>();
                if (s.size() > kMaxText || hasControlCharacters(s))
                {
                    why = "\"" + printable(it.key()) + "\" is not a usable text";
                    return false;
                }
            }
            if (declared)
            {
                const bool matches = (declared->kind == Kind::Bool && v.is_boolean()) ||
                                     (declared->kind == Kind::Int && isInt) ||
                                     (declared->kind == Kind::Text && v.is_string());
                if (!matches)
                {
                    why = "\"" + printable(it.key()) + "\" is " + jsonKindName(v) + ", not " + kindName(declared->kind);
                    return false;
                }
            }
            else if (!v.is_boolean() && !isInt && !v.is_string())
            {
                why = "\"" + printable(it.key()) + "\" is " + jsonKindName(v) + ", not a bool, integer or text";
                return false;
            }
            out[it.key()] = v;
        }
        return true;
    }

    std::filesystem::path cacheFile() const
    {
        if (!cacheDir.empty())
            return cacheDir / kCacheFile;
        if (Store* s = Store::current())
            return s->file().parent_path() / kCacheFile;
        return {};
    }

    void writeCache(const Json& good)
    {
        const auto file = cacheFile();
        if (file.empty())
            return;
        // Written aside and moved over, so a crash mid-write never leaves half a cache.
        const auto temp = std::filesystem::path(file.string() + ".tmp");
        std::error_code dirError;
        std::filesystem::create_directories(file.parent_path(), dirError);
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << good.dump();
            if (!out.flush())
            {
                log("Remote settings: could not write the cache " + file.string());
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, file, ec);
        if (ec)
            log("Remote settings: could not write the cache " + file.string() + " (" + ec.message() + ")");
    }

    /// The last good fetch of an earlier session, checked like a fresh response.
    bool readCache(Json& out, std::string& why) const
    {
        const auto file = cacheFile();
        std::error_code ec;
        if (file.empty() || !std::filesystem::exists(file, ec))
            return false;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec || size > maxBytes)
        {
            why = "the cached settings are unusable";
            return false;
        }
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string inner;
        if (!validate(text, out, inner))
        {
            why = "the cached settings are unusable (" + inner + ")";
            return false;
        }
        return true;
    }

    /// A fetch that yielded nothing usable: the cache if there is a good one, else the defaults.
    void fallBack(const std::string& why)
    {
        Json cached;
        std::string cacheWhy;
        if (readCache(cached, cacheWhy))
        {
            log("Remote settings: " + why + "; using the settings cached by an earlier session.");
            finish(ConfigOrigin::Cached, std::move(cached));
            return;
        }
        log("Remote settings: " + why + (cacheWhy.empty() ? "" : "; " + cacheWhy) + "; using defaults.");
        finish(ConfigOrigin::Default, Json::object());
    }

    void acceptBody(const std::string& text)
    {
        if (text.size() > maxBytes)
        {
            fallBack("the response is larger than " + std::to_string(maxBytes) + " bytes");
            return;
        }
        const Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded())
        {
            fallBack("the response is not valid JSON");
            return;
        }
        acceptParsed(j);
    }

    /// Only the checked, flat object of keys is kept and cached; nothing nested is ever written back.
    void acceptParsed(const Json& j)
    {
        Json good;
        std::string why;
        if (!validateJson(j, good, why))
        {
            fallBack(why);
            return;
        }
        writeCache(good);
        finish(ConfigOrigin::Remote, std::move(good));
    }

    void finish(ConfigOrigin o, Json v)
    {
        origin = o;
        values = std::move(v);
        notify(o);
    }

    void notify(ConfigOrigin o)
    {
        const ConfigResponse response{o};
        // A handler may subscribe or unsubscribe; it sees the list as it was.
        auto copy = subscribers;
        for (auto& s : copy)
            if (s.handler)
                s.handler(response);
    }

    const Json* find(std::string_view key) const
    {
        auto it = values.find(std::string(key));
        return it == values.end() ? nullptr : &*it;
    }

    void wrongType(std::string_view key, const Json& v, Kind wanted, const std::string& def) const
    {
        log("Remote settings: \"" + printable(std::string(key)) + "\" is " + jsonKindName(v) + ", not " +
            kindName(wanted) + "; using " + def);
    }
};

RemoteSettings& RemoteSettings::get()
{
    static RemoteSettings r;
    return r;
}

RemoteSettings::RemoteSettings() : m_impl(std::make_unique<Impl>()) {}

RemoteSettings::~RemoteSettings() = default;

int RemoteSettings::subscribeFetchCompleted(Handler handler)
{
    const int token = m_impl->nextToken++;
    m_impl->subscribers.push_back({token, std::move(handler)});
    return token;
}

void RemoteSettings::unsubscribeFetchCompleted(int token)
{
    auto& s = m_impl->subscribers;
    s.erase(std::remove_if(s.begin(), s.end(), [token](const Impl::Subscriber& x) { return x.token == token; }),
            s.end());
}

void RemoteSettings::expectKeys(std::vector<Key> keys)
{
    m_impl->schema = std::move(keys);
    m_impl->schemaSet = true;
}

void RemoteSettings::fetchConfigs(const UserAttributes&, const AppAttributes&)
{
    Impl& m = *m_impl;
    if (m.shared)
    {
        log("Remote settings: a fetch is already running; this one is not started.");
        return;
    }
    const std::string address = url();
    if (address.empty())
    {
        // Nothing to ask: the result is ready, and arrives like any other from the main loop.
        m.queued.push_back(ConfigOrigin::Default);
        return;
    }
    Address parts;
    std::string why;
    if (!parseAddress(address, parts, why))
    {
        // Refused without asking anyone; the fallback arrives from the main loop like a failed fetch.
        m.shared = std::make_shared<FetchShared>();
        m.shared->done = true;
        m.shared->error = why;
        m.started = Clock::now();
        return;
    }
    m.shared = std::make_shared<FetchShared>();
    m.started = Clock::now();
    m.thread = std::thread(runFetch, m.shared, parts, m.timeout, m.maxBytes);
}

bool RemoteSettings::fetching() const
{
    return static_cast<bool>(m_impl->shared);
}

void RemoteSettings::poll()
{
    Impl& m = *m_impl;
    m.reap(false);
    if (!m.queued.empty())
    {
        auto queued = std::move(m.queued);
        m.queued.clear();
        for (ConfigOrigin o : queued)
            m.finish(o, Json::object());
    }
    if (!m.shared)
        return;
    std::string body;
    std::string error;
    bool done = false;
    {
        std::lock_guard<std::mutex> lock(m.shared->mutex);
        if (m.shared->done)
        {
            done = true;
            body = std::move(m.shared->body);
            error = std::move(m.shared->error);
        }
    }
    if (!done)
    {
        if (std::chrono::duration<double>(Clock::now() - m.started).count() < m.timeout)
            return;
        m.abandon();
        m.fallBack("no answer within " + formatFloat(m.timeout) + " s");
        return;
    }
    if (m.thread.joinable())
        m.thread.join();
    m.shared.reset();
    if (!error.empty())
        m.fallBack(error);
    else
        m.acceptBody(body);
}

bool RemoteSettings::getBool(std::string_view key, bool def) const
{
    const Json* v = m_impl->find(key);
    if (!v)
        return def;
    if (!v->is_boolean())
    {
        m_impl->wrongType(key, *v, Kind::Bool, def ? "true" : "false");
        return def;
    }
    return v->get<bool>();
}

int RemoteSettings::getInt(std::string_view key, int def) const
{
    const Json* v = m_impl->find(key);
    if (!v)
        return def;
    if (!v->is_number_integer())
    {
        m_impl->wrongType(key, *v, Kind::Int, std::to_string(def));
        return def;
    }
    return static_cast<int>(v->get<std::int64_t>());
}

std::string RemoteSettings::getString(std::string_view key, const std::string& def) const
{
    const Json* v = m_impl->find(key);
    if (!v)
        return def;
    if (!v->is_string())
    {
        m_impl->wrongType(key, *v, Kind::Text, "\"" + printable(def) + "\"");
        return def;
    }
    return v->get<std::string>();
}

ConfigOrigin RemoteSettings::origin() const
{
    return m_impl->origin;
}

bool RemoteSettings::deliver(ConfigOrigin origin, const std::string& json, std::string& err)
{
    Json j = Json::parse(json, nullptr, false);
    // A script may hand the object over as a JSON text of its own ("{\"AdsOnSetting\": true}").
    if (!j.is_discarded() && j.is_string())
        j = Json::parse(j.get<std::string>(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        err = "remote: expected a JSON object of keys, got " + printable(json);
        return false;
    }
    if (origin == ConfigOrigin::Remote)
    {
        if (json.size() > m_impl->maxBytes)
            m_impl->fallBack("the response is larger than " + std::to_string(m_impl->maxBytes) + " bytes");
        else
            m_impl->acceptParsed(j);
        return true;
    }
    Json good;
    std::string why;
    if (!m_impl->validateJson(j, good, why))
    {
        err = "remote: " + why;
        return false;
    }
    m_impl->finish(origin, std::move(good));
    return true;
}

void RemoteSettings::setUrl(std::string url)
{
    m_impl->url = std::move(url);
}

std::string RemoteSettings::url()
{
    if (m_impl->url)
        return *m_impl->url;
    // The build setting, read when first needed (the assets are known by then).
    const auto file = Assets::root() / "ads.json";
    std::string value;
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
    {
        std::ifstream in(file, std::ios::binary);
        const Json j = Json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("remoteSettingsUrl") && j["remoteSettingsUrl"].is_string())
            value = j["remoteSettingsUrl"].get<std::string>();
        else if (!j.is_object() || j.contains("remoteSettingsUrl"))
            log("Remote settings: " + file.string() + " has no usable \"remoteSettingsUrl\"; nothing is fetched.");
    }
    m_impl->url = value;
    return value;
}

void RemoteSettings::setTimeout(double seconds)
{
    m_impl->timeout = std::isfinite(seconds) && seconds > 0.0 ? seconds : kTimeout;
}

void RemoteSettings::setMaxBytes(std::size_t bytes)
{
    m_impl->maxBytes = bytes;
}

void RemoteSettings::setCacheDir(std::filesystem::path dir)
{
    m_impl->cacheDir = std::move(dir);
}

std::filesystem::path RemoteSettings::cacheFile() const
{
    return m_impl->cacheFile();
}

void RemoteSettings::reset()
{
    m_impl = std::make_unique<Impl>();
}
} // namespace zorvel
