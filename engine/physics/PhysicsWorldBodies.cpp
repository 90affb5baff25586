// Rigid bodies in the Bullet world: adding and removing them, and passing their fields (mass,
// kinematic, gravity, drag) on to Bullet.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{
// Stands in for a mass that is zero, negative or not finite; a smaller positive mass is passed on
// as it is.
constexpr float kMinMass = 1.0e-4f; ///< kg
constexpr float kStep = 0.02f;      ///< s, the step that drag is converted for

/// Bullet damps by (1 - d)^dt; scene data gives drag as 1/(1 + drag x dt) a step.
float bulletDamping(float drag)
{
    if (drag <= 0.0f)
        return 0.0f;
    // Equates the two rules over one kStep. With drag 1 a step keeps 1/1.02 of the speed, so a
    // second of 50 steps keeps 1.02^-50, about 0.37, and the damping is about 0.63.
    const float perSecond = std::pow(1.0f + drag * kStep, -1.0f / kStep);
    return std::clamp(1.0f - perSecond, 0.0f, 1.0f);
}
} // namespace

// Builds the Bullet body with a placeholder shape and mass, then sets it up from the component
// before it enters the world. The record must have its component and no Bullet body yet, since
// b.rb is overwritten.
void PhysicsWorld::Impl::addBody(BodyRec& b)
{
    Rigidbody& r = *b.comp;
    GameObject* o = r.gameObject();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, btVector3(1, 1, 1));
    b.rb = new btRigidBody(info);
    b.rb->setUserPointer(static_cast<ObjectTag*>(&b));
    // Without this flag Bullet would put the world's gravity on the body when it is added or the
    // world's gravity changes, undoing useGravity = false.
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setSleepingThresholds(0.2f, 0.2f);
    btTransform pose = objectPose(o);
    if (!isFinite(o->position()) || !isFinite(o->rotation()))
    {
        warn(describe(r) + ": its object's transform is not finite; the body starts at the origin");
        pose.setIdentity();
    }
    b.rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one, so a stale pose would look like a sudden move.
    b.rb->setInterpolationWorldTransform(pose);
    b.version = o->transformVersion();
    b.scale = o->lossyScale();
    // Set before applySettings, so that it sees no kinematic change and does not try to re-add a
    // body that is not in the world yet.
    b.kinematic = r.isKinematic;
    applyKinematicFlags(b);
    applyMass(b);
    applySettings(b, true);
    b.rb->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(r.m_velocity));
    b.rb->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(r.m_angularVelocity));
    world->addRigidBody(b.rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    worldUsed = true;
    applyActivation(b);
    b.activeIndex = static_cast<int>(bodies.size());
    bodies.push_back(&b);
    ++attachEpoch;
}

// Frees the Bullet body and detaches its colliders, but leaves the record in `bodies`; removeBody
// does that part. A second call does nothing.
void PhysicsWorld::Impl::removeBodyFromWorld(BodyRec& b)
{
    if (!b.rb)
        return;
    world->removeRigidBody(b.rb);
    // Its colliders stop riding on it; they find their new place at the next flush.
    for (auto* list : {&b.solids, &b.riders})
    {
        // The loop works on its own list, so the record's lists are already empty while the
        // colliders are released and queued.
        auto members = std::move(*list);
        list->clear();
        for (ColliderRec* r : members)
        {
            // Such a collider has a collision object of its own, which must leave the world before
            // it is deleted.
            if (r->place == Place::Standalone)
            {
                world->removeCollisionObject(r->object);
                delete r->object;
                r->object = nullptr;
            }
            r->place = Place::None;
            r->body = nullptr;
            r->childIndex = -1;
            releaseShape(*r);
            // Colliders that are disabled or destroyed are not queued again; the others leave the
            // active list and wait for a new place.
            if (!r->dead && r->wanted)
            {
                removeActive(*r);
                queue(*r);
            }
        }
    }
    delete b.rb;
    b.rb = nullptr;
    delete b.compound;
    b.compound = nullptr;
}

void PhysicsWorld::Impl::removeBody(BodyRec& b)
{
    removeBodyFromWorld(b);
    if (b.activeIndex >= 0)
    {
        // The last body fills the gap, so the order of `bodies` changes: removing A from A, B, C
        // leaves C, B. When b is itself the last, its index is still right because -1 is written
        // at the end.
        BodyRec* last = bodies.back();
        bodies[static_cast<std::size_t>(b.activeIndex)] = last;
        last->activeIndex = b.activeIndex;
        bodies.pop_back();
        b.activeIndex = -1;
    }
    ++attachEpoch;
}

void PhysicsWorld::Impl::applyKinematicFlags(BodyRec& b)
{
    int flags =
        b.rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    setPairData(*b.rb, &b, false, !b.kinematic);
}

