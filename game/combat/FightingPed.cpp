/*
 * Runs a close-range opponent from the frame update. Each frame measures the distance to the
 * target, steers the agent inside the follow distance, turns the body once in reach and feeds the
 * animator; strike() then keeps the timer and opens the attack volumes. Delayed calls by name
 * later reset the punch number and close the volumes. After death the agent is released, and the
 * chase, turning and striking stop.
 */
#include "game/combat/FightingPed.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/NavMeshMovementPoints.h"

using namespace zorvel;

ZV_DEFINE_TYPE(FightingPed)

void FightingPed::registerType(TypeBuilder<FightingPed>& t)
{
    t.field("animator", &FightingPed::animator, Field::Private);
    t.field("body", &FightingPed::body, Field::Private);
    t.field("navAgent", &FightingPed::navAgent);
    t.field("distance", &FightingPed::distance, Field::Private);
    t.field("Target", &FightingPed::Target);
    t.field("dead", &FightingPed::dead);
    t.field("YPrevAngle", &FightingPed::YPrevAngle, Field::Private);
    t.field("m_Yaw", &FightingPed::m_Yaw, Field::Private);
    t.field("punch", &FightingPed::punch, Field::Private);
    t.field("canPunch", &FightingPed::canPunch, Field::Private);
    t.field("punchRate", &FightingPed::punchRate);
    t.field("max_followdistance", &FightingPed::max_followdistance);
    t.field("rate", &FightingPed::rate, Field::Private);
    t.field("enemycol", &FightingPed::enemycol);
    t.field("temphitnumber", &FightingPed::temphitnumber, Field::Private);
    t.field("checkplayerinrange", &FightingPed::checkplayerinrange, Field::Private);
    t.field("playeffect", &FightingPed::playeffect, Field::Private);
    t.field("speed", &FightingPed::speed);
    t.field("direction", &FightingPed::direction);
    t.field("isPed", &FightingPed::isPed);
    t.field("targetDistance", &FightingPed::targetDistance);
    t.field("effect", &FightingPed::effect);
    t.field("groundImpactEffect", &FightingPed::groundImpactEffect);
    t.field("ragdoll", &FightingPed::ragdoll);
    t.field("impactPosition", &FightingPed::impactPosition);

    t.operation("numbertozero", &FightingPed::numbertozero);
    t.operation("re_offcollider", &FightingPed::re_offcollider);
    t.operation("backrealplayer", &FightingPed::backrealplayer);
}

float FightingPed::deltaAngle(float from, float to)
{
    // fmod keeps the sign and leaves a value between -360 and 360, so one turn added or taken off
    // is enough: from 350 to 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d < -180.0f)
        d += 360.0f;
    else if (d >= 180.0f)
        d -= 360.0f;
    return d;
}

float FightingPed::lerpAngle(float from, float to, float t)
{
    // The result is not wrapped: from 350 to 10 at t 0.5 gives 360, the same heading as 0.
    return from + deltaAngle(from, to) * std::clamp(t, 0.0f, 1.0f);
}

void FightingPed::start()
{
    checkplayerinrange = true;
    playeffect = true;
    body = getComponent<Rigidbody>();
    animator = getComponent<Animator>();
}

void FightingPed::update()
{
    GameObject* self = gameObject();
    GameObject* target = Target.get();
    Animator* anim = animator.get();
    NavMeshAgent* agent = navAgent.get();

    if (target)
    {
        distance = glm::distance(target->position(), self->position());

        if (NavMeshMovementPoints* patrol = getComponent<NavMeshMovementPoints>())
            patrol->yieldToChase(distance, max_followdistance);

        if (dead)
        {
            // Death is final: the agent lets go of the body and never takes it again.
            if (agent && agent->enabled())
            {
                agent->setIsStopped(true);
                agent->setEnabled(false);
            }
        }
        else
        {
            if (distance < max_followdistance && agent)
            {
                if (!agent->enabled())
                    agent->setEnabled(true);
                agent->stoppingDistance = 2.0f;
                agent->setDestination(target->position());
                // The animator gets a share of full speed, such as 0.5 for 1.5 out of 3; the test
                // avoids a division by zero.
                if (anim && agent->speed > 0.0f)
                    anim->setFloat("speed", glm::length(agent->velocity()) / agent->speed);
            }

            // Read after the chase block, so the 2 units set there already apply in the first
            // chase frame. Without an agent it stays false.
            canPunch = agent && distance <= agent->stoppingDistance;
            if (canPunch)
            {
                const glm::vec3 to = target->position() - self->position();
                const glm::vec3 euler = self->eulerAngles();
                // Yaw runs from +Z toward +X, hence x before z: a target straight along +X gives
                // 90.
                const float wanted = glm::degrees(std::atan2(to.x, to.z));
                // Turns by a share of the remaining angle: a 0.02 s frame covers 12 percent, so 50
                // degrees off turns by 6.
                self->setEulerAngles(glm::vec3(euler.x, lerpAngle(euler.y, wanted, 6.0f * Time::deltaTime), euler.z));
            }
            if (anim)
                anim->setBool("canPunch", canPunch);

            // Must come after the turn and before YPrevAngle is renewed, or this frame's turn
            // would be missing from the difference.
            m_Yaw = deltaAngle(YPrevAngle, self->eulerAngles().y);
            if (anim)
                anim->setFloat("yaw", m_Yaw);

            // Leaving reach drops a strike that was due but keeps the seconds gathered in rate.
            if (!canPunch)
                punch = false;
            else
                strike();
        }
    }
    YPrevAngle = self->eulerAngles().y;
}

void FightingPed::strike()
{
    // The test is strict and comes before the adding: with punchRate 1 and frames of 0.25 s, rate
    // reaches 1.25 on the fifth frame and the strike falls due on the sixth.
    if (rate > punchRate)
    {
        rate = 0.0f;
        punch = true;
    }
    else
        rate += Time::deltaTime;

    Animator* anim = animator.get();
    // Only from its fighting stance; otherwise the strike waits for the next frame in reach.
    if (!punch || !anim || !anim->currentState().isName("Firststate"))
        return;
    temphitnumber = Random::range(1, 4);
    anim->setInteger("hitnumber", temphitnumber);
    for (const Ref<SphereCollider>& volume : enemycol)
        if (SphereCollider* c = volume.get())
            c->setEnabled(true);
    invoke("numbertozero", 0.4f);
    invoke("re_offcollider", 1.5f);
    punch = false;
}

void FightingPed::onTriggerStay(Component& other)
{
    if (other.compareTag("Player"))
        checkplayerinrange = true;
}

void FightingPed::onTriggerExit(Component& other)
{
    if (other.compareTag("Player"))
        checkplayerinrange = false;
}

void FightingPed::numbertozero()
{
    if (Animator* anim = animator.get())
        anim->setInteger("hitnumber", 0);
}

void FightingPed::re_offcollider()
{
    for (const Ref<SphereCollider>& volume : enemycol)
        if (SphereCollider* c = volume.get())
            c->setEnabled(false);
}

// Restarts the wait for the next strike; one already due stays due, since punch is left alone.
void FightingPed::backrealplayer()
{
    rate = 0.0f;
}
