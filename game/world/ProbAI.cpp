/*
 * Turns contact with an object tagged "HammerJump" or "Hit" into a physical knock. Solid
 * collisions and trigger overlaps both end in knock(), which sets the strength, frees the rigid
 * body, pushes it along the striker's axes and schedules the sound.
 */
#include "game/world/ProbAI.h"

#include "engine/audio/Audio.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

using namespace zorvel;

ZV_DEFINE_TYPE(ProbAI)

void ProbAI::registerType(TypeBuilder<ProbAI>& t)
{
    t.field("force", &ProbAI::force);

    t.operation("play_Hit_Sound", &ProbAI::play_Hit_Sound);
}

void ProbAI::start()
{
    force = gameObject()->compareTag("tree") ? 50.0f : 500.0f;
}

void ProbAI::onCollisionEnter(const Collision& collision)
{
    if (collision.gameObject)
        knock(*collision.gameObject);
}

void ProbAI::onTriggerEnter(Component& other)
{
    if (GameObject* striker = other.gameObject())
        knock(*striker);
}

void ProbAI::knock(GameObject& striker)
{
    if (!striker.compareTag("HammerJump") && !striker.compareTag("Hit"))
        return;
    // A bare fist or foot is light next to a hammer jump or a weapon; trees give way more easily.
    const bool tree = gameObject()->compareTag("tree");
    const bool limb = striker.name() == "RightHand" || striker.name() == "RightFoot";
    if (limb)
        force = tree ? 10.0f : 100.0f;
    else
        force = tree ? 50.0f : 500.0f;

    if (Rigidbody* body = getComponent<Rigidbody>())
    {
        // A kinematic body does not respond to forces, so it is released before they are added.
        body->isKinematic = false;
        body->addForce(striker.up() * force);
        // Up and forward each get the full force: 500 on both adds up to about 707, halfway
        // between them.
        body->addForce(striker.forward() * force);
        body->addRelativeTorque(striker.forward() * force);
    }
    invoke("play_Hit_Sound", 0.1f);
}

void ProbAI::play_Hit_Sound()
{
    if (AudioSource* sound = getComponent<AudioSource>())
        sound->play();
}
