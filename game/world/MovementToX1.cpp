/*
 * Drives sweepStep along world x with a static phase of its own; at 0.02 s a frame the phase gains
 * 0.06 and passes 1 on the 17th step.
 */
#include "game/world/MovementToX1.h"

#include "engine/core/TypeBuilder.h"
#include "game/world/MovementToX.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToX1)

float MovementToX1::t = 0.0f;

void MovementToX1::registerType(TypeBuilder<MovementToX1>& b)
{
    b.field("min", &MovementToX1::min);
    b.field("max", &MovementToX1::max);
    b.staticField("t", &MovementToX1::t);
}

void MovementToX1::update()
{
    sweepStep(*gameObject(), min, max, t, 3.0f, 0);
}
