#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A projectile weapon: each shot makes copies of a template projectile at the muzzle points and
/// pushes them forward. The fire interval and the ammunition decide which fire requests shoot.
class ProjectileLauncher : public Component
{
    ZV_COMPONENT(ProjectileLauncher)
public:
    Ref<GameObject> projectile;            ///< template to copy (usually an inactive object tagged "Hit")
    std::vector<Ref<GameObject>> muzzles;  ///< where shots leave; empty: this object
    float fireInterval = 0.5f;             ///< s of game time between shots at least
    int ammunition = -1;                   ///< shots left; -1: unlimited
    int projectilesPerShot = 1;
    float spread = 0.0f;                   ///< degrees, random cone half-angle
    float force = 20.0f;                   ///< m/s given to each projectile along the muzzle's forward
    float projectileLifetime = 3.0f;       ///< s before a projectile is destroyed
    AssetRef<AudioClip> fireSound;

    /// Fires once if the interval has passed and ammunition is left. True when it shot.
    bool fire();
    int shotsFired = 0;

private:
    double m_lastShot = -1e9;
};
} // namespace zorvel
