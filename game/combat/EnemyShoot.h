#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A ranged opponent that holds its place: it turns toward the player inside 20 units, plays its
/// shooting animation and fires its weapon's launcher.
class EnemyShoot : public zorvel::Component
{
    ZV_COMPONENT(EnemyShoot)
public:
    /// The player.
    zorvel::Ref<zorvel::GameObject> Target;
    /// Bool "Shoot", triggers "Hit" and "Dead".
    zorvel::Ref<zorvel::Animator> anim;
    /// Its weapon object, destroyed at death.
    zorvel::Ref<zorvel::GameObject> shoot;
    /// Its weapons, each with a launcher.
    std::vector<zorvel::Ref<zorvel::GameObject>> WeaponLists;
    /// Index of the weapon in use.
    std::int32_t CurrentWeapon = 0;
    bool dead = false;

    void update() override;

    void LaunchWeapon();
    void onHit();
    void Die();
    void offthis_obj();
};
