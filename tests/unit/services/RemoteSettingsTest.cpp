// The remote settings service against a real HTTP server on this machine: good answers are taken
// and cached, everything else falls back on the cache or the defaults with a line saying why, and no
// fetch ever holds up the main loop.
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"
#include "tests/unit/TestFiles.h"

using namespace zorvel;

namespace
{
namespace fs = std::filesystem;

struct TempDir : zorvel::test::TempDir
{
    TempDir() : zorvel::test::TempDir("zorvel-remote") {}
};

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

/// An HTTP server on 127.0.0.1 at a port the system picks, serving /settings with `handler`. It
/// stops when the test ends; every test sends it a handful of requests at most.
class LocalServer
{
public:
    explicit LocalServer(Handler handler)
    {
        m_server.Get("/settings",
                     [this, handler](const httplib::Request& req, httplib::Response& res)
                     {
                         ++m_requests;
                         handler(req, res);
                     });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // A stop before the accept loop runs would be lost, so the server is up before any test uses it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_port > 0 && !m_server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    bool bound() const { return m_port > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/settings"; }
    int requests() const { return m_requests; }

private:
    httplib::Server m_server;
    int m_port = -1;
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

Handler answer(int status, std::string body)
{
    return [status, body](const httplib::Request&, httplib::Response& res)
    {
        res.status = status;
        res.set_content(body, "application/json");
    };
}

/// A gate a slow handler waits at (never longer than a few seconds), opened when the test is done.
class Gate
{
public:
    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::seconds(5), [this] { return m_open; });
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

const std::vector<RemoteSettings::Key> kKeys = {
    {"AdsOnSetting", RemoteSettings::Kind::Bool},
    {"PrioritySetting", RemoteSettings::Kind::Int},
    {"BannerId", RemoteSettings::Kind::Text},
};

class RemoteSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RemoteSettings::get().reset();
        RemoteSettings::get().setCacheDir(m_dir.path());
        RemoteSettings::get().expectKeys(kKeys);
        m_token = RemoteSettings::get().subscribeFetchCompleted([this](const ConfigResponse& r)
                                                                { m_origins.push_back(r.requestOrigin); });
        Log::clearCaptured();
    }
    void TearDown() override { RemoteSettings::get().reset(); }

