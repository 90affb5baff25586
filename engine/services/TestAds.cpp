#include "engine/services/TestAds.h"

#include <chrono>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/services/RemoteSettings.h"

namespace zorvel
{
struct TestAds::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = -1;
    std::string body;

    ~Impl()
    {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
};

TestAds::TestAds() : m(std::make_unique<Impl>()) {}

TestAds::~TestAds() = default;

bool TestAds::start(const std::filesystem::path& replyFile, std::string& err)
{
    // A settings reply is small; the same cap as the remote one's body would be plenty.
    constexpr std::size_t kMaxReply = 64 * 1024;
    if (!readWholeFile(replyFile, kMaxReply, m->body, err))
        return false;
    const nlohmann::json reply = nlohmann::json::parse(m->body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object())
    {
        err = replyFile.string() + ": the test-ads settings reply is not a JSON object";
        return false;
    }
    m->server.Get("/settings", [this](const httplib::Request&, httplib::Response& res)
                  { res.set_content(m->body, "application/json"); });
    m->port = m->server.bind_to_any_port("127.0.0.1");
    if (m->port <= 0)
    {
        err = "test ads: no port on 127.0.0.1 to serve the settings from";
        return false;
    }
    m->thread = std::thread([this] { m->server.listen_after_bind(); });
    // A stop asked for before the accept loop runs would be lost: the server is up before it is used.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m->server.is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RemoteSettings::get().setUrl(url());
    return true;
}

std::string TestAds::url() const
{
    return m->port > 0 ? "http://127.0.0.1:" + std::to_string(m->port) + "/settings" : std::string();
}
} // namespace zorvel
