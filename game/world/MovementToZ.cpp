/*
 * Sweeps along world z by giving sweepStep axis 2 and rate 2; x and y are written back as read, so
 * something else may move them.
 */
#include "game/world/MovementToZ.h"

#include "engine/core/TypeBuilder.h"
#include "game/world/MovementToX.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToZ)

float MovementToZ::t = 0.0f;

void MovementToZ::registerType(TypeBuilder<MovementToZ>& b)
{
    b.field("min", &MovementToZ::min);
    b.field("max", &MovementToZ::max);
    b.staticField("t", &MovementToZ::t);
}

void MovementToZ::update()
{
    sweepStep(*gameObject(), min, max, t, 2.0f, 2);
}
