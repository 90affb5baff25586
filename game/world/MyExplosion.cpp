#include "game/world/MyExplosion.h"

#include <glm/geometric.hpp>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/DamageReceiver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/HitBoxEnemy.h"
#include "game/combat/ShooterHealth.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MyExplosion)

namespace
{
/// The turn given with every push, whatever the distance.
constexpr float kTorque = 200.0f;
/// The damage the explosion does to a weapon-effect damage receiver.
constexpr int kReceiverDamage = 25;
/// Seconds a loose car part flies before it is removed.
constexpr float kDebrisLife = 5.0f;
} // namespace

void MyExplosion::registerType(TypeBuilder<MyExplosion>& t)
{
    t.field("CenterOffset", &MyExplosion::CenterOffset);
    t.field("ExplosionDelay", &MyExplosion::ExplosionDelay);
    t.field("Radius", &MyExplosion::Radius);
    t.field("DetectLayer", &MyExplosion::DetectLayer);
    t.field("carlayer", &MyExplosion::carlayer);
    t.field("pushForce", &MyExplosion::pushForce);
    t.field("forceDirection", &MyExplosion::forceDirection);

    t.operation("Exlode", &MyExplosion::Exlode);
}

void MyExplosion::start()
{
    invoke("Exlode", ExplosionDelay);
}

bool MyExplosion::pushVector(float factor, glm::vec3& push) const
{
    const float f = factor * pushForce;
    const GameObject* self = gameObject();
    switch (forceDirection)
    {
    case forceDirections::Forward:
        push = self->forward() * f;
        return true;
    case forceDirections::Up:
        push = self->up() * f;
        return true;
    case forceDirections::Forward_Up:
        push = self->forward() * f + self->up() * f * 0.5f;
        return true;
    }
    return false;
}

void MyExplosion::breakLoose(GameObject& part, float factor)
{
    GameObject* copy = World::get().instantiate(&part, part.position(), part.rotation());
    if (copy)
    {
        if (Rigidbody* body = copy->getComponent<Rigidbody>())
        {
            body->isKinematic = false;
            glm::vec3 push;
            if (pushVector(factor, push))
            {
                body->addForce(push);
                body->addRelativeTorque(part.forward() * kTorque);
            }
        }
        World::get().destroy(copy, kDebrisLife);
    }
    part.setActive(false);
}

void MyExplosion::Exlode()
{
    GameObject* self = gameObject();
    const glm::vec3 centre = self->position() + CenterOffset;

    // The query sees the world as it stands now, including objects moved since the last step.
    Physics::syncTransforms();
    std::vector<Ref<Collider>> found;
    for (Collider* c : Physics::overlapSphere(centre, Radius, DetectLayer))
        found.emplace_back(c);

    for (const Ref<Collider>& ref : found)
    {
        // What an earlier collider's damage did (a death, a removed health) may have taken this one.
        Collider* collider = ref.get();
        if (!collider)
            continue;
        GameObject* hit = collider->gameObject();
        const glm::vec3 at = hit->position();

        // A collider whose shape reaches in from beyond the radius gets a negative factor: a pull.
        const float factor = (Radius - glm::distance(at, centre)) / Radius;

        // Facing the collider across the level keeps the up direction vertical, so an upward
        // push stays upward whatever the bearing.
        self->lookAt(glm::vec3(at.x, self->position().y, at.z));

        if (auto* receiver = hit->getComponent<DamageReceiver>())
            receiver->applyDamage(kReceiverDamage);
        if (auto* relay = hit->getComponent<HitBoxEnemy>())
            relay->ondamage();
        if (auto* shooter = hit->getComponent<ShooterHealth>())
            shooter->EnemyHealth();

        Rigidbody* own = hit->getComponent<Rigidbody>();
        if (own && own->isKinematic && hit->compareTag("Trafficcarparts"))
            breakLoose(*hit, factor);

        if (Rigidbody* body = collider->attachedRigidbody())
        {
            glm::vec3 push;
            if (pushVector(factor, push))
            {
                body->addForce(push);
                body->addRelativeTorque(hit->forward() * kTorque);
            }
        }
    }
    World::get().destroy(self);
}
