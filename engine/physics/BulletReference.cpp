// Written the way a game using Bullet directly would set the same scene up, so that what the
// benchmarks measure beyond it is the cost of our layer.
#include "engine/physics/BulletReference.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace zorvel
{
namespace
{
btVector3 toBt(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}
btTransform pose(glm::vec3 p, glm::quat q)
{
    // Bullet's quaternion takes w last while glm's own constructor takes it first, so the parts
    // are passed by name.
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBt(p));
}

// Hangs on a collision object as its user pointer, so the pair filter can judge two objects
// without a lookup. The filter reads it unchecked, so whatever enters the world needs one.
struct Owner
{
    int body = -1; ///< the body an object belongs to, -1 for static geometry
    bool trigger = false;
    bool dynamic = false;
};

/// The same pair rule as the physics world, so both step the same pairs.
struct SameRules : btOverlapFilterCallback
{
    // Once installed, this replaces Bullet's group and mask test, so the filter values given when
    // objects are added don't decide pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const auto* a =
            static_cast<const Owner*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b =
            static_cast<const Owner*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        // A body's triggers never pair with the body itself. The test for 0 or more matters: two
        // static objects share -1 without belonging together.
        if (a->body >= 0 && a->body == b->body)
            return false;
        // A trigger needs a body on at least one side, and a kinematic one will do: kinematic body
        // 2 against a static trigger is kept, while static geometry against that trigger is
        // dropped.
        if (a->trigger || b->trigger)
            return a->body >= 0 || b->body >= 0;
        return a->dynamic || b->dynamic;
    }
};
} // namespace

// Owns everything the Bullet world points to. Declaration order matters: the world takes the
// addresses of the members above it, and shapes are declared before objects so that they are
// destroyed after them.
struct BulletReference::Impl
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    SameRules rules;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // These arrays point straight into the vertices and indices of a Mesh, so that data must stay
    // in place while the world uses the shape.
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshData;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<Owner>> owners;

    // A trigger collider attached to a body. It is a separate object in the world, and its pose in
    // the body's frame is kept so that moveBody can carry it along.
    struct Rider
    {
        btCollisionObject* object;
        btTransform local;
    };
    struct Body
    {
        const Rigidbody* source;
        btRigidBody* rb;
        std::vector<std::pair<btCollisionShape*, btTransform>> solids;
        std::vector<Rider> riders;
    };
    std::vector<Body> bodies;

    Impl()
    {
        world.getPairCache()->setOverlapFilterCallback(&rules);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Only active objects get their bounds refreshed each step, so sleeping static geometry
        // costs nothing there. Whatever is moved from outside must therefore stay awake.
        world.setForceUpdateAllAabbs(false);
    }

    // Members are destroyed in reverse order, objects before the world, so each object has to
    // leave the world first. Rigid bodies need their own call because the world also keeps them in
    // a separate list.
    ~Impl()
    {
        for (auto& o : objects)
        {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
    }

    Owner* owner(int body, bool trigger, bool dynamic)
    {
        // Each Owner is allocated on its own so that its address, held as a user pointer, survives
        // growth of the vector.
        owners.push_back(std::make_unique<Owner>(Owner{body, trigger, dynamic}));
        return owners.back().get();
    }

    // Makes a new shape for each collider, with the scale already applied, and keeps ownership.
    // Null means there is nothing to collide with, and the caller skips the collider.
    btCollisionShape* shapeOf(const Collider& c)
    {
        std::string problem;
        const ScaledShape s = scaleShape(c.shapeDesc(), c.gameObject()->lossyScale(), problem);
        btCollisionShape* shape = nullptr;
        switch (s.kind)
        {
        case ShapeKind::Box:
            shape = new btBoxShape(toBt(s.halfExtents));
            break;
        case ShapeKind::Sphere:
            shape = new btSphereShape(s.radius);
            break;
        case ShapeKind::Capsule:
            // Bullet's capsule height is the distance between the cap centres, without the caps:
            // radius 0.25 and halfSegment 0.5 give height 1.0 and a total length of 1.5. With no
            // straight part left, a sphere is the same solid.
            shape = s.halfSegment <= 0.0f ? static_cast<btCollisionShape*>(new btSphereShape(s.radius))
                    : s.axis == 0         ? new btCapsuleShapeX(s.radius, 2.0f * s.halfSegment)
                    : s.axis == 2         ? new btCapsuleShapeZ(s.radius, 2.0f * s.halfSegment)
                                          : new btCapsuleShape(s.radius, 2.0f * s.halfSegment);
            break;
        case ShapeKind::Mesh:
        {
            const Mesh& m = *s.mesh;
            // Three 32-bit indices make a stride of 12 bytes per triangle. The vertex pointer only
            // compiles while btScalar is float, and taking the first vertex requires a mesh that
            // has one.
            meshData.push_back(std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(m.triangleCount()),
                reinterpret_cast<int*>(const_cast<std::uint32_t*>(m.triangles.data())),
                static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(m.vertices.size()),
                const_cast<btScalar*>(&m.vertices[0].x), static_cast<int>(sizeof(glm::vec3))));
            shape = new btBvhTriangleMeshShape(meshData.back().get(), true, true);
            break;
        }
        case ShapeKind::None:
            return nullptr;
        }
        shapes.emplace_back(shape);
        return shape;
    }
};

