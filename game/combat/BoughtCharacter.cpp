/*
 * Swaps the hero's default body for the look saved as bought, once, at start.
 */
#include "game/combat/BoughtCharacter.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(BoughtCharacter)

void BoughtCharacter::registerType(TypeBuilder<BoughtCharacter>& t)
{
    t.field("looks", &BoughtCharacter::looks);
    t.field("defaultParts", &BoughtCharacter::defaultParts);
}

void BoughtCharacter::start()
{
    const int bought = Prefs::GetInt(Keys::PlayerPurchased, 0);
    // With four looks, 1 to 3 select an entry; 0, negative values and 4 or more give null, which
    // hides every look and leaves the default parts alone.
    GameObject* look =
        bought > 0 && bought < static_cast<int>(looks.size()) ? looks[static_cast<std::size_t>(bought)].get() : nullptr;
    for (const Ref<GameObject>& l : looks)
        if (GameObject* o = l.get())
            o->setActive(o == look);
    if (!look)
        return;
    for (const Ref<GameObject>& p : defaultParts)
        if (GameObject* o = p.get())
            o->setActive(false);
}
