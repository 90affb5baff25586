/*
 * Answers two calls, each pairing a sound with a copied effect: the sound goes out through the
 * AudioSource of the object tagged "MainCamera", and the copy appears at the position of the
 * object passed in. The car call also pushes the car's Rigidbody. A missing camera, template or
 * body drops only its own stage.
 */
#include "game/world/Explosion_G_Controllers.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Explosion_G_Controllers)

namespace
{
constexpr float kBlastVolume = 0.4f;
/// The kick's impulse, N·s along the kicker's forward direction.
constexpr float kCarImpulse = 20000.0f;
} // namespace

void Explosion_G_Controllers::registerType(TypeBuilder<Explosion_G_Controllers>& t)
{
    t.field("explosionparticles", &Explosion_G_Controllers::explosionparticles);
    t.field("explosion", &Explosion_G_Controllers::explosion);
    t.field("explosioncar", &Explosion_G_Controllers::explosioncar);

    t.operation("onExplosiongenome", &Explosion_G_Controllers::onExplosiongenome);
    t.operation("onExplosionCar", &Explosion_G_Controllers::onExplosionCar);
}

void Explosion_G_Controllers::playBlast(const AssetRef<AudioClip>& clip) const
{
    GameObject* camera = findWithTag("MainCamera");
    if (AudioSource* speaker = camera ? camera->getComponent<AudioSource>() : nullptr)
        speaker->playOneShot(clip, kBlastVolume);
}

void Explosion_G_Controllers::showEffect(std::size_t slot, const GameObject& where) const
{
    // The list is filled from outside, so a slot past its end counts as having no effect: with one
    // entry, slot 1 shows nothing.
    GameObject* effect = slot < explosionparticles.size() ? explosionparticles[slot].get() : nullptr;
    if (!effect)
        return;
    // Templates wait inactive in the scene; the copy is the effect itself and has to show.
    if (GameObject* copy = World::get().instantiate(effect, where.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
        copy->setActive(true);
}

void Explosion_G_Controllers::onExplosiongenome(GameObject* genome)
{
    playBlast(explosion);
    if (genome)
        showEffect(0, *genome);
}

void Explosion_G_Controllers::onExplosionCar(GameObject* player, GameObject* car)
{
    playBlast(explosioncar);
    if (!car)
        return;
    showEffect(1, *car);
    Rigidbody* body = car->getComponent<Rigidbody>();
    // Direction comes from the player, not the car; as an impulse, 20000 N·s gives a 1000 kg car
    // 20 m/s at once.
    if (body && player)
        body->addForce(player->forward() * kCarImpulse, ForceMode::Impulse);
}
