/*
 * Ties the frontend component classes to the names they are registered under, in one function that
 * holds no state.
 */
#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/Levels_Selection.h"
#include "game/frontend/MainMenu_Script.h"
#include "game/frontend/PlayerUnlockSelection.h"
#include "game/frontend/Player_Selection.h"
#include "game/frontend/Players_Selection.h"
#include "game/frontend/RewardedCoins.h"
#include "game/frontend/privacypolicy.h"

using namespace zorvel;

// Every component type of this subsystem is registered here by its name.
void registerFrontendTypes()
{
    Registry::add<MainMenu_Script>("MainMenu_Script");
    Registry::add<privacypolicy>("privacypolicy");
    // Levels_Selection and LevelSelection are two separate classes, as are Players_Selection and
    // Player_Selection, so a class and its string must be kept paired when a line is edited.
    Registry::add<Levels_Selection>("Levels_Selection");
    Registry::add<LevelSelection>("LevelSelection");
    Registry::add<Players_Selection>("Players_Selection");
    Registry::add<Player_Selection>("Player_Selection");
    Registry::add<PlayerUnlockSelection>("PlayerUnlockSelection");
    Registry::add<RewardedCoins>("RewardedCoins");
}
