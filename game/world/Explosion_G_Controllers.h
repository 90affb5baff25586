#pragma once
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The level's explosion service, on the scene object tagged "GameController": the sound and the
/// fireball for an object the hero touched or a car the hero kicked, and the kicked car's flight.
class Explosion_G_Controllers : public zorvel::Component
{
    ZV_COMPONENT(Explosion_G_Controllers)
public:
    /// Effect templates: slot 0 for a touched object, slot 1 for a kicked car.
    std::vector<zorvel::Ref<zorvel::GameObject>> explosionparticles;
    /// Sound for a touched object.
    zorvel::AssetRef<zorvel::AudioClip> explosion;
    /// Sound for a kicked car.
    zorvel::AssetRef<zorvel::AudioClip> explosioncar;

    void onExplosiongenome(zorvel::GameObject* genome);
    void onExplosionCar(zorvel::GameObject* player, zorvel::GameObject* car);

private:
    /// Plays on the main camera's sound source, so the blast is heard at full loudness anywhere.
    void playBlast(const zorvel::AssetRef<zorvel::AudioClip>& clip) const;
    /// A copy of the effect in `slot` at `where`, unrotated.
    void showEffect(std::size_t slot, const zorvel::GameObject& where) const;
};
