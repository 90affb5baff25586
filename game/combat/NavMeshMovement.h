#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"

/// Moves its navigation agent after a moving point, one physics step behind it, and stands still
/// while a duel opponent attacks.
class NavMeshMovement : public zorvel::Component
{
    ZV_COMPONENT(NavMeshMovement)
private:
    zorvel::Ref<zorvel::NavMeshAgent> agent;
    /// Declared; no operation uses it.
    zorvel::Ref<zorvel::GameObject> destination;

public:
    /// The point to follow.
    zorvel::Ref<zorvel::GameObject> MovingPoints;
    /// m: it stops when nearer than this to the point.
    float stopDistanceCode = 2.0f;

private:
    std::int32_t pointCount = 0;
    /// m to MovingPoints, measured every physics step; 0 before the first, so the first stands still.
    float distance = 0.0f;
    /// Declared; no operation uses it.
    glm::vec3 previousVel{0.0f};

public:
    /// Movement allowed, for every point-following mover at once; a duel attack clears it.
    static bool canMove;

private:
    /// Its child "ReferenceMovingPoint": the carrot the agent is sent to.
    zorvel::Ref<zorvel::GameObject> agentDestination;

public:
    /// m; no operation reads it.
    float targetSwitchDistance = 5.0f;

    void start() override;
    void fixedUpdate() override;

    void gettarget(zorvel::GameObject* target);
    void PauseMovement();
    void ResumeMovement();
};
