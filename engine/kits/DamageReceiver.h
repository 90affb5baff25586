#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// Whole-number hit points for things that weapon effects (explosions, beams) can break: each blow
/// plays one of its hit sounds where it stands and takes the amount away; at 0 or below the object
/// leaves its death effect behind and is destroyed.
class DamageReceiver : public Component
{
    ZV_COMPONENT(DamageReceiver)
public:
    int hitPoints = 100;                        ///< may end below zero
    std::vector<AssetRef<AudioClip>> hitSounds; ///< one picked at random per blow; empty: silent
    Ref<GameObject> deathEffect;                ///< template copied where the object dies, optional

    /// One blow of `amount` hit points. Blows after the one that killed the object do nothing.
    void applyDamage(int amount);
    /// True once the killing blow has landed (the object is then destroyed at the end of the frame).
    bool dead() const { return m_dead; }

private:
    /// Several blows can land in one frame (an explosion meets every collider of an object), and
    /// the object is only gone at the end of it; without this each later blow would die again.
    bool m_dead = false;
};
} // namespace zorvel
