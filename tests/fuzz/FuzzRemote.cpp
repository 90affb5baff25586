// A remote settings body comes from the network: whatever it holds, the result is the default or
// cached values with a log line, never a crash.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = []
    {
        zorvel::Log::setEcho(false);
        const auto dir = std::filesystem::temp_directory_path() / "zorvel-fuzz-remote";
        std::filesystem::create_directories(dir);
        zorvel::RemoteSettings::get().setCacheDir(dir);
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
