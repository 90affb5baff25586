#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// What a hit volume (a collider tagged "Hit") takes away from the body it strikes.
class damageGiver : public zorvel::Component
{
    ZV_COMPONENT(damageGiver)
public:
    /// Health points taken from a Health_Bar per counted blow.
    std::int32_t DamageToGive = 0;
    /// Optional effect left at the contact point of a collision blow; the copy lasts 0.5 s.
    zorvel::Ref<zorvel::GameObject> HitFx;
};
