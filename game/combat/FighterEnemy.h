#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"

/// A duel opponent of the six-button combo set. Its health is a fill from 1 down that the
/// player's strikes lower; a short ray in front of its chest starts an attack every 2 s while it
/// meets the player, and every second attack from the third on plays in slow motion.
class FighterEnemy : public zorvel::Component
{
    ZV_COMPONENT(FighterEnemy)
public:
    /// A ray as the chest test casts it.
    struct Ray
    {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // The striking limbs; right hand, left upper hand and right leg strike.
    zorvel::Ref<zorvel::Collider> hitBoxLeftHand;
    zorvel::Ref<zorvel::Collider> hitBoxLeftUpperHand;
    zorvel::Ref<zorvel::Collider> hitBoxRightHand;
    zorvel::Ref<zorvel::Collider> hitBoxRightUpperHand;
    zorvel::Ref<zorvel::Collider> hitBoxLeftLeg;
    zorvel::Ref<zorvel::Collider> hitBoxLeftUpperLeg;
    zorvel::Ref<zorvel::Collider> hitBoxRightLeg;
    zorvel::Ref<zorvel::Collider> hitBoxRightUpperLeg;

private:
    /// s left of the current attack's window.
    float hitBoxCollisionActiveTime = 0.0f;
    /// The striking limb of the current attack, or none.
    zorvel::Ref<zorvel::Collider> otherRef;
    /// The layer it strikes ("Head" or "Body"); empty when none.
    std::string layerMaskNameRef;
    /// The reaction sent to the player; 0 when none.
    std::int32_t reactionNumberRef = 0;
    /// rayNear holds the chest ray; rayFar is declared and unused.
    Ray rayFar;
    Ray rayNear;
    /// hitNear receives the chest ray's hit; hitFar is declared and unused.
    zorvel::RaycastHit hitFar;
    zorvel::RaycastHit hitNear;
    /// Whether the last chest-ray hit was the player; neither flag is read.
    bool hitFarCheck = false;
    bool hitNearCheck = false;
    /// Ready to start an attack: the gate of the attack routine.
    bool attackCheck = true;
    /// Opening attacks counted toward slow motion.
    std::int32_t slowMoCount = 0;

public:
    /// The player's bar of this duel: an object with a fill image.
    zorvel::Ref<zorvel::GameObject> playerHealth;
    /// This opponent's bar; its parent is the bar's container.
    zorvel::Ref<zorvel::Image> enemyHealth;
    /// 1 = full; may go below zero.
    float enemyHealthAmount = 1.0f;
    /// Physics steps x 0.1 the bar stays shown; the player's strikes set it to 5.
    float hideEnemyHealthAmount = 0.0f;

private:
    /// The fail request is still to be sent.
    bool lostgamecheck = false;
    /// Strike sound, from its own object.
    zorvel::Ref<zorvel::AudioSource> audio;
    /// Set at death; not read.
    bool activeDeactiveCheck = false;

public:
    void start() override;
    void fixedUpdate() override;

    void LookAtPlayer();
    void PunchButton1();
    void PunchButton2();
    void PunchButton3();
    void KickButton1();
    void KickButton2();
    void KickButton3();
    void LaunchAttack(zorvel::Collider* other, std::string layerMaskName, std::int32_t reactionNumber);
    void ResetHitNumber();
    void ResetReactionNumber();
    /// Five seconds after the death: leaves the scene and tells the sequential mission.
    void offthis_obj();
    void INc_enemyhealthamount();
    /// Starts the attack routine; only one at a time gets past its gate.
    void AttackCallsNear();

    /// One row of the attack table (defined beside the table).
    struct Attack;

private:
    void arm(const Attack& attack);
    zorvel::Routine attackCallsNear();
    /// What a strike meets, kept so a strike every step allocates nothing.
    std::vector<zorvel::Collider*> m_struck;
};
