#include "engine/kits/TimedEffect.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
ZV_DEFINE_TYPE(TimedEffect)

void TimedEffect::registerType(TypeBuilder<TimedEffect>& t)
{
    t.field("lifetime", &TimedEffect::lifetime);
}

void TimedEffect::awake()
{
    // Creation only runs once the object is active, so an inactive template is never removed;
    // only the copies that are shown are.
    World::get().destroy(gameObject(), lifetime);
}
} // namespace zorvel
