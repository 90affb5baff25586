#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

/// The six-button combo set on the player: three punches and three kicks, each with its own
/// animation, striking limb, target layer, hit window and reaction. Strikes find opponents by
/// overlap around the limb, drive their reactions and lower their fill-based health.
class Fighter : public zorvel::Component
{
    ZV_COMPONENT(Fighter)
public:
    /// The striking limbs (left hand, left upper hand, right hand and right leg strike).
    zorvel::Ref<zorvel::Collider> hitBoxLeftHand;
    zorvel::Ref<zorvel::Collider> hitBoxLeftUpperHand;
    zorvel::Ref<zorvel::Collider> hitBoxRightHand;
    zorvel::Ref<zorvel::Collider> hitBoxRightUpperHand;
    zorvel::Ref<zorvel::Collider> hitBoxLeftLeg;
    zorvel::Ref<zorvel::Collider> hitBoxLeftUpperLeg;
    zorvel::Ref<zorvel::Collider> hitBoxRightLeg;
    zorvel::Ref<zorvel::Collider> hitBoxRightUpperLeg;

private:
    /// s left of the current attack's hit window; counts on below zero.
    float hitBoxCollisionActiveTime = 1.0f;
    zorvel::Ref<zorvel::Collider> otherRef;
    zorvel::Ref<zorvel::Collider> otherRef2;
    /// Physics layer the attack strikes, empty when none is armed.
    std::string layerMaskNameRef;
    std::int32_t reactionNumberRef = 0;
    zorvel::Ref<zorvel::GameObject> playerHealth;
    zorvel::Ref<zorvel::AudioSource> audio;

public:
    void start() override;
    void fixedUpdate() override;

    void PunchButton1();
    void PunchButton2();
    void PunchButton3();
    void KickButton1();
    void KickButton2();
    void KickButton3();
    void ResetHitNumber();
    void ResetReactionNumber();
    void LookAtEnemy();

private:
    /// Arms the attack of one row of the combo table.
    void arm(std::size_t row);
    /// Strikes what overlaps the limbs; `damage` comes off each opponent met.
    void strike(const std::vector<zorvel::Collider*>& limbs, float damage, bool logHits);
    std::vector<zorvel::Collider*> m_near;  ///< what one limb meets
    std::vector<zorvel::Collider*> m_found; ///< what all the limbs of a strike meet
};
