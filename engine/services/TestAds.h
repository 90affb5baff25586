#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace zorvel
{
/// The desktop build's test-ads mode. The ad networks on desktop are always the simulated ones; what
/// keeps them quiet by default is the remote settings, which say nothing without a settings address.
/// This serves a settings reply that turns them on (a JSON file, assets/test_ads.json) from this
/// machine's loopback address, and points the remote settings at it, so the game fetches and applies
/// it as it would the real one.
class TestAds
{
public:
    /// Reads the reply and starts serving it. False with err (the file, or why no port could be had).
    bool start(const std::filesystem::path& replyFile, std::string& err);
    /// The address the reply is served at, once started.
    std::string url() const;
    TestAds();
    ~TestAds();
    TestAds(const TestAds&) = delete;
    TestAds& operator=(const TestAds&) = delete;

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};
} // namespace zorvel
