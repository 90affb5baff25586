/*
 * Turns six buttons into attack animations on a player object. Each button operation passes its
 * own number, 1 to 6, to playAttack(), which turns the player to the last opponent, hands the
 * number and a trigger to the animator and schedules ResetHitNumber(). The delayed reset puts the
 * number back to 0, so no attack stays selected after a press.
 */
#include "game/combat/ActionReactionAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(ActionReactionAnim)

void ActionReactionAnim::registerType(TypeBuilder<ActionReactionAnim>& t)
{
    t.field("player", &ActionReactionAnim::player);
    t.field("enemy", &ActionReactionAnim::enemy);

    t.operation("PunchButton1", &ActionReactionAnim::PunchButton1);
    t.operation("PunchButton2", &ActionReactionAnim::PunchButton2);
    t.operation("PunchButton3", &ActionReactionAnim::PunchButton3);
    t.operation("KickButton1", &ActionReactionAnim::KickButton1);
    t.operation("KickButton2", &ActionReactionAnim::KickButton2);
    t.operation("KickButton3", &ActionReactionAnim::KickButton3);
    t.operation("ResetHitNumber", &ActionReactionAnim::ResetHitNumber);
}

bool ActionReactionAnim::onLoaded(std::string& err)
{
    // Checks the list's length alone: an entry may still be null, and playAttack() then keeps the
    // current facing.
    if (enemy.empty())
    {
        err = "enemy is empty: the attacks need an opponent to face";
        return false;
    }
    return true;
}

void ActionReactionAnim::playAttack(std::int32_t hitNumber)
{
    GameObject* attacker = player.get();
    if (!attacker)
        return;
    if (!enemy.empty())
        if (GameObject* target = enemy.back().get())
            attacker->lookAt(target->position());
    if (Animator* a = attacker->getComponent<Animator>())
    {
        // The number goes in before the trigger, so the transition the trigger starts already sees
        // which attack is meant.
        a->setInteger("HitNumber", hitNumber);
        a->setTrigger("HitTrigger");
    }
    invoke("ResetHitNumber", 0.1f);
}

void ActionReactionAnim::PunchButton1()
{
    playAttack(1);
}

void ActionReactionAnim::PunchButton2()
{
    playAttack(2);
}

void ActionReactionAnim::PunchButton3()
{
    playAttack(3);
}

void ActionReactionAnim::KickButton1()
{
    playAttack(4);
}

void ActionReactionAnim::KickButton2()
{
    playAttack(5);
}

void ActionReactionAnim::KickButton3()
{
    playAttack(6);
}

void ActionReactionAnim::ResetHitNumber()
{
    if (GameObject* attacker = player.get())
        if (Animator* a = attacker->getComponent<Animator>())
            a->setInteger("HitNumber", 0);
}
