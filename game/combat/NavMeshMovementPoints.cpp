/*
 * Walks an agent round a looping route built from the children of MovingPoints. start collects the
 * route and sends the agent to a carrot child; update then moves the carrot, measures the distance
 * to the current point and steps pointCount. canMove is the single switch: the pause, resume and
 * set operations and a chaser's yieldToChase write it, the last writer wins, and update does
 * nothing while it is false.
 */
#include "game/combat/NavMeshMovementPoints.h"
#include "engine/core/TypeBuilder.h"

#include <glm/geometric.hpp>

using namespace zorvel;

ZV_DEFINE_TYPE(NavMeshMovementPoints)

void NavMeshMovementPoints::registerType(TypeBuilder<NavMeshMovementPoints>& t)
{
    t.field("agent", &NavMeshMovementPoints::agent, Field::Private);
    t.field("destination", &NavMeshMovementPoints::destination, Field::Private);
    t.field("MovingPoints", &NavMeshMovementPoints::MovingPoints);
    t.field("pointCount", &NavMeshMovementPoints::pointCount);
    t.field("distance", &NavMeshMovementPoints::distance, Field::Private);
    t.field("previousVel", &NavMeshMovementPoints::previousVel, Field::Private);
    t.field("targertArray", &NavMeshMovementPoints::targertArray);
    t.field("canMove", &NavMeshMovementPoints::canMove);
    t.field("agentDestination", &NavMeshMovementPoints::agentDestination, Field::Private);
    t.field("targetSwitchDistance", &NavMeshMovementPoints::targetSwitchDistance);
    t.field("anim", &NavMeshMovementPoints::anim);

    t.operation("PauseMovement", &NavMeshMovementPoints::PauseMovement);
    t.operation("ResumeMovement", &NavMeshMovementPoints::ResumeMovement);
    t.operation("setcanmove", &NavMeshMovementPoints::setcanmove);
}

void NavMeshMovementPoints::start()
{
    // A mover that starts held never sets itself up: its route must exist before patrol is allowed.
    if (!canMove)
        return;
    if (GameObject* route = MovingPoints.get())
    {
        // The list is a registered field and may already hold entries; clearing it keeps the
        // children from being appended to them.
        targertArray.clear();
        for (GameObject* point : route->children())
            targertArray.emplace_back(point);
    }
    agentDestination = gameObject()->findChild("ReferenceMovingPoint");
    agent = getComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get(); a && agentDestination)
        a->setDestination(agentDestination->position());
}

void NavMeshMovementPoints::update()
{
    if (!canMove)
        return;
    if (Animator* a = anim.get())
        a->setFloat("speed", 0.5f);
    NavMeshAgent* a = agent.get();
    const auto count = static_cast<std::int32_t>(targertArray.size());
    // A mover that was never set up has no route and no agent to send: it stands.
    if (!a || pointCount < 0 || pointCount >= count)
        return;
    // ShooterControler writes its own, larger stopping distance into the agent it chases with, so
    // the patrol value is set again on each patrolling update.
    a->stoppingDistance = 0.1f;
    destination = targertArray[static_cast<std::size_t>(pointCount)];
    GameObject* point = destination.get();
    if (!point)
        return;

    if (agentDestination)
    {
        // The agent is sent to the carrot's old position before the carrot jumps, so a new route
        // point reaches the agent one update after it reaches the carrot.
        a->setDestination(agentDestination->position());
        agentDestination->setPosition(point->position());
    }
    // With three points and a switch distance of 5, being 4.9 m from point 2 raises pointCount to
    // 3, and the test below wraps it to 0 in the same update, so the index is valid again when
    // update ends.
    distance = glm::distance(gameObject()->position(), point->position());
    if (distance < targetSwitchDistance && pointCount != count)
        pointCount += 1;
    if (pointCount >= count)
        pointCount = 0;
}

void NavMeshMovementPoints::PauseMovement()
{
    // Unlike the pause in NavMeshMovement, this does not stop the agent, which keeps its last
    // destination. A chaser can therefore take it over without restarting it.
    canMove = false;
}

void NavMeshMovementPoints::ResumeMovement()
{
    canMove = true;
}

void NavMeshMovementPoints::setcanmove(bool setmove)
{
    canMove = setmove;
}

void NavMeshMovementPoints::yieldToChase(float distanceToPlayer, float followDistance)
{
    if (distanceToPlayer < followDistance)
        canMove = false;
    else if (distanceToPlayer > followDistance)
        canMove = true;
}
