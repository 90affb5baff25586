#include "game/combat/GenericBehaviour.h"

#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Physics.h"
#include "game/combat/BasicBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"

using namespace zorvel;

ZV_DEFINE_TYPE(GenericBehaviour)

void GenericBehaviour::registerType(TypeBuilder<GenericBehaviour>& t)
{
    t.field("rbody", &GenericBehaviour::rbody, Field::Private);
    t.field("anim", &GenericBehaviour::anim, Field::Private);
    t.field("speedFloat", &GenericBehaviour::speedFloat, Field::Private);
    t.field("behaviourManager", &GenericBehaviour::behaviourManager, Field::Private);
    t.field("camScript", &GenericBehaviour::camScript, Field::Private);
    t.field("behaviourCode", &GenericBehaviour::behaviourCode, Field::Private);
    t.field("canSprint", &GenericBehaviour::canSprint, Field::Private);
    t.field("distToGround", &GenericBehaviour::distToGround, Field::Private);
}

namespace
{
/// FNV-1a of the class name: the same number for the same mode in every run and every scene.
std::int32_t codeOf(std::string_view typeName)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : typeName)
    {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}
} // namespace

void GenericBehaviour::awake()
{
    // Everything is taken from the player object itself rather than from the controller, whose own
    // creation may come after this mode's.
    behaviourManager = getComponent<BasicBehaviour>();
    anim = getComponent<Animator>();
    rbody = getComponent<Rigidbody>();
    if (BasicBehaviour* manager = behaviourManager.get())
        if (GameObject* rig = manager->playerCamera.get())
            camScript = rig->getComponent<ThirdPersonOrbitCam>();
    speedFloat = Animator::parameterId("Speed");
    behaviourCode = codeOf(type().name);
    canSprint = true;
    if (Collider* col = getComponent<Collider>())
        distToGround = col->bounds().extents.y;
}

bool GenericBehaviour::IsGrounded() const
{
    // The body's centre, not its origin: the origin sits at the feet, and a ray that starts inside
    // the floor never meets it. Trigger volumes (checkpoints, the hero's own relays) are not ground.
    const Collider* col = getComponent<Collider>();
    const glm::vec3 centre = col ? col->bounds().center : transform()->position() + glm::vec3(0.0f, distToGround, 0.0f);
    return Physics::raycast(centre, glm::vec3(0.0f, -1.0f, 0.0f), distToGround + 0.1f, Physics::defaultRaycastLayers(),
                            false);
}
