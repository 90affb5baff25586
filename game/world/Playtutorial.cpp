/*
 * Runs two timed steps set up at start: a trigger on the Animator of `player1`, then 2.6 seconds
 * later its parenting to `player`.
 */
#include "game/world/Playtutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Playtutorial)

void Playtutorial::registerType(TypeBuilder<Playtutorial>& t)
{
    t.field("player", &Playtutorial::player);
    t.field("player1", &Playtutorial::player1);

    t.operation("readytopick", &Playtutorial::readytopick);
    t.operation("makechild", &Playtutorial::makechild);
}

void Playtutorial::start()
{
    invoke("readytopick", 4.0f);
    invoke("makechild", 6.6f);
}

void Playtutorial::readytopick()
{
    GameObject* picked = player1.get();
    // Without the object or its Animator the trigger is skipped, yet makechild still runs at its
    // own time.
    if (Animator* animator = picked ? picked->getComponent<Animator>() : nullptr)
        animator->setTrigger("playanim");
}

void Playtutorial::makechild()
{
    GameObject* holder = player.get();
    GameObject* picked = player1.get();
    // Checked before anything moves, so one unset reference leaves the object where it was.
    if (!holder || !picked)
        return;
    picked->setParent(holder);
    picked->setPosition(holder->localPosition());
    picked->setRotation(holder->localRotation());
}
