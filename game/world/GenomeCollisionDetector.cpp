/*
 * Passes a hit by the object tagged "Player" on to the Explosion_G_Controllers of the
 * "GameController" object, then hides its own object by a timer.
 */
#include "game/world/GenomeCollisionDetector.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/world/Explosion_G_Controllers.h"

using namespace zorvel;

ZV_DEFINE_TYPE(GenomeCollisionDetector)

void GenomeCollisionDetector::registerType(TypeBuilder<GenomeCollisionDetector>& t)
{
    t.operation("off_thisgameobject", &GenomeCollisionDetector::off_thisgameobject);
}

void GenomeCollisionDetector::onCollisionEnter(const Collision& collision)
{
    if (!collision.gameObject || !collision.gameObject->compareTag("Player"))
        return;
    // A missing controller or service loses only the sound and effect; the removal below is
    // scheduled either way.
    GameObject* controller = findWithTag("GameController");
    if (auto* service = controller ? controller->getComponent<Explosion_G_Controllers>() : nullptr)
        service->onExplosiongenome(gameObject());
    // Touches within the half second explode it again; each schedules its own removal.
    invoke("off_thisgameobject", 0.5f);
}

void GenomeCollisionDetector::off_thisgameobject()
{
    gameObject()->setActive(false);
}
