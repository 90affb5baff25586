// Collider shapes and where they go: a solid shape of a body's compound, or a collision object of
// its own (static geometry, triggers); mesh shapes shared between the colliders of one mesh.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

namespace zorvel
{
namespace
{
// Treats an offset under 1e-6 as no offset (the squared length is compared with 1e-12). The
// absolute value of w is used because q and -q are the same rotation; the limit of 1e-6 lets
// through a turn of up to about 0.0028 radians.
bool isIdentity(const btTransform& t)
{
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.w()) - 1.0f) < 1e-6f;
}
} // namespace

// Builds the Bullet shape from r.scaled, which rebuild must have filled first. Ownership is
// claimed up front and given back in the one case where the result is the shared mesh shape. A
// null result means there is nothing to place.
btCollisionShape* PhysicsWorld::Impl::makeShape(ColliderRec& r)
{
    const ScaledShape& s = r.scaled;
    r.ownsShape = true;
    switch (s.kind)
    {
    case ShapeKind::Box:
    {
        auto* box = new btBoxShape(toBt(s.halfExtents));
        // Bullet's margin lives inside the box; a thin box needs a thinner one.
        const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        // With a smallest half extent of 0.02 the margin is capped at 0.01, so some core of the
        // box is left inside it.
        box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
        return box;
    }
    case ShapeKind::Sphere:
        return new btSphereShape(s.radius);
    case ShapeKind::Capsule:
        // Without a straight part the capsule is just its two caps, which make one sphere.
        if (s.halfSegment <= 0.0f)
            return new btSphereShape(s.radius);
        // Bullet wants the full distance between the cap centres, hence the doubling: a half
        // segment of 0.5 with radius 0.3 gives a height of 1.0 and a total length of 1.6.
        if (s.axis == 0)
            return new btCapsuleShapeX(s.radius, s.halfSegment * 2.0f);
        if (s.axis == 2)
            return new btCapsuleShapeZ(s.radius, s.halfSegment * 2.0f);
        return new btCapsuleShape(s.radius, s.halfSegment * 2.0f);
    case ShapeKind::Mesh:
    {
        btBvhTriangleMeshShape* shared = meshShape(static_cast<const MeshCollider&>(*r.comp));
        if (!shared)
            return nullptr;
        // Set after meshShape has counted this collider as a user, so that releaseShape gives back
        // exactly that one use.
        r.meshUsed = s.mesh;
        // At unit scale the collider borrows the shared shape itself and must not delete it. At
        // other scales it owns a thin wrapper around the shared one, so the triangle tree is not
        // built again.
        if (s.meshScale == glm::vec3(1.0f))
        {
            r.ownsShape = false;
            return shared;
        }
        return new btScaledBvhTriangleMeshShape(shared, toBt(s.meshScale));
    }
    case ShapeKind::None:
        break;
    }
    return nullptr;
}

// Finds or builds the one shape for a mesh and counts the caller as a user. Each non-null result
// must be matched by a releaseShape with meshUsed set; a null mesh returns early and counts
// nothing.
btBvhTriangleMeshShape* PhysicsWorld::Impl::meshShape(const MeshCollider& c)
{
    const Mesh* mesh = c.mesh.get();
    if (!mesh)
        return nullptr;
    MeshShape& entry = meshes[mesh];
    if (!entry.shape)
    {
        // The index array made below does not copy the triangles and vertices, it points into the
        // mesh's own vectors. The entry therefore holds on to the mesh handle next to the Bullet
        // objects.
        entry.keep = c.mesh.ptr;
        entry.data = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->triangleCount()),
            reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->triangles.data())),
            static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(glm::vec3)));
        entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.data.get(), true, true);
    }
    ++entry.users;
    return entry.shape.get();
}

// The collider's own shape goes before its mesh use is given back, because a scaled wrapper points
// at the shared shape that the erase may free. The shape must already be out of the world and out
// of any compound. A second call does nothing, since the fields are reset.
void PhysicsWorld::Impl::releaseShape(ColliderRec& r)
{
    if (r.ownsShape)
        delete r.shape;
    if (r.meshUsed)
    {
        auto it = meshes.find(r.meshUsed);
        if (it != meshes.end() && --it->second.users <= 0)
            meshes.erase(it);
        r.meshUsed = nullptr;
    }
    r.shape = nullptr;
    r.ownsShape = false;
}

