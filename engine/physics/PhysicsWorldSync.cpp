// The per-step exchange with game objects: what game code changed (fields, transforms, pushes)
// goes into Bullet before the step, and dynamic bodies' poses come back after it.
#include "engine/physics/PhysicsWorldImpl.h"

namespace zorvel
{
namespace
{
bool same(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b)); // a NaN field is a change only once
}

bool same(glm::vec3 a, glm::vec3 b)
{
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

/// Whether a collider's fields still say what its shape was built from: read straight from the
/// fields, since this runs for every collider every step.
bool sameFields(const Collider& c, const ShapeDesc& built)
{
    if (!same(c.center, built.center))
        return false;
    // The kind stored at build time picks the cast, so the description must come from this very
    // collider.
    switch (built.kind)
    {
    case ShapeKind::None:
        // With no shape built there are no fields to compare, so the description is made again to
        // see whether it now yields one.
        return c.shapeDesc().kind == ShapeKind::None;
    case ShapeKind::Box:
        return same(static_cast<const BoxCollider&>(c).size, built.size);
    case ShapeKind::Sphere:
        return same(static_cast<const SphereCollider&>(c).radius, built.radius);
    case ShapeKind::Capsule:
    {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        return same(capsule.radius, built.radius) && same(capsule.height, built.height) &&
               capsule.direction == built.direction;
    }
    case ShapeKind::Mesh:
        return static_cast<const MeshCollider&>(c).mesh.get() == built.mesh;
    }
    return false;
}
} // namespace

// Carries transforms set by game code into Bullet, spotting them by the object's version counter.
// It must run before syncColliders, which relies on the versions, pose stamps and rebuild marks
// left here.
void PhysicsWorld::Impl::syncBodies(bool forQuery)
{
    for (BodyRec* b : bodies)
    {
        Rigidbody& r = *b->comp;
        GameObject* o = r.gameObject();
        if (!forQuery)
            applySettings(*b);
        const std::uint64_t v = o->transformVersion();
        if (v == b->version)
            continue;
        const glm::vec3 p = o->position();
        const glm::quat q = o->rotation();
        // The object goes back to the pose Bullet still holds. The version is read after both
        // setters, since they change it and the correction would otherwise look like a new move.
        if (!isFinite(p) || !isFinite(q))
        {
            if (!b->loggedPose)
                warn(describe(r) + ": its object was given a transform that is not finite; putting it back");
            b->loggedPose = true;
            const btTransform& t = b->rb->getWorldTransform();
            o->setPosition(toGlm(t.getOrigin()));
            o->setRotation(toGlm(t.getRotation()));
            b->version = o->transformVersion();
            continue;
        }
        const btTransform t(toBt(q), toBt(p));
        b->rb->setWorldTransform(t);
        // For a kinematic body the interpolation transform stays at the old pose, and Bullet
        // derives the body's velocity from the difference: 0.1 m in a step of 0.02 s is 5 m/s.
        // That is how it pushes what it meets.
        if (!b->kinematic)
        {
            // A teleport: no sweep, velocity kept.
            b->rb->setInterpolationWorldTransform(t);
            b->rb->activate(true);
        }
        // The world-space inertia depends on the rotation just set, and applyPushes uses it to
        // turn torque into spin.
        b->rb->updateInertiaTensor();
        // A step refreshes the boxes of active objects itself; a query has no step before it and
        // would search with the old box.
        if (forQuery)
            world->updateSingleAabb(b->rb);
        const glm::vec3 s = o->lossyScale();
        // Colliders are marked here and rebuilt in syncColliders, because rebuild takes them out
        // of and puts them into the very lists being walked.
        if (!same(s, b->scale))
        {
            b->scale = s;
            for (ColliderRec* c : b->solids)
                c->rebuildNeeded = true;
            for (ColliderRec* c : b->riders)
                c->rebuildNeeded = true;
        }
        b->version = v;
        // Tells the riders that their body has moved; syncColliders compares this stamp with the
        // one they stored.
        ++b->poseStamp;
    }
}

