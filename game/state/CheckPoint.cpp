#include "game/state/CheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/state/Levels_Handler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(CheckPoint)

void CheckPoint::registerType(TypeBuilder<CheckPoint>&) {}

void CheckPoint::onCollisionEnter(const Collision& collision)
{
    reached(collision.gameObject);
}

void CheckPoint::onTriggerEnter(Component& other)
{
    reached(other.gameObject());
}

void CheckPoint::reached(const GameObject* by)
{
    // Several colliders of the player can enter in the same physics step; only the first one counts.
    if (!by || !by->compareTag("Player") || !gameObject()->activeInHierarchy())
        return;
    if (Levels_Handler* objectives = Levels_Handler::instance.get())
        objectives->Progressed();
    gameObject()->setActive(false);
}
