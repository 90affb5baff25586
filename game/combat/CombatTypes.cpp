#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "game/combat/BasicBehaviour.h"
#include "game/combat/RobotTransformManager.h"

using namespace zorvel;

// Every component type of the player is registered here by its name; the opponents and the
// health rules register theirs in OpponentTypes.cpp.
void registerCombatTypes()
{
    Registry::add<BasicBehaviour>("BasicBehaviour");
    Registry::add<RobotTransformManager>("RobotTransformManager");
}