    /// Runs the main loop's part until the fetch has been delivered (bounded, so a hang fails).
    std::optional<ConfigOrigin> fetch(const std::string& url)
    {
        m_origins.clear();
        RemoteSettings::get().setUrl(url);
        RemoteSettings::get().fetchConfigs(UserAttributes{}, AppAttributes{});
        return waitForResult();
    }
    std::optional<ConfigOrigin> waitForResult()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (m_origins.empty() && std::chrono::steady_clock::now() < until)
        {
            RemoteSettings::get().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (m_origins.empty())
            return std::nullopt;
        return m_origins.back();
    }
    bool logged(const std::string& part) const
    {
        for (const auto& l : Log::captured())
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

    TempDir m_dir;
    std::vector<ConfigOrigin> m_origins;
    int m_token = 0;
};

TEST_F(RemoteSettingsTest, a_good_answer_is_remote_readable_and_cached_for_a_later_session)
{
    LocalServer server(answer(200, R"({"AdsOnSetting": true, "PrioritySetting": 2, "BannerId": "ca-app-pub-1/2",
                                       "Unread": [1, 2]})"));
    ASSERT_TRUE(server.bound());
    EXPECT_EQ(fetch(server.url()), ConfigOrigin::Remote);
    EXPECT_EQ(m_origins.size(), 1u);
    const RemoteSettings& r = RemoteSettings::get();
    EXPECT_TRUE(r.getBool("AdsOnSetting", false));
    EXPECT_EQ(r.getInt("PrioritySetting", 0), 2);
    EXPECT_EQ(r.getString("BannerId", ""), "ca-app-pub-1/2");
    EXPECT_EQ(r.getInt("Missing", 7), 7);
    ASSERT_TRUE(fs::exists(m_dir.path() / RemoteSettings::kCacheFile));

    // A later session whose fetch fails gets those values back, marked as cached.
    RemoteSettings::get().reset();
    RemoteSettings::get().setCacheDir(m_dir.path());
    RemoteSettings::get().expectKeys(kKeys);
    RemoteSettings::get().subscribeFetchCompleted([this](const ConfigResponse& c)
                                                  { m_origins.push_back(c.requestOrigin); });
    LocalServer broken(answer(503, "busy"));
    EXPECT_EQ(fetch(broken.url()), ConfigOrigin::Cached);
    EXPECT_TRUE(r.getBool("AdsOnSetting", false));
    EXPECT_EQ(r.getString("BannerId", ""), "ca-app-pub-1/2");
    EXPECT_TRUE(logged("Remote settings: the server answered with status 503; using the settings cached"));
}

TEST_F(RemoteSettingsTest, every_bad_answer_falls_back_whole_on_the_cache_or_the_defaults_and_says_why)
{
    struct Case
    {
        const char* name;
        int status;
        std::string body;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"server error", 500, R"({"AdsOnSetting": true})", "the server answered with status 500"},
        {"cut short", 200, R"({"AdsOnSetting": tru)", "the response is not valid JSON"},
        {"not an object", 200, "[true, 2]", "the response is a list, not an object of keys"},
        {"bool as text", 200, R"({"AdsOnSetting": "yes", "PrioritySetting": 2})",
         "\"AdsOnSetting\" is a text, not a bool"},
        {"fraction for an integer", 200, R"({"AdsOnSetting": true, "PrioritySetting": 1.5})",
         "\"PrioritySetting\" is a fraction, not an integer"},
        {"integer out of range", 200, R"({"PrioritySetting": 4294967298})",
         "\"PrioritySetting\" is an integer out of range"},
        {"control characters", 200, "{\"BannerId\": \"ca\\u0000pub\"}", "\"BannerId\" is not a usable text"},
        {"deeply nested", 200, "{\"AdsOnSetting\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
         "\"AdsOnSetting\" is a list, not a bool"},
        {"too large", 200, "{\"BannerId\": \"" + std::string(70 * 1024, 'x') + "\"}",
         "the response is larger than 65536 bytes"},
    };
    for (bool withCache : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (withCache ? ", with a cache" : ", without a cache"));
            std::error_code ec;
            fs::remove(m_dir.path() / RemoteSettings::kCacheFile, ec);
            if (withCache)
            {
                LocalServer good(answer(200, R"({"AdsOnSetting": true, "PrioritySetting": 1})"));
                ASSERT_EQ(fetch(good.url()), ConfigOrigin::Remote);
            }
            Log::clearCaptured();
            LocalServer server(answer(c.status, c.body));
            EXPECT_EQ(fetch(server.url()), withCache ? ConfigOrigin::Cached : ConfigOrigin::Default);
            EXPECT_EQ(server.requests(), 1);
            EXPECT_TRUE(logged(std::string("Remote settings: ") + c.why))
                << "log: " << ::testing::PrintToString(Log::captured());
            // Nothing of the refused answer is read: the cached values, or every default.
            EXPECT_EQ(RemoteSettings::get().getBool("AdsOnSetting", false), withCache);
            EXPECT_EQ(RemoteSettings::get().getInt("PrioritySetting", 0), withCache ? 1 : 0);
            EXPECT_EQ(RemoteSettings::get().getString("BannerId", "none"), "none");
        }
}

TEST_F(RemoteSettingsTest, a_fetch_runs_beside_the_main_loop_and_gives_up_after_its_timeout)
{
    Gate gate;
    std::atomic<bool> reached{false};
    LocalServer server(
        [&](const httplib::Request&, httplib::Response& res)
        {
            reached = true;
            gate.wait();
            res.set_content(R"({"AdsOnSetting": true})", "application/json");
        });
    RemoteSettings::get().setTimeout(0.3);
    RemoteSettings::get().setUrl(server.url());
    RemoteSettings::get().fetchConfigs(UserAttributes{}, AppAttributes{});
    // The call came back with the server still holding the request: nothing delivered yet.
    EXPECT_TRUE(RemoteSettings::get().fetching());
    RemoteSettings::get().poll();
    EXPECT_TRUE(m_origins.empty());
    EXPECT_EQ(waitForResult(), ConfigOrigin::Default);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(logged("Remote settings: no answer within 0.3 s; using defaults."));
    EXPECT_FALSE(RemoteSettings::get().getBool("AdsOnSetting", false));
    EXPECT_FALSE(RemoteSettings::get().fetching());
    gate.open();
}

/// A raw TCP server on 127.0.0.1 for answers no HTTP library would send: it reads the request,
/// then writes the status line and `next()` again and again until the client hangs up, next()
/// returns nothing, or 512 MiB or 20 s have gone out, whichever comes first.
class FloodServer
{
public:
    explicit FloodServer(std::function<std::string(std::size_t round)> next) : m_next(std::move(next))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 4) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/settings"; }
    bool bound() const { return m_port > 0; }
    std::size_t sent() const { return m_sent; }

