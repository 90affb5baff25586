/*
 * Casts a ray from the object along its forward axis and, on a hit, leaves a copy of the impact
 * effect and takes hit points from a DamageReceiver on the struck object. The per-frame update is
 * a countdown that ends in the same call scripts use for a single beam. That direct call leaves
 * the countdown alone, so a manual beam doesn't delay the next automatic one.
 */
#include "engine/kits/BeamEmitter.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/DamageReceiver.h"
#include "engine/physics/Physics.h"

namespace zorvel
{
ZV_DEFINE_TYPE(BeamEmitter)

void BeamEmitter::registerType(TypeBuilder<BeamEmitter>& t)
{
    t.field("autoFire", &BeamEmitter::autoFire);
    t.field("fireInterval", &BeamEmitter::fireInterval);
    t.field("range", &BeamEmitter::range);
    t.field("damage", &BeamEmitter::damage);
    t.field("hitLayers", &BeamEmitter::hitLayers);
    t.field("fireSound", &BeamEmitter::fireSound);
    t.field("impactEffect", &BeamEmitter::impactEffect);
    t.field("beamsFired", &BeamEmitter::beamsFired, Field::Private);
    t.operation("fireOnce", &BeamEmitter::fireOnce);
}

void BeamEmitter::fireOnce()
{
    GameObject* self = gameObject();
    // Counted before the ray is cast, so a beam that strikes nothing counts too.
    ++beamsFired;
    if (fireSound)
        Audio::playClipAtPoint(fireSound, self->position());

    // The beam sees the world as it stands now, not as the last physics step left it.
    Physics::syncTransforms();
    RaycastHit hit;
    if (!Physics::raycast(self->position(), self->forward(), range, hit, hitLayers, false))
        return;
    if (GameObject* effect = impactEffect.get())
    {
        if (GameObject* copy = World::get().instantiate(effect, hit.point, lookRotation(hit.normal)))
            copy->setActive(true);
    }
    if (GameObject* struck = hit.gameObject())
        if (auto* receiver = struck->getComponent<DamageReceiver>())
            receiver->applyDamage(damage);
}

void BeamEmitter::update()
{
    if (!autoFire)
    {
        // Holding the countdown at zero makes the first beam leave on the first update after
        // switching on.
        m_untilNext = 0.0f;
        return;
    }
    m_untilNext -= Time::deltaTime;
    if (m_untilNext > 0.0f)
        return;
    fireOnce();
    // The overshoot is dropped: at 0.5 s and steps of 0.2 s the countdown runs 0.3, 0.1, -0.1, so
    // beams leave 0.6 s apart. An interval of 0 or less gives one beam per update.
    m_untilNext = fireInterval > 0.0f ? fireInterval : 0.0f;
}
} // namespace zorvel
