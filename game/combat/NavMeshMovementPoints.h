#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"

/// Patrols its navigation agent through a looping route of points, and yields the agent to an
/// opponent's chase while the player is near.
class NavMeshMovementPoints : public zorvel::Component
{
    ZV_COMPONENT(NavMeshMovementPoints)
private:
    zorvel::Ref<zorvel::NavMeshAgent> agent;
    /// The current route point.
    zorvel::Ref<zorvel::GameObject> destination;

public:
    /// Parent of the route: its children, in order, are the route points.
    zorvel::Ref<zorvel::GameObject> MovingPoints;
    /// Index of the current route point.
    std::int32_t pointCount = 0;

private:
    /// m to the current route point.
    float distance = 0.0f;
    /// Declared; no operation uses it.
    glm::vec3 previousVel{0.0f};

public:
    /// The route points, filled on the first frame.
    std::vector<zorvel::Ref<zorvel::GameObject>> targertArray;
    /// Patrol allowed; its scene value also decides whether the first-frame set-up runs.
    bool canMove = false;

private:
    /// Its child "ReferenceMovingPoint": the carrot the agent is sent to.
    zorvel::Ref<zorvel::GameObject> agentDestination;

public:
    /// m: nearer than this to the current point, it moves on to the next.
    float targetSwitchDistance = 5.0f;
    /// Float "speed".
    zorvel::Ref<zorvel::Animator> anim;

    void start() override;
    void update() override;

    void PauseMovement();
    void ResumeMovement();
    void setcanmove(bool setmove);

    /// The chase's hand-over: a chaser nearer than its follow distance takes the agent, one
    /// farther gives it back; exactly at the distance the flag keeps its value.
    void yieldToChase(float distanceToPlayer, float followDistance);
};
