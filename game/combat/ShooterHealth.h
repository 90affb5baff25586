#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The health of a ranged opponent, kept only in its bar's fill (1 = full): each counted blow
/// takes 0.2 while the player is nearer than 15 units.
class ShooterHealth : public zorvel::Component
{
    ZV_COMPONENT(ShooterHealth)
public:
    /// An object with the fill image; its parent is the bar's container.
    zorvel::Ref<zorvel::GameObject> HealthBar;
    /// The player.
    zorvel::Ref<zorvel::GameObject> Target;
    /// Blow sounds.
    std::vector<zorvel::AssetRef<zorvel::AudioClip>> clips;

private:
    /// The fill reached zero and the death was reported: the component is on its way out and
    /// takes no further blow, even one that lands before its removal at the end of the frame.
    bool died = false;

public:
    void onCollisionEnter(const zorvel::Collision& collision) override;
    void onTriggerEnter(zorvel::Component& other) override;

    /// A counted blow (also what the explosions call).
    void EnemyHealth();
    void offhealth();
};
