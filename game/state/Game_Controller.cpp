/*
 * Builds the current level from GlobalScripts::CurrLevelIndex and reports its end to
 * Game_PlayScript. start clears the counts and runs set_totalenemy once; after that the object
 * waits for calls, Counter_enemy for a kill and onfailcondition for a loss. Neither opens an end
 * panel itself: both hand over to Game_PlayScript::instance, and without one the level does not
 * end from here. The shared index is read afresh by these methods, so it must keep its value while
 * the level is played.
 */
#include "game/state/Game_Controller.h"

#include "engine/core/MeshRenderer.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/Health_Bar.h"
#include "game/state/Dialogs_Panels.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/GlobalScripts.h"
#include "game/state/LevelFlow.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Game_Controller)

namespace
{
/// What each level index sets up (level number = index + 1). The policemen named in the texts
/// are not the quotas.
struct LevelSetup
{
    std::int32_t quota;
    std::int32_t playerHP;
    bool extraTimeDisplay;
    const char* mission;
};

// Rows 2 and 6 of kSetup share this text, rows 3 and 5 the next, rows 10 and 11 the last, so an
// edit changes two levels at once.
const char* const kTextIndex2 =
    "In this Level You Need a plan to kill them one by one. Plan your escape by Killing 8 Policemen.";
const char* const kTextIndex3 =
    "Reinforcement is coming, They know you are here so stay Protected & get remaining 11 policemen with in Time.";
const char* const kTextIndex10 = "A Huge Wave of Zombies and Aliens Surrounded the City, Help Zorvel Hero!! ";

constexpr int kLevels = 12;
// Keep the rows in level order and their number equal to kLevels: a missing row still compiles,
// but leaves quota 0 and a null mission.
const LevelSetup kSetup[kLevels] = {
    {1, 130, false, "Gate is open, get out of Prison and Kill Policemen and Get Key to escape"},
    {2, 100, false, "You need to escape quickly! Go and kill 5 Policemen, and get the key to escape from prison"},
    {3, 200, false, kTextIndex2},
    {3, 250, false, kTextIndex3},
    {4, 300, true,
     "At last freedom is near! Now quickly kill remaining 7 policemen, find the key to main gate & get out from this "
     "prison!!!"},
    {3, 250, false, kTextIndex3},
    {3, 200, false, kTextIndex2},
    {4, 300, true, "Your freedom is near! Now quickly kill remaining 7 policemen & get out from this prison!!!"},
    {1, 130, false, "The Prison's Gate is open, get out of Prison , Kill Policemen and Get the Key to escape"},
    {2, 100, false, "You don't have enough time! Go and kill 5 Policemen, and get the key to escape from prison"},
    {15, 250, false, kTextIndex10},
    {15, 250, false, kTextIndex10},
};

/// Level indices whose quota ends the level here; the later levels end through their objectives.
constexpr std::int32_t kLastQuotaLevel = 7;
/// The level whose failure sets a building on fire first.
constexpr std::int32_t kBurningLevel = 4;

// Gives null for an index outside the list as well as for an empty reference, so callers need one
// test. The size is cast to signed because a negative index compared with an unsigned size would
// turn into a huge number.
template <class T> T* at(const std::vector<Ref<T>>& list, std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}
} // namespace

void Game_Controller::registerType(TypeBuilder<Game_Controller>& t)
{
    t.field("Enemyplayer", &Game_Controller::Enemyplayer);
    t.field("enemycount", &Game_Controller::enemycount, Field::Private);
    t.field("totalenemy", &Game_Controller::totalenemy, Field::Private);
    t.field("player", &Game_Controller::player);
    t.field("timetext", &Game_Controller::timetext);
    t.field("missionstatement", &Game_Controller::missionstatement);
    t.field("playerpos", &Game_Controller::playerpos);
    t.field("smoothcamera", &Game_Controller::smoothcamera);
    t.field("building", &Game_Controller::building);
    t.field("fire", &Game_Controller::fire);
    t.field("firesound", &Game_Controller::firesound);
    t.field("mat", &Game_Controller::mat);

    t.operation("set_totalenemy", &Game_Controller::set_totalenemy);
    t.operation("Counter_enemy", &Game_Controller::Counter_enemy);
    t.operation("onfailcondition", &Game_Controller::onfailcondition);
    t.operation("playeffectonbuild", &Game_Controller::playeffectonbuild);
    t.operation("changebuildmat", &Game_Controller::changebuildmat);
}

void Game_Controller::start()
{
    // Cleared first because set_totalenemy writes the quota only for an index inside the table.
    enemycount = 0;
    totalenemy = 0;
    set_totalenemy();
}

void Game_Controller::set_totalenemy()
{
    const std::int32_t index = GlobalScripts::CurrLevelIndex;
    if (GameObject* group = at(Enemyplayer, index))
        group->setActive(true);
    GameObject* body = player.get();
    if (GameObject* spawn = at(playerpos, index); spawn && body)
    {
        body->setPosition(spawn->position());
        body->setRotation(spawn->rotation());
    }
    // An index past the table keeps what the scene set; it is placed all the same.
    if (index < 0 || index >= kLevels)
        return;
    const LevelSetup& level = kSetup[index];
    totalenemy = level.quota;
    if (level.extraTimeDisplay)
        LevelFlow::setActive(timetext, true);
    if (Text* label = missionstatement.get())
        label->text = level.mission;
    if (Health_Bar* health = body ? body->getComponent<Health_Bar>() : nullptr)
        health->HP = level.playerHP;
}

// The test is for equality, so the success request goes out once, on the kill that meets the
// quota. At index 1 (quota 2) the first kill gives 1, the second gives 2 and calls OnSuccessAfter,
// and a third gives 3 and asks nothing. Indices 8 to 11 only count.
void Game_Controller::Counter_enemy()
{
    enemycount += 1;
    const std::int32_t index = GlobalScripts::CurrLevelIndex;
    if (index >= 0 && index <= kLastQuotaLevel && enemycount == totalenemy)
        if (Game_PlayScript* flow = Game_PlayScript::instance.get())
            flow->OnSuccessAfter();
}

void Game_Controller::onfailcondition()
{
    Game_PlayScript* flow = Game_PlayScript::instance.get();
    if (GlobalScripts::CurrLevelIndex != kBurningLevel)
    {
        if (flow)
            flow->OnFail();
        return;
    }
    // The fire starts at 2.0 s, the burnt material follows at 2.6 s and OnFail comes at 6.0 s.
    // Keep the fire ahead of OnFail: failReasonText looks for the active fire object to say that
    // the building burned.
    invoke("playeffectonbuild", 2.0f);
    invoke("changebuildmat", 2.6f);
    LevelFlow::setActive(smoothcamera, true);
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->ClearUI();
    // Play runs on meanwhile, so the failed panel opens on a burning building.
    if (flow)
        flow->OnFailAfter(6.0f);
}

void Game_Controller::playeffectonbuild()
{
    LevelFlow::setActive(fire, true);
    if (AudioSource* music = LevelFlow::mainCameraMusic())
        music->playOneShot(firesound);
}

void Game_Controller::changebuildmat()
{
    GameObject* house = building.get();
    MeshRenderer* renderer = house ? house->getComponent<MeshRenderer>() : nullptr;
    if (!renderer)
        return;
    // The list is changed in a local variable and assigned back whole, so materials after the
    // first stay as they were. An empty list has no front to overwrite and gets mat as its only
    // entry.
    auto materials = renderer->materials;
    if (materials.empty())
        materials.push_back(mat);
    else
        materials.front() = mat;
    renderer->materials = materials;
}
