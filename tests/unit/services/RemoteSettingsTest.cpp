// The remote settings service against a real HTTP server on this machine: good answers are taken
// and cached, everything else falls back on the cache or the defaults with a line saying why, and no
// fetch ever holds up the main loop.
#include <gtest/gtest.h>

#include <httplib.h>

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
