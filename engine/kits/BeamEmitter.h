#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A beam weapon: each beam is a ray along the object's forward axis that strikes the first
/// collider within range, taking hit points from its DamageReceiver. It fires one beam when asked,
/// or one every `fireInterval` while continuous automatic firing is switched on.
class BeamEmitter : public Component
{
    ZV_COMPONENT(BeamEmitter)
public:
    bool autoFire = false;         ///< continuous automatic firing
    float fireInterval = 0.5f;     ///< s of game time between automatic beams
    float range = 50.0f;           ///< m the beam reaches
    int damage = 10;               ///< hit points a beam takes from the DamageReceiver it strikes
    LayerMask hitLayers;           ///< layers the beam can strike; every layer by default
    AssetRef<AudioClip> fireSound; ///< played at the emitter for each beam, optional
    Ref<GameObject> impactEffect;  ///< template copied where a beam strikes, optional

    /// Beams fired since creation, automatic or not.
    int beamsFired = 0;

    /// Fires one beam now with the emitter's own settings, whether automatic firing is on or not.
    void fireOnce();
    void update() override;

private:
    /// s of game time until the next automatic beam; the first one leaves as soon as firing starts.
    float m_untilNext = 0.0f;
};
} // namespace zorvel
