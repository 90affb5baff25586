/*
 * Drives a ranged opponent frame by frame. update measures the distance to Target, tells a patrol
 * on the same object whether to yield the agent, chases inside the follow distance, and within the
 * stopping distance shows the gun, turns and attacks. Two clocks shape the attack: rate sets off
 * the "Fire" trigger, while the shot itself waits for the aiming state and the launcher.
 * ShooterHealth reports blows through onHit and Die, and once dead is set update goes no further
 * than the patrol hand-over.
 */
#include "game/combat/ShooterControler.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/Launcher.h"
#include "game/combat/FightingPed.h"
#include "game/combat/NavMeshMovementPoints.h"
#include "game/state/Levels_Handler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(ShooterControler)

void ShooterControler::registerType(TypeBuilder<ShooterControler>& t)
{
    t.field("Target", &ShooterControler::Target);
    t.field("animator", &ShooterControler::animator, Field::Private);
    t.field("Weaponshoot", &ShooterControler::Weaponshoot);
    t.field("dead", &ShooterControler::dead);
    t.field("max_followdistance", &ShooterControler::max_followdistance);
    t.field("firerate", &ShooterControler::firerate);
    t.field("stopdistance", &ShooterControler::stopdistance);
    t.field("navAgent", &ShooterControler::navAgent);
    t.field("canPunch", &ShooterControler::canPunch, Field::Private);
    t.field("distance", &ShooterControler::distance, Field::Private);
    t.field("m_Yaw", &ShooterControler::m_Yaw, Field::Private);
    t.field("YPrevAngle", &ShooterControler::YPrevAngle, Field::Private);
    t.field("rate", &ShooterControler::rate, Field::Private);

    t.operation("LaunchWeapon", &ShooterControler::LaunchWeapon);
    t.operation("onHit", &ShooterControler::onHit);
    t.operation("Die", &ShooterControler::Die);
    t.operation("offthis_obj", &ShooterControler::offthis_obj);
}

void ShooterControler::start()
{
    animator = getComponent<Animator>();
}

void ShooterControler::update()
{
    GameObject* target = Target.get();
    if (!target)
        return;
    GameObject* self = gameObject();
    distance = glm::distance(target->position(), self->position());

    if (NavMeshMovementPoints* patrol = getComponent<NavMeshMovementPoints>())
        patrol->yieldToChase(distance, max_followdistance);

    if (dead)
        return;

    Animator* anim = animator.get();
    NavMeshAgent* agent = navAgent.get();
    if (distance < max_followdistance && agent)
    {
        // The agent may still be disabled when the player first comes near, so it is enabled
        // before it is given a distance and a destination.
        if (!agent->enabled())
            agent->setEnabled(true);
        agent->stoppingDistance = stopdistance;
        agent->setDestination(target->position());
        // The animator gets a share of top speed, not m/s: moving at 1.5 with a speed of 3 gives
        // 0.5. The test on speed avoids a division by zero.
        if (anim && agent->speed > 0.0f)
            anim->setFloat("speed", glm::length(agent->velocity()) / agent->speed);
    }

    // Compares with the agent's current stopping distance, which the chase above has just set to
    // stopdistance, and includes the limit: at 2 m, exactly 2.0 is in reach. Without an agent the
    // opponent is never in reach.
    canPunch = agent && distance <= agent->stoppingDistance;
    if (GameObject* weapon = Weaponshoot.get(); weapon && weapon->parent())
        weapon->parent()->setActive(canPunch);
    if (anim)
        anim->setBool("canPunch", canPunch);

    m_Yaw = FightingPed::deltaAngle(YPrevAngle, self->eulerAngles().y);
    if (anim)
        anim->setFloat("yaw", m_Yaw);

    if (!canPunch)
        return;

    // The shot leaves on the aiming animation's cue; the launcher's interval spaces the shots.
    if (anim && anim->currentState().isName("OfficerGun") && anim->normalizedTime() > 0.6f)
        LaunchWeapon();

    if (glm::distance(target->position(), self->position()) < 20.0f)
    {
        // The target's height is replaced by the opponent's own, so the body turns only about the
        // vertical axis. For a player at height 3 and an opponent at height 1, the look point is
        // at height 1.
        const glm::vec3 aim = target->position();
        self->lookAt(glm::vec3(aim.x, self->position().y, aim.z));
    }

    // Time gathers only in reach, because update has returned otherwise, and is kept when the
    // player steps out. With firerate 2 the trigger comes on the first frame that finds more than
    // 2 s gathered, and that frame adds nothing to the new count.
    if (rate > firerate)
    {
        if (anim)
            anim->setTrigger("Fire");
        rate = 0.0f;
    }
    else
        rate += Time::deltaTime;
}

// update calls this on each frame past 0.6 of the aiming state, not once per shot, so the
// launcher's interval must stay in force. Without a weapon or launcher nothing happens.
void ShooterControler::LaunchWeapon()
{
    if (GameObject* weapon = Weaponshoot.get())
        if (ProjectileLauncher* launcher = weapon->getComponent<ProjectileLauncher>())
            launcher->fire();
}

void ShooterControler::onHit()
{
    if (Animator* anim = animator.get())
        anim->setTrigger("Hit");
}

void ShooterControler::Die()
{
    // One death per opponent: a second call would report a second kill.
    if (dead)
        return;
    dead = true;
    if (Animator* anim = animator.get())
        anim->setTrigger("Dead");
    if (GameObject* weapon = Weaponshoot.get(); weapon && weapon->parent())
        weapon->parent()->setActive(false);
    // The body stays for five seconds so that the death animation can be seen, while the kill is
    // reported right away.
    invoke("offthis_obj", 5.0f);
    if (Levels_Handler* handler = Levels_Handler::instance.get())
        handler->EnemyKilled();
}

void ShooterControler::offthis_obj()
{
    gameObject()->setActive(false);
}
