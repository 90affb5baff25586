#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A relay collider on a body part: it catches hit volumes, lets at most one blow through every
/// 1.5 s, and passes it to the health of the body it belongs to.
class HitBoxEnemy : public zorvel::Component
{
    ZV_COMPONENT(HitBoxEnemy)
public:
    /// The body: the player (tag "Player") or an opponent (tag "Enemy"), carrying the Health_Bar.
    zorvel::Ref<zorvel::GameObject> parentobj;

private:
    /// Ready to pass a blow.
    bool resetanim = false;

public:
    void start() override;
    void onTriggerEnter(zorvel::Component& other) override;
    void onCollisionEnter(const zorvel::Collision& collision) override;

    /// Kills the body outright (the large form's blows, explosions).
    void ondamage();
    void onresetcharacterhit();

private:
    /// Steps 2 to 5 of the relay; exactly one of the two blow forms is given.
    void relay(zorvel::Component* trigger, const zorvel::Collision* collision);
};
