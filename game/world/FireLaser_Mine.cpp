/*
 * Switches a referenced emitter between auto-fire and single shots, with `count` remembering
 * whether the first activation has happened.
 */
#include "game/world/FireLaser_Mine.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(FireLaser_Mine)

void FireLaser_Mine::registerType(TypeBuilder<FireLaser_Mine>& t)
{
    t.field("LaserBeams", &FireLaser_Mine::LaserBeams);
    t.field("count", &FireLaser_Mine::count, Field::Private);

    t.operation("startfirelaser", &FireLaser_Mine::startfirelaser);
}

void FireLaser_Mine::start()
{
    count = 0;
}

void FireLaser_Mine::startfirelaser()
{
    BeamEmitter* emitter = LaserBeams.get();
    if (count == 0)
    {
        if (emitter)
            emitter->autoFire = true;
        // Set even when no emitter was found, so the next activation still takes the single-shot
        // path.
        count = 1;
        return;
    }
    if (emitter)
    {
        emitter->autoFire = false;
        emitter->fireOnce();
    }
}
