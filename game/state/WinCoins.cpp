/*
 * Pays a level's coins into the saved balance and writes both amounts to the panel's labels.
 */
#include "game/state/WinCoins.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(WinCoins)

void WinCoins::registerType(TypeBuilder<WinCoins>& t)
{
    t.field("coins", &WinCoins::coins);
    t.field("earnedText", &WinCoins::earnedText);
    t.field("totalText", &WinCoins::totalText);
    t.field("credited", &WinCoins::credited, Field::Private);
}

void WinCoins::onEnable()
{
    // Enabling the panel again leaves the balance and both labels as they are.
    if (credited)
        return;
    credited = true;
    // The success dialog shows the panel before it moves the level index on, so the index still
    // names the level just won.
    const int level = GlobalScripts::CurrLevelIndex;
    // With coins {100, 150}, index 1 earns 150 and a balance of 200 becomes 350. Index 2 or a
    // negative index earns 0, and the label reads "+0 coins".
    const int earned =
        level >= 0 && level < static_cast<int>(coins.size()) ? coins[static_cast<std::size_t>(level)] : 0;
    const int total = Prefs::GetInt(Keys::Total_Currency, 0) + earned;
    Prefs::SetInt(Keys::Total_Currency, total);
    log("coins for level index " + std::to_string(level) + ": " + std::to_string(earned) + ", balance " +
        std::to_string(total));
    if (Text* t = earnedText.get())
        t->text = "+" + std::to_string(earned) + " coins";
    if (Text* t = totalText.get())
        t->text = std::to_string(total);
}
