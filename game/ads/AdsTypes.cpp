#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/Admob.h"
#include "game/ads/AdsScript.h"
#include "game/ads/RewardListener.h"
#include "game/ads/VexloAdLoad.h"

using namespace zorvel;

// Every component type of this subsystem is registered here by its name.
void registerAdsTypes()
{
    Registry::add<AdsScript>("AdsScript");
    Registry::add<VexloAdLoad>("VexloAdLoad");
    Registry::add<Admob>("Admob");
    Registry::add<RewardListener>("RewardListener");
}
