/*
 * Sweeps along world z through sweepStep; at a turn the bounds swap as the phase returns to 0, so
 * the next step starts from the end just reached.
 */
#include "game/world/MovementToZ2.h"

#include "engine/core/TypeBuilder.h"
#include "game/world/MovementToX.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToZ2)

float MovementToZ2::t = 0.0f;

void MovementToZ2::registerType(TypeBuilder<MovementToZ2>& b)
{
    b.field("min", &MovementToZ2::min);
    b.field("max", &MovementToZ2::max);
    b.staticField("t", &MovementToZ2::t);
}

void MovementToZ2::update()
{
    sweepStep(*gameObject(), min, max, t, 2.0f, 2);
}
