#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

/// A hand-to-hand opponent with a whole-number health: it chases the player inside its follow
/// distance, stops 2 units short, turns toward the player and strikes at a fixed rate by enabling
/// its attack volumes for 1.5 s with one of three random punches.
class FightingPed : public zorvel::Component
{
    ZV_COMPONENT(FightingPed)
protected:
    /// Taken from its own object on the first frame.
    zorvel::Ref<zorvel::Animator> animator;

private:
    zorvel::Ref<zorvel::Rigidbody> body;

public:
    /// The mover of the chase.
    zorvel::Ref<zorvel::NavMeshAgent> navAgent;

private:
    /// m to Target, measured every frame.
    float distance = 0.0f;

public:
    /// The player.
    zorvel::Ref<zorvel::GameObject> Target;
    /// Set by its health's death; ends the chase for good.
    bool dead = false;

private:
    /// Its yaw (degrees) at the end of the previous frame.
    float YPrevAngle = 0.0f;
    /// Yaw change since the previous frame, degrees, -180 to 180.
    float m_Yaw = 0.0f;
    /// A strike is due.
    bool punch = false;
    /// The player is within the stopping distance.
    bool canPunch = false;

public:
    /// s between strikes.
    float punchRate = 0.0f;
    /// m: inside this it chases.
    float max_followdistance = 25.0f;

private:
    /// s gathered toward the next strike.
    float rate = 0.0f;

public:
    /// Its attack volumes (tagged "Hit", with a damageGiver), normally disabled.
    std::vector<zorvel::Ref<zorvel::SphereCollider>> enemycol;

private:
    /// The last punch animation chosen, 1 to 3.
    std::int32_t temphitnumber = 0;
    /// The player stands in its trigger volume; kept up to date, no decision reads it.
    bool checkplayerinrange = false;
    /// Set on the first frame; no decision reads it.
    bool playeffect = false;

public:
    // Designer data of the opponent's look and feel; no operation reads them.
    float speed = 0.0f;
    float direction = 0.0f;
    bool isPed = false;
    float targetDistance = 0.0f;
    zorvel::Ref<zorvel::GameObject> effect;
    zorvel::Ref<zorvel::GameObject> groundImpactEffect;
    zorvel::Ref<zorvel::GameObject> ragdoll;
    zorvel::Ref<zorvel::GameObject> impactPosition;

    void start() override;
    void update() override;
    void onTriggerStay(zorvel::Component& other) override;
    void onTriggerExit(zorvel::Component& other) override;

    void numbertozero();
    void re_offcollider();
    void backrealplayer();

    /// Signed smallest difference from one yaw to another, degrees in [-180, 180).
    static float deltaAngle(float from, float to);
    /// Angle interpolation along the shorter way round; t clamped to 0..1.
    static float lerpAngle(float from, float to, float t);

private:
    void strike();
};
