#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

namespace zorvel
{
class Collider;
}

/// The whole-number health of the player and of each hand-to-hand opponent, shown as a fill bar.
/// A blow that takes the health to zero or below leaves the body standing; the next counted blow
/// runs the death, which is reported outward once per body.
///
/// Forms of OnHit that bindings, delayed calls and scripts reach by the one name, chosen by their
/// arguments:
///   OnHit()                                   health to 0, then the death
///   OnHit(amount)                             blow sound, health - amount
///   OnHit(amount, effect, position, rotation) as OnHit(amount) plus a copy of the effect; the
///                                             rotation in Euler degrees, as scripts write it
///   OnHit(trigger collider)                   the trigger blow of a relay (an object with a collider)
/// The collision blow, OnHit(collision), needs a contact and so is reached only through physics.
class Health_Bar : public zorvel::Component
{
    ZV_COMPONENT(Health_Bar)
public:
    /// Optional bar; for an opponent it sits in a container (its parent) shown for 2 s after a blow.
    zorvel::Ref<zorvel::Image> HealthBar;
    /// Tag of the objects that hurt this body by touching it.
    std::string EnemyTag;
    /// Maximum health; the level setup writes the player's per level.
    std::int32_t HP = 100;

private:
    /// Current health, copied from HP on the first frame; may go below zero.
    std::int32_t hp = 0;

public:
    /// Blow sounds of trigger blows and of the amount forms.
    std::vector<zorvel::AssetRef<zorvel::AudioClip>> clips;
    /// Sounds of collision blows (bullets) and of the death.
    std::vector<zorvel::AssetRef<zorvel::AudioClip>> gunhitclips;

private:
    /// Set for 1 s after a contact blow, so one touch counts once.
    bool Took = false;
    /// The death sequence has run; a body dies once, however often its corpse is struck.
    bool died = false;

public:
    /// The body has died (the death sequence has run).
    bool hasDied() const { return died; }
    void start() override;
    void onCollisionEnter(const zorvel::Collision& collision) override;

    void OnHit(const zorvel::Collision& collision);
    void OnHit(zorvel::Collider& other);
    void OnHit();
    void OnHit(std::int32_t amount, zorvel::GameObject* effect, glm::vec3 position, glm::quat rotation);
    void OnHit(std::int32_t amount);
    void Die();
    void offthis_obj();
    void off_enemyhealthbar();
    void ResetTook();

    /// One clip picked uniformly from the list, played once at full volume at the main camera.
    static void playBlowSound(const std::vector<zorvel::AssetRef<zorvel::AudioClip>>& list);

private:
    friend class HitBoxEnemy;
    /// The bindable forms: arguments a scene binding or a script can write.
    void OnHitTrigger(zorvel::Collider* other);
    void OnHitEffect(std::int32_t amount, zorvel::GameObject* effect, glm::vec3 position, glm::vec3 rotation);
    /// The reaction and damage shared by the collision and trigger blows.
    void blow(zorvel::GameObject* striker, bool collision, const zorvel::ContactPoint* contact);
    void showFill();
};
