#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/world/RescueController.h"
#include "game/world/SmoothFollow.h"

using namespace zorvel;

// The rescue mission and its cut-scene camera.
void registerRescueTypes()
{
    Registry::add<RescueController>("RescueController");
    Registry::add<SmoothFollow>("SmoothFollow");
}
