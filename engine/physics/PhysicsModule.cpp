#include "engine/app/Modules.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zorvel
{
void initPhysicsModule()
{
    World::get().addSubsystem(&PhysicsWorld::get());
    if (Registry::find("Rigidbody"))
        return;
    Registry::add<Rigidbody>("Rigidbody").builtIn = true;
    // The base first: the shapes inherit its fields and scripts find any shape through it.
    Registry::add<Collider>("Collider").builtIn = true;
    Registry::add<BoxCollider>("BoxCollider").builtIn = true;
    Registry::add<SphereCollider>("SphereCollider").builtIn = true;
    Registry::add<CapsuleCollider>("CapsuleCollider").builtIn = true;
    Registry::add<MeshCollider>("MeshCollider").builtIn = true;
}
} // namespace zorvel
