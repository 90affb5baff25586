/*
 * Sweeps along world x through sweepStep, which blends the bounds by this class's static phase:
 * bounds 2 and 6 at phase 0.25 give x = 3.
 */
#include "game/world/MovementToX3.h"

#include "engine/core/TypeBuilder.h"
#include "game/world/MovementToX.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToX3)

float MovementToX3::t = 0.0f;

void MovementToX3::registerType(TypeBuilder<MovementToX3>& b)
{
    b.field("min", &MovementToX3::min);
    b.field("max", &MovementToX3::max);
    b.staticField("t", &MovementToX3::t);
}

void MovementToX3::update()
{
    sweepStep(*gameObject(), min, max, t, 3.0f, 0);
}
