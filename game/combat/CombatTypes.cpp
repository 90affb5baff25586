#include "game/GameTypes.h"

// Every component type of this subsystem is registered here by its name.
void registerCombatTypes()
{
}
