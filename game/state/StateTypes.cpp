#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/core/TypeBuilder.h"
#include "game/state/CheckPoint.h"
#include "game/state/DestinationPicker.h"
#include "game/state/Dialogs_Panels.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/GlobalScripts.h"
#include "game/state/LevelIntro.h"
#include "game/state/Levels_Handler.h"
#include "game/state/Ratingss.h"
#include "game/state/Textshower.h"
#include "game/state/Time_Controller.h"
#include "game/state/WinCoins.h"

using namespace zorvel;

// Every component type of this subsystem is registered here by its name.
void registerStateTypes()
{
    // The process-wide values read as GlobalScripts::NAME in scripts.
    Registry::add<GlobalScriptsType>("GlobalScripts");

    Registry::add<Game_PlayScript>("Game_PlayScript");
    Registry::add<Dialogs_Panels>("Dialogs_Panels");
    Registry::add<Ratingss>("Ratingss");
    Registry::add<Time_Controller>("Time_Controller");

    // The data classes the handler's fields are lists of.
    Registry::addData<AssociatedObject>("AssociatedObject");
    Registry::addData<Objective>("Objective");
    Registry::addData<Level>("Level");
    Registry::add<Levels_Handler>("Levels_Handler");
    Registry::add<LevelIntro>("LevelIntro");
    Registry::add<CheckPoint>("CheckPoint");
    Registry::add<Textshower>("Textshower");
    Registry::add<DestinationPicker>("DestinationPicker");
    Registry::add<WinCoins>("WinCoins");
}
