#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "game/ads/AdsScript.h"

using namespace zorvel;

// Every component type of this subsystem is registered here by its name.
void registerAdsTypes()
{
    Registry::add<AdsScript>("AdsScript");
}
