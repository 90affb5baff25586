#include "engine/services/ServicesSystem.h"

#include "engine/core/Time.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/ServicesCommands.h"
#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"

namespace zorvel
{
namespace
{
class ServicesFrames final : public Subsystem
{
public:
    void frameUpdate(float) override
    {
        // Ad latencies are real seconds: an ad keeps loading while the world is paused.
        SimulatedAds::get().advance(Time::unscaledDeltaTime);
        RemoteSettings::get().poll();
        // Changes the disk refused (full, locked by another program) are retried while the game plays.
        if (Store* store = Store::current())
            store->poll();
    }
};

class ScriptServices final : public OutsideService
{
public:
    bool command(const std::vector<std::string>& words, std::string& output, std::string& err) override
    {
        return runServicesCommand(words, output, err);
    }
};
} // namespace

Subsystem& servicesSystem()
{
    static ServicesFrames frames;
    return frames;
}

OutsideService& outsideService()
{
    static ScriptServices service;
    return service;
}
} // namespace zorvel
