/*
 * Passes each static call straight on to the one PhysicsWorld, which holds the simulation, the
 * gravity and the event lists; no state is kept here. PhysicsWorld::get() creates that world on
 * first use, so callers need no handle to it.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace zorvel
{
bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      bool includeTriggers)
{
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, hit, mask, includeTriggers);
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask, bool includeTriggers)
{
    // The world fills in a hit in any case; this form drops it and passes on only whether
    // something was met.
    RaycastHit hit;
    return PhysicsWorld::get().raycast(origin, direction, maxDistance, hit, mask, includeTriggers);
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers)
{
    return PhysicsWorld::get().overlapSphere(center, radius, mask, includeTriggers);
}

void Physics::overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers,
                            std::vector<Collider*>& out)
{
    PhysicsWorld::get().overlapSphere(center, radius, mask, includeTriggers, out);
}

void Physics::syncTransforms()
{
    PhysicsWorld::get().syncTransforms();
}

glm::vec3 Physics::gravity()
{
    return PhysicsWorld::get().gravity();
}

void Physics::setGravity(glm::vec3 g)
{
    PhysicsWorld::get().setGravity(g);
}

Physics::ContactEvents Physics::contactEvents()
{
    // The spans look into the world's own lists and copy nothing, so keep the pairs themselves if
    // they are needed for longer.
    return PhysicsWorld::get().contactEvents();
}

Physics::TriggerEvents Physics::triggerEvents()
{
    return PhysicsWorld::get().triggerEvents();
}
} // namespace zorvel