private:
    void serve()
    {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string chunk = "HTTP/1.1 200 OK\r\n";
        for (std::size_t round = 0;
             !m_stop && m_sent < (std::size_t{512} << 20) && std::chrono::steady_clock::now() < until; ++round)
        {
            if (::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(chunk.size()))
                break;
            m_sent += chunk.size();
            chunk = m_next(round);
            if (chunk.empty())
                break;
        }
        ::close(client);
    }

    std::function<std::string(std::size_t)> m_next;
    int m_listener = -1;
    int m_port = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_sent{0};
    std::thread m_thread;
};

/// The process's peak resident memory in KiB since the last resetPeakMemory().
long peakMemoryKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

/// Starts the peak over from the memory in use now.
bool resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

TEST_F(RemoteSettingsTest, a_flood_of_headers_is_cut_off_within_a_bounded_memory)
{
    struct Case
    {
        const char* name;
        std::function<std::string(std::size_t)> next;
        const char* why;
    };
    const std::string line = "X-Padding: " + std::string(400, 'p') + "\r\n";
    std::string manyLines;
    for (int i = 0; i < 1000; ++i)
        manyLines += line;
    const std::vector<Case> cases = {
        {"endless short headers", [&](std::size_t) { return std::string("X-A: b\r\n"); },
         "the response has more than 100 header lines"},
        {"endless long headers", [&](std::size_t) { return manyLines; },
         "the response headers are larger than 16384 bytes"},
        {"one header line that never ends",
         [](std::size_t round) { return round == 0 ? std::string("X-Long: ") : std::string(65536, 'x'); },
         "the response headers are larger than 16384 bytes"},
        {"headers just within the limits, then a good body",
         [&](std::size_t round)
         {
             if (round < 90)
                 return std::string("X-Some: ") + std::to_string(round) + "\r\n";
             if (round == 90)
                 return std::string("Content-Length: 22\r\n\r\n{\"AdsOnSetting\": true}");
             return std::string();
         },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FloodServer server(c.next);
        ASSERT_TRUE(server.bound());
        Log::clearCaptured();
        ASSERT_TRUE(resetPeakMemory());
        const long before = peakMemoryKiB();
        const std::optional<ConfigOrigin> result = fetch(server.url());
        const long grown = peakMemoryKiB() - before;
        EXPECT_EQ(result, c.why ? ConfigOrigin::Default : ConfigOrigin::Remote);
        if (c.why)
        {
            EXPECT_TRUE(logged(std::string("Remote settings: ") + c.why + "; using defaults."))
                << ::testing::PrintToString(Log::captured());
        }
        // The reply may be endless: what the game keeps of it stays small.
        EXPECT_LT(grown, 16 * 1024) << "KiB more at the peak after " << server.sent() << " bytes were sent";
    }
}

TEST_F(RemoteSettingsTest, a_server_that_drips_headers_is_given_up_on_at_the_timeout_and_left_to_close)
{
    std::atomic<bool> stop{false};
    FloodServer server(
        [&](std::size_t)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return stop ? std::string() : std::string("X-Slow: 1\r\n");
        });
    ASSERT_TRUE(server.bound());
    RemoteSettings::get().setTimeout(0.3);
    EXPECT_EQ(fetch(server.url()), ConfigOrigin::Default);
    EXPECT_TRUE(logged("Remote settings: no answer within 0.3 s; using defaults.") ||
                logged("Remote settings: no complete answer within 0.3 s; using defaults."))
        << ::testing::PrintToString(Log::captured());
    EXPECT_FALSE(RemoteSettings::get().fetching());
    // The next fetch starts at once, whatever the given-up one is still doing.
    LocalServer good(answer(200, R"({"AdsOnSetting": true})"));
    EXPECT_EQ(fetch(good.url()), ConfigOrigin::Remote);
    stop = true;
}