// Takes the collider out completely, reads its fields and transform afresh and places it again: as
// a child of a body's compound, as an object of its own, or not at all. The values read here are
// what syncColliders later compares against, so they are stored before any early return.
void PhysicsWorld::Impl::rebuild(ColliderRec& r)
{
    unplace(r);
    Collider& c = *r.comp;
    const GameObject* o = c.gameObject();
    r.desc = c.shapeDesc();
    r.trigger = c.isTrigger;
    r.scale = o->lossyScale();
    r.version = o->transformVersion();
    r.attachEpoch = attachEpoch;
    r.rebuildNeeded = false;
    std::string problem;
    r.scaled = scaleShape(r.desc, r.scale, problem);
    btTransform pose = btTransform::getIdentity();
    const bool placeable = colliderPose(c, r.desc.center, pose);
    if (!placeable)
        problem = "its object's transform is not finite";
    // Warns when the problem changes, not on each rebuild. A problem that clears empties
    // r.problem, so the same one coming back is reported again.
    if (problem != r.problem)
    {
        r.problem = problem;
        if (!problem.empty())
            warn(describe(c) + ": " + problem +
                 (r.scaled.kind == ShapeKind::None || !placeable ? "; it takes no part" : ""));
    }
    if (r.scaled.kind == ShapeKind::None || !placeable)
        return;
    r.shape = makeShape(r);
    if (!r.shape)
        return;
    BodyRec* body = c.canAttach() ? resolveBody(o) : nullptr;
    if (body)
    {
        const GameObject* bodyObject = body->comp->gameObject();
        // The collider's pose as seen from the body: with no rotation, a body at x = 5 and a
        // collider at x = 7 give a local x of 2.
        r.local = objectPose(bodyObject).inverse() * pose;
        // The gap between the two version counters stands for "not moved relative to the body".
        // syncColliders works out a new local pose when this gap changes.
        r.relStamp = r.version - bodyObject->transformVersion();
        r.body = body;
    }
    // Solid colliders merge into the body's own shape. A trigger on a body cannot, because the
    // no-contact-response flag belongs to a whole collision object, so it gets its own object and
    // rides along.
    if (body && !r.trigger)
    {
        r.place = Place::Child;
        body->solids.push_back(&r);
        rebuildBodyShape(*body);
        return;
    }
    auto* object = new btCollisionObject();
    object->setCollisionShape(r.shape);
    // The cast to ObjectTag comes before the pointer turns into void*, so whoever reads it back
    // must cast to ObjectTag too, not straight to ColliderRec.
    object->setUserPointer(static_cast<ObjectTag*>(&r));
    setPairData(*object, body, r.trigger, false);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // A rider is placed from the Bullet body's transform, the same source syncColliders uses when
    // it moves riders later.
    object->setWorldTransform(body ? body->rb->getWorldTransform() * r.local : pose);
    object->forceActivationState(ACTIVE_TAG);
    world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    worldUsed = true;
    r.object = object;
    r.asleep = false;
    r.place = Place::Standalone;
    r.fresh = true;
    if (body)
    {
        body->riders.push_back(&r);
        // Marks the rider as up to date with the body's current pose, so the next sync does not
        // move it again without need.
        r.bodyPoseStamp = body->poseStamp;
    }
}

// Undoes rebuild whatever the placement was, and also works on a collider that was not placed. The
// shape is released last, after the compound or the world has stopped using it.
void PhysicsWorld::Impl::unplace(ColliderRec& r)
{
    if (r.place == Place::Child)
    {
        auto& s = r.body->solids;
        s.erase(std::remove(s.begin(), s.end(), &r), s.end());
        // Runs while r.shape still exists: until the new shape is set, the body's old shape is or
        // contains this one.
        rebuildBodyShape(*r.body);
    }
    else if (r.place == Place::Standalone)
    {
        // Must come before the removal, because the neighbours are found through the object's
        // broadphase proxy, which the removal destroys.
        if (!r.trigger && !r.body)
            wakeTouching(*r.object); // what rested on it must notice it is gone
        world->removeCollisionObject(r.object);
        delete r.object;
        r.object = nullptr;
        if (r.body)
        {
            auto& s = r.body->riders;
            s.erase(std::remove(s.begin(), s.end(), &r), s.end());
        }
    }
    r.place = Place::None;
    r.body = nullptr;
    r.childIndex = -1;
    releaseShape(r);
}

// Walks the whole pair list, so the cost grows with all overlapping pairs in the world, not just
// those of this object. Pairs mean overlapping boxes, so a body that is merely close may be woken
// as well.
void PhysicsWorld::Impl::wakeTouching(btCollisionObject& o)
{
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy)
        return;
    btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        const btBroadphaseProxy* other = pairs[i].m_pProxy0 == proxy   ? pairs[i].m_pProxy1
                                         : pairs[i].m_pProxy1 == proxy ? pairs[i].m_pProxy0
                                                                       : nullptr;
        if (!other)
            continue;
        if (btRigidBody* body = btRigidBody::upcast(static_cast<btCollisionObject*>(other->m_clientObject)))
            if (!body->isStaticOrKinematicObject())
                body->activate(true);
    }
}

// Gives the body the shape that fits its current solids: the empty shape for none, the collider's
// shape itself for a single one at the body's origin, a compound otherwise. It must run after each
// change to the solids list.
void PhysicsWorld::Impl::rebuildBodyShape(BodyRec& b)
{
    btCollisionShape* shape = &emptyShape;
    btCompoundShape* compound = nullptr;
    // This shortcut leaves b.compound null, and syncColliders takes that as the sign that moving
    // the child needs a new shape rather than an update in place.
    if (b.solids.size() == 1 && isIdentity(b.solids[0]->local))
    {
        shape = b.solids[0]->shape;
        b.solids[0]->childIndex = 0;
    }
    else if (!b.solids.empty())
    {
        // Children are added in the order of the solids list, so childIndex is valid in both.
        // Taking one solid out shifts the rest, which is why all the indices are written again.
        compound = new btCompoundShape(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i)
        {
            compound->addChildShape(b.solids[i]->local, b.solids[i]->shape);
            b.solids[i]->childIndex = static_cast<int>(i);
        }
        shape = compound;
    }
    b.rb->setCollisionShape(shape);
    if (b.rb->getBroadphaseHandle())
    {
        // Contact algorithms made for the old shape go; the pairs stay and get new ones.
        world->getPairCache()->cleanProxyFromPairs(b.rb->getBroadphaseHandle(), dispatcher.get());
        world->updateSingleAabb(b.rb);
    }
    // The old compound is freed once the body has its new shape and the cached contact algorithms
    // that referred to the old one are gone. Deleting a compound leaves its child shapes alone;
    // those belong to the colliders.
    delete b.compound;
    b.compound = compound;
    applyMass(b);
    if (!b.kinematic)
        b.rb->activate(true);
}
} // namespace zorvel
