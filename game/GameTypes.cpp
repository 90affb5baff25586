#include "game/GameTypes.h"

void registerGameTypes()
{
    registerStateTypes();
    registerFrontendTypes();
    registerCombatTypes();
    registerWorldTypes();
    registerAdsTypes();
}
