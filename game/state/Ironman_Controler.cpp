/*
 * Runs a duel mission as a chain in which each counted kill either wins the level or brings on the
 * next enemy. start points the arrow at the first enemy and loads the quota; Counter_enemy then
 * moves along Enemyplayer, and the win goes to Game_PlayScript.
 */
#include "game/state/Ironman_Controler.h"

#include "engine/core/TypeBuilder.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/GlobalScripts.h"
#include "game/world/TargetPod.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Ironman_Controler)

namespace
{
struct DuelSetup
{
    std::int32_t quota;
    const char* mission;
};
// By level index; other indices keep quota 0 and the scene's text. With quota 0 the count never
// meets it, so index 0 only ever reveals the next enemy.
constexpr int kDuelLevels = 3;
const DuelSetup kDuels[kDuelLevels] = {
    {0, "Go Fight with Gangster."},
    {2, "Go Fight with two Gangsters."},
    {3, "Go Fight with three Gangsters."},
};
} // namespace

void Ironman_Controler::registerType(TypeBuilder<Ironman_Controler>& t)
{
    t.field("Enemyplayer", &Ironman_Controler::Enemyplayer);
    t.field("enemycount", &Ironman_Controler::enemycount, Field::Private);
    t.field("totalenemy", &Ironman_Controler::totalenemy, Field::Private);
    t.field("Arrow", &Ironman_Controler::Arrow);
    t.field("missionstatement", &Ironman_Controler::missionstatement);

    t.operation("set_totalenemy", &Ironman_Controler::set_totalenemy);
    t.operation("Counter_enemy", &Ironman_Controler::Counter_enemy);
}

void Ironman_Controler::start()
{
    enemycount = 0;
    totalenemy = 0;
    set_totalenemy();
}

// A null enemy clears the arrow's target; without an arrow or its TargetPod the call does nothing.
void Ironman_Controler::pointArrowAt(GameObject* enemy)
{
    GameObject* arrow = Arrow.get();
    if (TargetPod* pod = arrow ? arrow->getComponent<TargetPod>() : nullptr)
        pod->arrowTarget = enemy;
}

void Ironman_Controler::set_totalenemy()
{
    // Done before the index check, so the arrow gets its first target at other level indices too.
    // The first enemy is not activated here.
    if (!Enemyplayer.empty())
        pointArrowAt(Enemyplayer.front().get());
    const std::int32_t index = GlobalScripts::CurrLevelIndex;
    if (index < 0 || index >= kDuelLevels)
        return;
    totalenemy = kDuels[index].quota;
    if (Text* label = missionstatement.get())
        label->text = kDuels[index].mission;
}

// The new count is also the next list position, because the first enemy holds slot 0. At index 1
// (quota 2) the first kill gives 1 and reveals Enemyplayer[1]; the second gives 2 and wins.
void Ironman_Controler::Counter_enemy()
{
    enemycount += 1;
    const std::int32_t c = enemycount;
    const std::int32_t index = GlobalScripts::CurrLevelIndex;
    if (index >= 0 && index < kDuelLevels && c == totalenemy)
    {
        // The duel wins at once, without the objectives' one-second delay.
        if (Game_PlayScript* flow = Game_PlayScript::instance.get())
            flow->OnSuccess();
        // Leaves before the reveal, so a list longer than the quota brings on no further enemy at
        // the win.
        return;
    }
    // Past the end of the list nothing is revealed and the arrow keeps its last target.
    if (c < static_cast<std::int32_t>(Enemyplayer.size()))
    {
        GameObject* next = Enemyplayer[static_cast<std::size_t>(c)].get();
        if (next)
            next->setActive(true);
        pointArrowAt(next);
    }
}
