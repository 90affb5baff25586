#include "engine/app/Modules.h"
#include "engine/core/Hooks.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/ServicesCommands.h"
#include "engine/services/SimulatedAds.h"

namespace zorvel
{
namespace
{
/// Delivers the outside services' results on the main loop: ad network callbacks once their real
/// latency has passed, and a finished remote settings fetch.
class ServicesSubsystem final : public Subsystem
{
public:
    void frameUpdate(float) override
    {
        // Ad latencies are real seconds: an ad keeps loading while the world is paused.
        SimulatedAds::get().advance(Time::unscaledDeltaTime);
        RemoteSettings::get().poll();
    }
};
} // namespace

void initServicesModule()
{
    static ServicesSubsystem subsystem;
    static bool done = false;
    if (done)
        return;
    done = true;
    // The desktop build has no ad SDKs: the simulated networks stand in for them.
    if (!AdNetworks::installed())
        SimulatedAds::get().install();
    World::get().addSubsystem(&subsystem);
    Hooks::services = [](const std::vector<std::string>& words, std::string& output, std::string& err)
    { return runServicesCommand(words, output, err); };
}
} // namespace zorvel
