#include "game/frontend/PlayerUnlockSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/FrontendUtil.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(PlayerUnlockSelection)

namespace
{
/// The screen has seven entries; more unlocked levels unlock nothing further here.
constexpr int kMaxEntries = 7;
} // namespace

void PlayerUnlockSelection::registerType(TypeBuilder<PlayerUnlockSelection>& t)
{
    t.field("buttonSound", &PlayerUnlockSelection::buttonSound);
    t.field("levelOpen", &PlayerUnlockSelection::levelOpen);
    t.field("levelsContent", &PlayerUnlockSelection::levelsContent);
    t.field("playerunlock", &PlayerUnlockSelection::playerunlock);
    t.field("nextbtn", &PlayerUnlockSelection::nextbtn);
    t.field("_currentID", &PlayerUnlockSelection::_currentID, Field::Private);
}

void PlayerUnlockSelection::start()
{
    log("Open Tanks1 Level: " + std::to_string(Prefs::GetInt(Keys::Tank1)));
    if (Prefs::GetInt(Keys::Tank1) <= 0)
        Prefs::SetInt(Keys::Tank1, 1);
    // Capped here only: the stored count belongs to the level selection and is never lowered.
    levelOpen = std::min(Prefs::GetInt(Keys::Tank1), kMaxEntries);
    Frontend::ReportShortList("PlayerUnlockSelection", "levelsContent", levelsContent.size(), levelOpen);
}

void PlayerUnlockSelection::update()
{
    Frontend::UnlockFirst(levelsContent, levelOpen);
    Frontend::SetActive(nextbtn, Frontend::At(playerunlock, _currentID) != nullptr);
}