TEST_F(RemoteSettingsTest, addresses_that_cannot_be_trusted_or_reached_give_the_defaults)
{
    struct Case
    {
        std::string url;
        const char* why;
    };
    std::string closedPort;
    {
        LocalServer gone(answer(200, "{}"));
        closedPort = gone.url();
    }
    const std::vector<Case> cases = {
        {"http://example.invalid/settings", "plain http to another machine"},
        // This machine is an address, not a name that starts like one.
        {"http://127.attacker.example/settings", "plain http to another machine"},
        {"http://127.0.0.1.attacker.example/settings", "plain http to another machine"},
        {"http://localhost.attacker.example/settings", "plain http to another machine"},
        {"http://127.1/settings", "plain http to another machine"},
        {"http://0x7f.0.0.1/settings", "plain http to another machine"},
        {"http://[::ffff:10.0.0.1]/settings", "plain http to another machine"},
        {"http://[::2]/settings", "plain http to another machine"},
        {"http://user@127.0.0.1/settings", "no usable host"},
        {"http://127.0.0.1\\@attacker.example/settings", "no usable host"},
        {"ftp://127.0.0.1/settings", "not an http(s) address"},
        {"settings.json", "not an http(s) address"},
        {closedPort, "the fetch failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        Log::clearCaptured();
        EXPECT_EQ(fetch(c.url), ConfigOrigin::Default);
        EXPECT_TRUE(logged(c.why)) << ::testing::PrintToString(Log::captured());
    }
}

TEST_F(RemoteSettingsTest, plain_http_reaches_this_machine_by_its_loopback_names)
{
    LocalServer server(answer(200, R"({"PrioritySetting": 1})"));
    ASSERT_TRUE(server.bound());
    const std::string port = server.url().substr(std::string("http://127.0.0.1:").size());
    for (const std::string host : {"127.0.0.1", "localhost"})
    {
        SCOPED_TRACE(host);
        EXPECT_EQ(fetch("http://" + host + ":" + port), ConfigOrigin::Remote)
            << ::testing::PrintToString(Log::captured());
    }
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(RemoteSettingsTest, no_address_means_no_fetch_and_a_default_result_from_the_main_loop)
{
    RemoteSettings::get().setUrl("");
    RemoteSettings::get().fetchConfigs(UserAttributes{}, AppAttributes{});
    EXPECT_TRUE(m_origins.empty());
    RemoteSettings::get().poll();
    ASSERT_EQ(m_origins.size(), 1u);
    EXPECT_EQ(m_origins[0], ConfigOrigin::Default);
    // Even a good cache is not used when the build has no address.
    std::ofstream(m_dir.path() / RemoteSettings::kCacheFile) << R"({"AdsOnSetting": true})";
    EXPECT_EQ(fetch(""), ConfigOrigin::Default);
}

TEST_F(RemoteSettingsTest, a_damaged_cache_is_not_used)
{
    std::ofstream(m_dir.path() / RemoteSettings::kCacheFile) << R"({"AdsOnSetting": "maybe"})";
    LocalServer server(answer(404, "gone"));
    EXPECT_EQ(fetch(server.url()), ConfigOrigin::Default);
    EXPECT_TRUE(logged("the cached settings are unusable"));
    EXPECT_FALSE(RemoteSettings::get().getBool("AdsOnSetting", false));
}

TEST_F(RemoteSettingsTest, a_delivery_by_hand_goes_through_the_same_checks)
{
    std::string err;
    // The object may come as it is or inside a JSON text.
    ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Remote, R"("{\"PrioritySetting\": 2}")", err)) << err;
    EXPECT_EQ(m_origins.back(), ConfigOrigin::Remote);
    EXPECT_EQ(RemoteSettings::get().getInt("PrioritySetting", 0), 2);
    EXPECT_TRUE(fs::exists(m_dir.path() / RemoteSettings::kCacheFile));

    ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Remote, R"({"PrioritySetting": "2"})", err));
    EXPECT_EQ(m_origins.back(), ConfigOrigin::Cached);
    EXPECT_EQ(RemoteSettings::get().getInt("PrioritySetting", 0), 2);

    EXPECT_FALSE(RemoteSettings::get().deliver(ConfigOrigin::Remote, "[1]", err));
    EXPECT_FALSE(RemoteSettings::get().deliver(ConfigOrigin::Default, "AdsOnSetting=true", err));
    EXPECT_EQ(m_origins.size(), 2u);
}

TEST_F(RemoteSettingsTest, a_read_of_another_type_gives_the_default_and_a_line)
{
    RemoteSettings::get().reset();
    RemoteSettings::get().setCacheDir(m_dir.path());
    std::string err;
    ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Remote, R"({"Flag": "on", "Count": true})", err));
    EXPECT_TRUE(RemoteSettings::get().getBool("Flag", true));
    EXPECT_EQ(RemoteSettings::get().getInt("Count", 3), 3);
    EXPECT_EQ(RemoteSettings::get().getString("Count", "x"), "x");
    EXPECT_TRUE(logged("Remote settings: \"Flag\" is a text, not a bool; using true"));
    EXPECT_TRUE(logged("Remote settings: \"Count\" is a bool, not an integer; using 3"));
}

TEST_F(RemoteSettingsTest, an_unsubscribed_handler_hears_nothing_more)
{
    RemoteSettings::get().unsubscribeFetchCompleted(m_token);
    std::string err;
    ASSERT_TRUE(RemoteSettings::get().deliver(ConfigOrigin::Default, "{}", err));
    EXPECT_TRUE(m_origins.empty());
}
} // namespace
