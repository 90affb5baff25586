/*
 * Registers the agent component type unless already present, and adds Navigation to the world's
 * subsystems.
 */
#include "engine/app/Modules.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

namespace zorvel
{
void initNavModule()
{
    if (!Registry::find("NavMeshAgent"))
        Registry::add<NavMeshAgent>("NavMeshAgent");
    World::get().addSubsystem(&Navigation::get());
}
} // namespace zorvel