BulletReference::BulletReference() : m_impl(std::make_unique<Impl>()) {}

BulletReference::~BulletReference() = default;

// Works in three passes: bodies first, so colliders can find theirs by index; then colliders; then
// the bodies' shapes and mass, which need all their solids known. Nothing is cleared beforehand,
// so a second call would add everything again.
void BulletReference::mirrorWorld()
{
    Impl& m = *m_impl;
    std::unordered_map<const Rigidbody*, int> index;
    for (Component* c : World::get().componentsOfType(typeOf<Rigidbody>(), false))
    {
        if (!c->isActiveAndEnabled())
            continue;
        auto* r = static_cast<Rigidbody*>(c);
        const GameObject* o = r->gameObject();
        const float mass = r->isKinematic ? 0.0f : r->mass;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, nullptr, btVector3(0, 0, 0));
        auto* rb = new btRigidBody(info);
        m.objects.emplace_back(rb);
        rb->setWorldTransform(pose(o->position(), o->rotation()));
        // The size before the push is the index this body is about to get; the map below stores
        // the same number.
        rb->setUserPointer(m.owner(static_cast<int>(m.bodies.size()), false, !r->isKinematic));
        if (r->isKinematic)
        {
            // Zero mass made Bullet mark the body static, so that flag is swapped for the
            // kinematic one. Staying awake keeps its bounds following moveBody.
            rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->setActivationState(DISABLE_DEACTIVATION);
        }
        if (r->freezeRotation)
            rb->setAngularFactor(0.0f);
        index[r] = static_cast<int>(m.bodies.size());
        m.bodies.push_back({r, rb, {}, {}});
    }
    std::vector<btCollisionObject*> statics;
    for (Component* c : World::get().componentsOfType(typeOf<Collider>(), false))
    {
        auto* col = static_cast<Collider*>(c);
        if (!col->isActiveAndEnabled())
            continue;
        btCollisionShape* shape = m.shapeOf(*col);
        if (!shape)
            continue;
        const GameObject* o = col->gameObject();
        const btTransform world = pose(o->transformPoint(col->center), o->rotation());
        Rigidbody* r = col->attachedRigidbody();
        // A Rigidbody that was inactive or disabled is not in the map, so its colliders are
        // treated as static geometry.
        const auto it = r ? index.find(r) : index.end();
        if (it != index.end() && !col->isTrigger)
        {
            Impl::Body& b = m.bodies[static_cast<std::size_t>(it->second)];
            // Expresses the collider in the body's frame: with no rotation, a body at x = 5 and a
            // collider at x = 7 give a local x of 2.
            b.solids.emplace_back(shape, b.rb->getWorldTransform().inverse() * world);
            continue;
        }
        auto* object = new btCollisionObject();
        m.objects.emplace_back(object);
        object->setCollisionShape(shape);
        object->setWorldTransform(world);
        const int body = it != index.end() ? it->second : -1;
        object->setUserPointer(m.owner(body, col->isTrigger, false));
        object->setCollisionFlags(
            (body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
            (col->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        if (body >= 0)
        {
            Impl::Body& b = m.bodies[static_cast<std::size_t>(body)];
            b.riders.push_back({object, b.rb->getWorldTransform().inverse() * world});
            object->setActivationState(DISABLE_DEACTIVATION);
        }
        else
            statics.push_back(object);
        m.world.addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    for (Impl::Body& b : m.bodies)
    {
        // One shape at the body's origin is used as it is; anything else makes a compound.
        btCollisionShape* shape = nullptr;
        // The identity only gives the reference something to bind to when there are no solids;
        // such a body ends up with an empty compound.
        const btTransform& first = b.solids.empty() ? btTransform::getIdentity() : b.solids[0].second;
        if (b.solids.size() == 1 && first.getOrigin().length2() < 1e-12f && first.getRotation().w() > 1.0f - 1e-6f)
            shape = b.solids[0].first;
        else
        {
            auto* compound = new btCompoundShape();
            m.shapes.emplace_back(compound);
            for (auto& [child, local] : b.solids)
                compound->addChildShape(local, child);
            shape = compound;
        }
        b.rb->setCollisionShape(shape);
        if (!b.rb->isStaticOrKinematicObject())
        {
            const float mass = b.source->mass;
            // Without solids there is no shape to derive inertia from, so that of a unit cube
            // stands in: mass 6 gives 1 about each axis.
            btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
            if (!b.solids.empty())
                shape->calculateLocalInertia(mass, inertia);
            b.rb->setMassProps(mass, inertia);
            b.rb->updateInertiaTensor();
            b.rb->setDamping(0.0f, 0.05f);
            b.rb->setSleepingThresholds(0.2f, 0.2f);
        }
        m.world.addRigidBody(b.rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Adding a body gives it the world's gravity, so clearing it any earlier would be undone.
        if (!b.source->useGravity)
            b.rb->setGravity(btVector3(0, 0, 0));
    }
    // Static geometry rests until something moves it.
    for (btCollisionObject* o : statics)
        o->forceActivationState(ISLAND_SLEEPING);
}

// Searches linearly and returns the index moveBody expects, or -1, which moveBody ignores, for a
// body that was not mirrored.
int BulletReference::bodyOf(const Rigidbody* body) const
{
    for (std::size_t i = 0; i < m_impl->bodies.size(); ++i)
        if (m_impl->bodies[i].source == body)
            return static_cast<int>(i);
    return -1;
}

// Sets the pose directly, leaving velocity and activation state as they were, and places the
// body's triggers from their stored local poses.
void BulletReference::moveBody(int body, glm::vec3 position, glm::quat rotation)
{
    if (body < 0 || body >= static_cast<int>(m_impl->bodies.size()))
        return;
    Impl::Body& b = m_impl->bodies[static_cast<std::size_t>(body)];
    const btTransform t = pose(position, rotation);
    b.rb->setWorldTransform(t);
    for (const Impl::Rider& r : b.riders)
        r.object->setWorldTransform(t * r.local);
}

int BulletReference::step(float dt)
{
    Impl& m = *m_impl;
    // Zero substeps turns off Bullet's fixed-step accumulator, so a nonzero dt is simulated as
    // exactly one step of that length.
    m.world.stepSimulation(dt, 0, dt);
    int touching = 0;
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        // A manifold counts once however many points it has: a box resting on four contacts adds
        // 1. Points can persist with a gap, so one at 0.015 doesn't count while one at 0.005 does.
        // Trigger overlaps count too, since their flag only removes the response.
        for (int k = 0; k < pm->getNumContacts(); ++k)
            if (pm->getContactPoint(k).getDistance() <= 0.01f)
            {
                ++touching;
                break;
            }
    }
    return touching;
}

// Counts bodies, triggers and static colliders alike. Solid colliders of a body are merged into
// it, so a body with three of them counts as one.
std::size_t BulletReference::objectCount() const
{
    return static_cast<std::size_t>(m_impl->world.getNumCollisionObjects());
}
} // namespace zorvel
