/*
 * Sweeps along world x through sweepStep, which swaps `min` and `max` at each turn, so the two
 * hold the current direction of travel, not a sorted range.
 */
#include "game/world/MovementToX2.h"

#include "engine/core/TypeBuilder.h"
#include "game/world/MovementToX.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToX2)

float MovementToX2::t = 0.0f;

void MovementToX2::registerType(TypeBuilder<MovementToX2>& b)
{
    b.field("min", &MovementToX2::min);
    b.field("max", &MovementToX2::max);
    b.staticField("t", &MovementToX2::t);
}

void MovementToX2::update()
{
    sweepStep(*gameObject(), min, max, t, 3.0f, 0);
}
