/*
 * Makes the damage amount and the hit effect available by name to the engine.
 */
#include "game/combat/damageGiver.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(damageGiver)

void damageGiver::registerType(TypeBuilder<damageGiver>& t)
{
    t.field("DamageToGive", &damageGiver::DamageToGive);
    t.field("HitFx", &damageGiver::HitFx);
}
