/*
 * Sends a navigation agent after MovingPoints through a carrot child object, deciding anew on each
 * physics step. gettarget names the point; fixedUpdate then either drives agent and carrot or
 * zeroes the agent's velocity, and last measures the distance that the next step decides on.
 * canMove is static, so pausing through one instance holds the others too, while the agent's
 * stopped flag belongs to one instance alone.
 */
#include "game/combat/NavMeshMovement.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(NavMeshMovement)

bool NavMeshMovement::canMove = false;

void NavMeshMovement::registerType(TypeBuilder<NavMeshMovement>& t)
{
    t.field("agent", &NavMeshMovement::agent, Field::Private);
    t.field("destination", &NavMeshMovement::destination, Field::Private);
    t.field("MovingPoints", &NavMeshMovement::MovingPoints);
    t.field("stopDistanceCode", &NavMeshMovement::stopDistanceCode);
    t.field("pointCount", &NavMeshMovement::pointCount, Field::Private);
    t.field("distance", &NavMeshMovement::distance, Field::Private);
    t.field("previousVel", &NavMeshMovement::previousVel, Field::Private);
    t.staticField("canMove", &NavMeshMovement::canMove);
    t.field("agentDestination", &NavMeshMovement::agentDestination, Field::Private);
    t.field("targetSwitchDistance", &NavMeshMovement::targetSwitchDistance);

    t.operation("gettarget", &NavMeshMovement::gettarget);
    t.operation("PauseMovement", &NavMeshMovement::PauseMovement);
    t.operation("ResumeMovement", &NavMeshMovement::ResumeMovement);
}

void NavMeshMovement::start()
{
    agentDestination = gameObject()->findChild("ReferenceMovingPoint");
    agent = getComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get(); a && agentDestination)
        a->setDestination(agentDestination->position());
    canMove = true;
    pointCount = 0;
}

void NavMeshMovement::fixedUpdate()
{
    NavMeshAgent* a = agent.get();
    Animator* anim = getComponent<Animator>();
    // Both tests are needed to move, and the distance test is strict: with stopDistanceCode at 2,
    // a distance of 2.0 stands and 2.1 walks.
    if (distance > stopDistanceCode && canMove)
    {
        // The agent chases where the point was one step ago, which smooths a point that jumps.
        if (a && agentDestination)
            a->setDestination(agentDestination->position());
        if (agentDestination && MovingPoints)
            agentDestination->setPosition(MovingPoints->position());
        if (anim)
        {
            anim->applyRootMotion = false;
            anim->setFloat("horizontal", 1.0f);
        }
    }
    else
    {
        // The destination is left in place, so the velocity has to be zeroed on each step spent
        // standing, not just on the first.
        if (a)
            a->setVelocity(glm::vec3(0.0f));
        if (anim)
        {
            anim->applyRootMotion = true;
            anim->setFloat("horizontal", 0.0f);
        }
    }
    // Measured in both branches, so a standing mover notices when its point moves away. Without a
    // point, distance keeps its last value.
    if (MovingPoints)
        distance = glm::distance(gameObject()->position(), MovingPoints->position());
}

void NavMeshMovement::gettarget(GameObject* target)
{
    MovingPoints = target;
}

void NavMeshMovement::PauseMovement()
{
    if (NavMeshAgent* a = agent.get())
        a->setIsStopped(true);
    canMove = false;
}

void NavMeshMovement::ResumeMovement()
{
    // The stopped flag is per agent, so an agent paused through its own component must be resumed
    // through the same one; setting canMove from elsewhere does not release it.
    if (NavMeshAgent* a = agent.get())
        a->setIsStopped(false);
    canMove = true;
}
