/*
 * Finds the car behind a collider that enters the kick volume, has the GameController's explosion
 * component blow it up and switches it off two seconds later. The car waits in tempcar because the
 * delayed call carries no argument.
 */
#include "game/combat/Kickcollidercontrols.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/combat/BasicBehaviour.h"
#include "game/world/Explosion_G_Controllers.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Kickcollidercontrols)

void Kickcollidercontrols::registerType(TypeBuilder<Kickcollidercontrols>& t)
{
    t.field("tempcar", &Kickcollidercontrols::tempcar, Field::Private);

    t.operation("off_thisgameobject", &Kickcollidercontrols::off_thisgameobject);
}

void Kickcollidercontrols::onTriggerEnter(Component& other)
{
    // A car's colliders sit three levels below its root, which carries the car's tag.
    GameObject* part = other.gameObject();
    // The climb starts at the touched part itself, so a part with fewer than three ancestors ends
    // on null and is ignored.
    GameObject* car = part;
    for (int up = 0; up < 3 && car; ++up)
        car = car->parent();
    if (!car)
        return;
    log(part->name() + "-" + car->tag());

    if (!car->compareTag("TrafficCar") || !BasicBehaviour::kick_mode)
        return;
    GameObject* controller = findWithTag("GameController");
    Explosion_G_Controllers* explosions = controller ? controller->getComponent<Explosion_G_Controllers>() : nullptr;
    // Without this component the kick does nothing, and the car stays visible.
    if (!explosions)
        return;
    explosions->onExplosionCar(gameObject(), car);
    tempcar = car;
    invoke("off_thisgameobject", 2.0f);
}

void Kickcollidercontrols::off_thisgameobject()
{
    if (GameObject* car = tempcar.get())
        car->setActive(false);
}
