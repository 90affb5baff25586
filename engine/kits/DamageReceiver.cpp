/*
 * Takes blows until the hit points run out, then swaps the object for its death effect. A blow
 * plays its sound first and subtracts second, so the killing blow is heard too. The dead flag is
 * raised before the effect is made and the object destroyed, which keeps the death sequence to a
 * single run.
 */
#include "engine/kits/DamageReceiver.h"

#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
ZV_DEFINE_TYPE(DamageReceiver)

void DamageReceiver::registerType(TypeBuilder<DamageReceiver>& t)
{
    t.field("hitPoints", &DamageReceiver::hitPoints);
    t.field("hitSounds", &DamageReceiver::hitSounds);
    t.field("deathEffect", &DamageReceiver::deathEffect);
    t.property("dead", "bool", [](const DamageReceiver& d) { return Value(d.dead()); });
    t.operation("applyDamage", &DamageReceiver::applyDamage);
}

void DamageReceiver::applyDamage(int amount)
{
    if (m_dead || hitPoints < 0)
        return;
    GameObject* self = gameObject();
    if (!hitSounds.empty())
    {
        const int pick = Random::range(0, static_cast<int>(hitSounds.size()));
        Audio::playClipAtPoint(hitSounds[static_cast<std::size_t>(pick)], self->position());
    }
    hitPoints -= amount;
    // With 15 points left, a blow of 20 leaves -5 and goes on to the death below; a blow of 10
    // leaves 5 and stops here.
    if (hitPoints > 0)
        return;
    m_dead = true;
    if (GameObject* effect = deathEffect.get())
    {
        // Templates wait inactive in the scene; the copy is the effect itself and has to show.
        if (GameObject* copy = World::get().instantiate(effect, self->position(), self->rotation()))
            copy->setActive(true);
    }
    // Comes last, since the effect above takes its position and rotation from this object.
    World::get().destroy(self);
}
} // namespace zorvel
