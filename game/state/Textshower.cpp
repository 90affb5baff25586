/*
 * Sends its text to the objective handler when an object tagged "Player" collides with it.
 */
#include "game/state/Textshower.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/state/Levels_Handler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Textshower)

void Textshower::registerType(TypeBuilder<Textshower>& t)
{
    t.field("Text", &Textshower::Text);
}

void Textshower::onCollisionEnter(const Collision& collision)
{
    if (!collision.gameObject || !collision.gameObject->compareTag("Player"))
        return;
    // Looked up on each hit; the handler must sit on the tagged object itself, otherwise no hint
    // is shown.
    GameObject* controller = findWithTag("GameController");
    if (Levels_Handler* objectives = controller ? controller->getComponent<Levels_Handler>() : nullptr)
        objectives->settextontext(Text);
}
