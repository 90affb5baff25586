#include "game/combat/HeroLook.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(HeroLook)

void HeroLook::registerType(TypeBuilder<HeroLook>& t)
{
    t.field("looks", &HeroLook::looks);
}

void HeroLook::awake()
{
    // A choice outside the list (an old save) shows the first body.
    int chosen = Prefs::GetInt(Keys::SelectedHorse, 0);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= looks.size())
        chosen = 0;
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (GameObject* o = looks[i].get())
            o->setActive(static_cast<int>(i) == chosen);
}
