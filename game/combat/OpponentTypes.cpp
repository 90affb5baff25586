#include "game/GameTypes.h"

#include "engine/core/Registry.h"

using namespace zorvel;

// Health, hits and the opponents; the level setup of game/state registers beside them.
void registerOpponentTypes()
{
}