// The state is forced because Bullet's plain setter will not leave DISABLE_DEACTIVATION, which
// would keep a body awake for good after it stops being kinematic.
void PhysicsWorld::Impl::applyActivation(BodyRec& b)
{
    // Bullet only derives a kinematic body's velocity from its moves while it is awake.
    b.rb->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rb->setDeactivationTime(0.0f);
}

void PhysicsWorld::Impl::applyMass(BodyRec& b)
{
    Rigidbody& r = *b.comp;
    // The record keeps the field as given, not the corrected mass, so applySettings compares like
    // with like and a mass of -1 is not applied again every time.
    b.mass = r.mass;
    b.freezeRotation = r.freezeRotation;
    if (b.kinematic)
    {
        b.rb->setMassProps(0.0f, btVector3(0, 0, 0));
        applyKinematicFlags(b); // setMassProps(0) marks the body static, which a kinematic body is not
    }
    else
    {
        float m = r.mass;
        // Written as a negated test so that NaN is caught too.
        if (!(m > 0.0f) || !std::isfinite(m))
        {
            if (!b.loggedMass)
                warn(describe(r) + ": mass " + formatFloat(m) + " is not positive; using " + formatFloat(kMinMass) +
                     " kg");
            b.loggedMass = true;
            m = kMinMass;
        }
        // A cube of side 1 has m x (1 + 1) / 12 about each axis, so 6 kg gives 1 kg m².
        btVector3 inertia(m / 6.0f, m / 6.0f, m / 6.0f); // a unit cube: a body without colliders still turns
        btCollisionShape* shape = b.rb->getCollisionShape();
        if (shape && shape != &emptyShape)
            shape->calculateLocalInertia(m, inertia);
        // Bullet takes a zero inertia as no turning about that axis, so a shape with an unusable
        // result gets the cube's instead.
        if (!std::isfinite(inertia.x()) || !std::isfinite(inertia.y()) || !std::isfinite(inertia.z()) ||
            !(inertia.x() > 0.0f) || !(inertia.y() > 0.0f) || !(inertia.z() > 0.0f))
            inertia = btVector3(m / 6.0f, m / 6.0f, m / 6.0f);
        b.rb->setMassProps(m, inertia);
    }
    const float turn = b.freezeRotation ? 0.0f : 1.0f;
    b.rb->setAngularFactor(btVector3(turn, turn, turn));
    b.rb->updateInertiaTensor();
}

void PhysicsWorld::Impl::applyGravity(BodyRec& b)
{
    b.gravity = b.comp->useGravity;
    // Bullet takes an acceleration here, so the same value serves any mass.
    b.rb->setGravity(b.gravity ? toBt(gravity) : btVector3(0, 0, 0));
}

// Compares the component's fields with the values last applied, kept in the record, and passes on
// what differs; `all` is for a new body whose record holds nothing applied yet.
void PhysicsWorld::Impl::applySettings(BodyRec& b, bool all)
{
    Rigidbody& r = *b.comp;
    if (r.isKinematic != b.kinematic)
    {
        // Re-adding lets the broadphase decide its pairs again, since the rule for them changed.
        world->removeRigidBody(b.rb);
        b.kinematic = r.isKinematic;
        applyKinematicFlags(b);
        applyMass(b);
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
        // The component's velocities are cleared along with Bullet's, so the two agree after a
        // switch in either direction.
        r.m_velocity = r.m_angularVelocity = glm::vec3(0.0f);
        const btTransform pose = b.rb->getWorldTransform();
        b.rb->setInterpolationWorldTransform(pose);
        world->addRigidBody(b.rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        applyActivation(b);
        applyGravity(b);
    }
    if (all || r.mass != b.mass || r.freezeRotation != b.freezeRotation)
        if (!(std::isnan(r.mass) && std::isnan(b.mass)))
            applyMass(b);
    if (all || r.useGravity != b.gravity)
        applyGravity(b);
    if (all || r.drag != b.drag || r.angularDrag != b.angularDrag)
    {
        if (!(std::isnan(r.drag) && std::isnan(b.drag)) || all)
        {
            b.drag = r.drag;
            b.angularDrag = r.angularDrag;
            float linear = r.drag;
            float angular = r.angularDrag;
            if (!(linear >= 0.0f) || !std::isfinite(linear) || !(angular >= 0.0f) || !std::isfinite(angular))
            {
                if (!b.loggedDrag)
                    warn(describe(r) + ": drag " + formatFloat(linear) + " and angular drag " + formatFloat(angular) +
                         " must be zero or more; using 0 for a bad one");
                b.loggedDrag = true;
                // Each value is judged alone, so drag -1 with angular drag 0.5 becomes 0 and 0.5.
                if (!(linear >= 0.0f) || !std::isfinite(linear))
                    linear = 0.0f;
                if (!(angular >= 0.0f) || !std::isfinite(angular))
                    angular = 0.0f;
            }
            b.rb->setDamping(bulletDamping(linear), bulletDamping(angular));
        }
    }
}
} // namespace zorvel
