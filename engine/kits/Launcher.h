#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A projectile weapon: each shot makes copies of a template projectile at the muzzle points and
/// pushes them forward. The fire interval and the ammunition decide which fire requests shoot, so
/// game code may ask every frame and get the weapon's own rate.
class ProjectileLauncher : public Component
{
    ZV_COMPONENT(ProjectileLauncher)
public:
    Ref<GameObject>
        projectile; ///< template to copy (usually an inactive object tagged "Hit"); copies are named "NAME(Clone)"
    std::vector<Ref<GameObject>> muzzles; ///< where shots leave, along each muzzle's forward; empty: this object
    float fireInterval = 0.5f;            ///< s of game time between shots at least
    int ammunition = -1;                  ///< shots left; -1: unlimited
    int projectilesPerShot = 1;           ///< copies per muzzle and shot
    float spread = 0.0f;                  ///< degrees, random cone half-angle
    float force = 20.0f;                  ///< m/s given to each projectile along the muzzle's forward
    float projectileLifetime = 3.0f;      ///< s of game time before a projectile is destroyed; 0: kept
    AssetRef<AudioClip> fireSound;        ///< on this object's sound source if it has one, else at the muzzle

    /// Fires once if the interval has passed and ammunition is left. True when it shot.
    bool fire();
    /// fire() for bindings and scripts, which take operations without a result.
    void Fire();
    int shotsFired = 0; ///< shots since creation (each may hold several projectiles)

private:
    double m_lastShot = -1e9; ///< game time of the last shot, s
};
} // namespace zorvel
