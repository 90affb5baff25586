/*
 * Enters the player's component types in the engine's registry, pairing each class with a string
 * equal to its class name. It is one flat function without state, and a new type needs both its
 * header included above and a line in the list.
 */
#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/ActionReactionAnim.h"
#include "game/combat/AimBehaviour.h"
#include "game/combat/BasicBehaviour.h"
#include "game/combat/Fighter.h"
#include "game/combat/FlyBehaviour.h"
#include "game/combat/GenericBehaviour.h"
#include "game/combat/HeroLook.h"
#include "game/combat/MoveBehaviour.h"
#include "game/combat/RobotTransformManager.h"
#include "game/combat/Stamina_Controls.h"
#include "game/combat/ThirdPersonOrbitCam.h"

using namespace zorvel;

// Every component type of the player is registered here by its name; the opponents and the
// health rules register theirs in OpponentTypes.cpp.
void registerCombatTypes()
{
    Registry::add<ThirdPersonOrbitCam>("ThirdPersonOrbitCam");
    // Stands ahead of AimBehaviour, whose registerType() names this class as its base; keeping a
    // base before its derived types preserves that order.
    Registry::add<GenericBehaviour>("GenericBehaviour");
    Registry::add<BasicBehaviour>("BasicBehaviour");
    Registry::add<MoveBehaviour>("MoveBehaviour");
    Registry::add<FlyBehaviour>("FlyBehaviour");
    Registry::add<AimBehaviour>("AimBehaviour");
    Registry::add<Stamina_Controls>("Stamina_Controls");
    Registry::add<RobotTransformManager>("RobotTransformManager");
    Registry::add<Fighter>("Fighter");
    Registry::add<ActionReactionAnim>("ActionReactionAnim");
    Registry::add<HeroLook>("HeroLook");
}
