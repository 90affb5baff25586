/*
 * Registers the game's types by running each subsystem's registration function in turn.
 */
#include "game/GameTypes.h"

void registerGameTypes()
{
    registerStateTypes();
    registerFrontendTypes();
    registerCombatTypes();
    registerOpponentTypes();
    registerWorldTypes();
    registerRescueTypes();
    registerAdsTypes();
}
