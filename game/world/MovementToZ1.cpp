/*
 * Sweeps along world z through sweepStep with its own static phase; a step taken at phase 0 puts
 * the object exactly at `min`, wherever it stood before.
 */
#include "game/world/MovementToZ1.h"

#include "engine/core/TypeBuilder.h"
#include "game/world/MovementToX.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MovementToZ1)

float MovementToZ1::t = 0.0f;

void MovementToZ1::registerType(TypeBuilder<MovementToZ1>& b)
{
    b.field("min", &MovementToZ1::min);
    b.field("max", &MovementToZ1::max);
    b.staticField("t", &MovementToZ1::t);
}

void MovementToZ1::update()
{
    sweepStep(*gameObject(), min, max, t, 2.0f, 2);
}
