#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"

/// A ranged opponent that chases the player inside its follow distance, stops at its stopping
/// distance with its gun out, fires on its animation's cue and triggers a fire animation at a
/// fixed rate.
class ShooterControler : public zorvel::Component
{
    ZV_COMPONENT(ShooterControler)
public:
    /// The player.
    zorvel::Ref<zorvel::GameObject> Target;

private:
    /// Float "speed", bool "canPunch", float "yaw", triggers "Fire", "Hit", "Dead"; state "OfficerGun".
    zorvel::Ref<zorvel::Animator> animator;

public:
    /// Its weapon, with a launcher; its parent is the visible gun, shown only while in reach.
    zorvel::Ref<zorvel::GameObject> Weaponshoot;
    bool dead = false;
    /// m: inside this it chases.
    float max_followdistance = 25.0f;
    /// s between "Fire" triggers.
    float firerate = 2.0f;
    /// m: the agent's stopping distance while chasing.
    float stopdistance = 2.0f;
    zorvel::Ref<zorvel::NavMeshAgent> navAgent;

private:
    /// The player is within the stopping distance.
    bool canPunch = false;
    /// m to Target, measured every frame.
    float distance = 0.0f;
    /// Degrees from YPrevAngle to its yaw now, signed.
    float m_Yaw = 0.0f;
    /// Reference yaw (degrees); this component never changes it.
    float YPrevAngle = 0.0f;
    /// s gathered toward the next "Fire".
    float rate = 0.0f;

public:
    void start() override;
    void update() override;

    void LaunchWeapon();
    void onHit();
    void Die();
    void offthis_obj();
};
