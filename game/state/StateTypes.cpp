#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

// Every component type of this subsystem is registered here by its name.
void registerStateTypes()
{
    // The process-wide values read as GlobalScripts::NAME in scripts.
    Registry::add<GlobalScriptsType>("GlobalScripts");
}