// Takes the cheapest way that fits each active collider: skip it, move it in place, or rebuild it
// when its fields, scale or body changed.
void PhysicsWorld::Impl::syncColliders(bool forQuery)
{
    for (std::size_t i = 0; i < active.size(); ++i)
    {
        ColliderRec& r = *active[i].rec;
        Collider& c = *active[i].comp;
        const GameObject* o = active[i].object;
        const std::uint64_t v = o->transformVersion();
        // A freshly placed object gets one step of checks against sleeping bodies too.
        bool moved = r.fresh;
        // A query leaves the mark alone, so the next step still treats the object as just moved.
        if (!forQuery)
            r.fresh = false;
        const bool fieldsKept = c.isTrigger == r.trigger && sameFields(c, r.desc);
        // The common case, idle static geometry and idle trigger zones: nothing to do.
        if (fieldsKept && !moved && v == r.version && !r.body && r.asleep && !r.rebuildNeeded &&
            r.attachEpoch == attachEpoch)
            continue;
        bool redo = r.rebuildNeeded || !fieldsKept;
        // Finding the body means walking up the parents, so it is done when the epoch shows that
        // attachments may have changed. A rebuild follows if the answer differs from the current
        // body.
        if (!redo && r.attachEpoch != attachEpoch)
        {
            r.attachEpoch = attachEpoch;
            redo = (c.canAttach() ? resolveBody(o) : nullptr) != r.body;
        }
        if (redo)
        {
            // Must come before rebuild, which overwrites r.trigger and with it the sign that the
            // kind of pair has changed.
            if (c.isTrigger != r.trigger)
                tracker.forget(r.seq); // a different kind of pair now: it starts afresh
            rebuild(r);
            if (!forQuery)
                r.fresh = false; // placed awake for this step already
            continue;
        }
        if (r.place == Place::None)
            continue;
        bool setPose = false;
        btTransform pose;
        if (r.body)
        {
            BodyRec& b = *r.body;
            if (v != r.version)
            {
                // syncBodies has just read every body's version: no need to reach for its object.
                const std::uint64_t bv = b.version;
                ZV_ASSERT(bv == b.comp->gameObject()->transformVersion());
                // Body at version 10 and collider at 12 give a gap of 2. If both go up by one, the
                // gap is still 2 and the local pose holds; if the collider alone goes to 13, the
                // gap is 3 and the pose is worked out again.
                if (v - bv != r.relStamp)
                {
                    // Moved relative to its body (animation, code): a new local pose.
                    if (!same(o->lossyScale(), r.scale) || resolveBody(o) != &b)
                    {
                        // A new scale needs a new shape, and a new parent may mean another body;
                        // neither can be handled by changing the local pose.
                        rebuild(r);
                        r.fresh = forQuery;
                        continue;
                    }
                    btTransform placed;
                    if (colliderPose(c, r.desc.center, placed))
                    {
                        r.local = objectPose(b.comp->gameObject()).inverse() * placed;
                        if (r.place == Place::Child)
                        {
                            if (b.compound)
                            {
                                // Changes the one child in place and has the compound recompute
                                // its bounds, which keeps the other children and their indices
                                // valid.
                                b.compound->updateChildTransform(r.childIndex, r.local, true);
                                if (!b.kinematic)
                                    b.rb->activate(true);
                            }
                            else
                                rebuildBodyShape(b); // no longer at the body's origin: needs a compound
                            if (forQuery)
                                world->updateSingleAabb(b.rb);
                        }
                        else
                            setPose = true;
                    }
                    // Stored even if the new pose was not finite, so the old local pose stays in
                    // use and the attempt is not repeated until something moves again.
                    r.relStamp = v - bv;
                }
                r.version = v;
            }
            // Only riders need this. Children of a compound move with the body's transform by
            // themselves.
            if (r.place == Place::Standalone && r.bodyPoseStamp != b.poseStamp)
            {
                setPose = true;
                r.bodyPoseStamp = b.poseStamp;
            }
            if (setPose)
                pose = b.rb->getWorldTransform() * r.local;
        }
        else if (v != r.version)
        {
            r.version = v;
            // A collider that had no body may have been moved under one, so a changed version also
            // triggers a search for a parent body.
            if (!same(o->lossyScale(), r.scale) || (c.canAttach() && resolveBody(o)))
            {
                rebuild(r);
                r.fresh = forQuery;
                continue;
            }
            setPose = colliderPose(c, r.desc.center, pose);
        }
        if (r.place != Place::Standalone)
            continue;
        if (setPose)
        {
            // Woken before the move, while the pair list still names what touched the object at
            // its old place. A body asleep on a floor that slides away would otherwise stay
            // hanging there.
            if (!r.trigger && !r.body)
                wakeTouching(*r.object);
            r.object->setWorldTransform(pose);
            moved = true;
            if (forQuery)
                world->updateSingleAabb(r.object);
        }
        // Still objects sleep: Bullet then neither refreshes their boxes nor re-checks them
        // against sleeping bodies, whose contacts with them cannot have changed.
        if (r.asleep == moved)
        {
            r.asleep = !moved;
            r.object->forceActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
    }
}

// Written velocities replace the current ones first and pushes are added on top, whatever order
// game code called them in. For example, a velocity of 3 m/s and 10 N on 2 kg over 0.02 s give 3 +
// 5 x 0.02 = 3.1 m/s.
void PhysicsWorld::Impl::applyPushes(BodyRec& b, float dt)
{
    Rigidbody& r = *b.comp;
    btRigidBody& rb = *b.rb;
    if (!b.kinematic)
    {
        bool wake = r.m_wakeRequested;
        if (r.m_velocityWritten)
        {
            rb.setLinearVelocity(toBt(r.m_velocity));
            wake = true;
        }
        if (r.m_angularWritten)
        {
            // The angular factor blocks spin about axes where it is zero; the same factor is
            // applied to pushes below.
            rb.setAngularVelocity(toBt(r.m_angularVelocity) * rb.getAngularFactor());
            wake = true;
        }
        const glm::vec3 dv = r.m_linearAccel * dt + r.m_linearDeltaV;
        // A zero sum does not wake the body, so pushes that cancel out let it sleep on. The finite
        // check is repeated because finite pushes can still overflow when summed.
        if (dv != glm::vec3(0.0f) && isFinite(dv))
        {
            rb.setLinearVelocity(rb.getLinearVelocity() + toBt(dv));
            wake = true;
        }
        // Torque and angular impulse depend on the body's inertia and go through its inverse
        // tensor. The other two angular pushes are already in units of spin and are added as they
        // are.
        const btVector3 angularMomentum = toBt(r.m_torque * dt + r.m_angularImpulse);
        const glm::vec3 dw =
            toGlm(rb.getInvInertiaTensorWorld() * angularMomentum) + r.m_angularAccel * dt + r.m_angularDeltaV;
        if (dw != glm::vec3(0.0f) && isFinite(dw))
        {
            rb.setAngularVelocity(rb.getAngularVelocity() + toBt(dw) * rb.getAngularFactor());
            wake = true;
        }
        if (wake)
            rb.activate(true);
    }
    // Also done for kinematic bodies, so pushes collected before a switch to kinematic do not come
    // out when the body turns dynamic again.
    r.clearPushes();
    r.m_velocityWritten = r.m_angularWritten = r.m_wakeRequested = false;
    // Taken after the pushes and before the step, so this is the velocity the body enters its
    // contacts with.
    b.preVelocity = toGlm(rb.getLinearVelocity());
    b.wasActive = rb.isActive();
}

// Mirrors the step's results into the components and, for dynamic bodies, into their objects. A
// kinematic body's pose is left out, since there the object leads and the body follows.
void PhysicsWorld::Impl::writeBack()
{
    for (BodyRec* b : bodies)
    {
        Rigidbody& r = *b->comp;
        btRigidBody& rb = *b->rb;
        if (b->kinematic)
        {
            r.m_velocity = toGlm(rb.getLinearVelocity());
            r.m_angularVelocity = toGlm(rb.getAngularVelocity());
            r.m_sleeping = false;
            continue;
        }
        const bool awake = rb.isActive();
        r.m_sleeping = !awake;
        // A body that fell asleep during this step is still written once, so its object gets the
        // final resting pose. After that it is skipped while it sleeps.
        if (!awake && !b->wasActive)
            continue;
        GameObject* o = r.gameObject();
        const btTransform& t = rb.getWorldTransform();
        const glm::vec3 p = toGlm(t.getOrigin());
        const glm::quat q = toGlm(t.getRotation());
        const glm::vec3 v = toGlm(rb.getLinearVelocity());
        const glm::vec3 w = toGlm(rb.getAngularVelocity());
        // The object still has the pose from before the step, so the body is put back there. Both
        // transforms and both velocities are reset, because a bad value left in any of them would
        // carry into the next step.
        if (!isFinite(p) || !isFinite(q) || !isFinite(v) || !isFinite(w))
        {
            if (!b->loggedPose)
                warn(describe(r) + ": the simulation lost the body (not finite); it stays where it was, at rest");
            b->loggedPose = true;
            const btTransform back = objectPose(o);
            rb.setWorldTransform(back);
            rb.setInterpolationWorldTransform(back);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            r.m_velocity = r.m_angularVelocity = glm::vec3(0.0f);
            continue;
        }
        o->setPosition(p);
        o->setRotation(q);
        // Read after the setters, so that syncBodies does not take this write for a move by game
        // code and teleport the body to where it already is.
        b->version = o->transformVersion();
        ++b->poseStamp;
        r.m_velocity = v;
        r.m_angularVelocity = w;
    }
}
} // namespace zorvel
