// A remote settings body comes from the network: whatever it holds, the result is the default or
// cached values with a log line, never a crash.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"

namespace
{
/// The settings cache of this process alone: the replay and the libFuzzer run of parallel test runs
/// must not write each other's cache file. Removed at exit.
struct CacheDir
{
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zorvel-fuzz-remote-" + std::to_string(getpid()));
    ~CacheDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CacheDir cache;
    static const bool ready = []
    {
        zorvel::Log::setEcho(false);
        std::filesystem::create_directories(cache.path);
        zorvel::RemoteSettings::get().setCacheDir(cache.path);
        return true;
    }();
    (void)ready;
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string err;
    zorvel::RemoteSettings::get().deliver(zorvel::ConfigOrigin::Remote, body, err);
    zorvel::RemoteSettings::get().getBool("AdsOnSetting", false);
    zorvel::RemoteSettings::get().getInt("PrioritySetting", 0);
    zorvel::Log::clearCaptured();
    return 0;
}
