// The physics world's public face: components reporting in, the step's stages in order, scene
// loads and unloads. The stages themselves live in PhysicsWorld*.cpp, one topic each.
#include "engine/physics/PhysicsWorldImpl.h"

#include <chrono>
#include <cmath>

namespace zorvel
{
PhysicsWorld::Impl::Impl()
{
    makeWorld();
    // Room for a busy level from the start: these lists are refilled every step and keep their
    // storage, so they only grow when a level goes past what it has needed before.
    constexpr std::size_t kColliders = 1024;
    constexpr std::size_t kTouches = 512;
    constexpr std::size_t kContactsPerPair = 64; ///< points a collision handler gets at most, usually a few
    active.reserve(kColliders);
    bodies.reserve(kColliders / 4);
    pending.reserve(kColliders);
    pendingSpare.reserve(kColliders);
    pendingBodies.reserve(kColliders / 4);
    pendingBodiesSpare.reserve(kColliders / 4);
    deadColliders.reserve(kColliders / 4);
    deadBodies.reserve(kColliders / 16);
    bySeq.reserve(4 * kColliders);
    touches.reserve(kTouches);
    touchData.reserve(kTouches);
    contacts.reserve(4 * kTouches);
    events.reserve(2 * kTouches);
    deliveries.reserve(2 * kTouches);
    deliveryContacts.reserve(4 * kTouches);
    candidates.reserve(kTouches);
    tracker.reserve(kTouches);
    scratch.contacts.reserve(kContactsPerPair);
    contactBegins.reserve(kTouches);
    contactEnds.reserve(kTouches);
    triggerBegins.reserve(kTouches);
    triggerEnds.reserve(kTouches);
}

void PhysicsWorld::Impl::makeWorld()
{
    ZV_ASSERT(!delivering); // the deliveries' colliders are in this world
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), &config);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->setGravity(toBt(gravity));
    // Objects that have not moved keep their boxes; we refresh the ones we move ourselves.
    world->setForceUpdateAllAabbs(false);
    worldUsed = false;
}

void PhysicsWorld::Impl::renewWorldIfEmpty()
{
    if (worldUsed && world->getNumCollisionObjects() == 0)
        makeWorld();
}

PhysicsWorld& PhysicsWorld::get()
{
    // Never destroyed: components may still report in while the process shuts down.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::colliderEnabled(Collider& c)
{
    ColliderRec* r = m_impl->recordOf(c);
    r->wanted = true;
    m_impl->queue(*r);
}

void PhysicsWorld::colliderDisabled(Collider& c)
{
    ColliderRec* r = c.m_rec;
    if (!r)
        return;
    r->wanted = false;
    ++m_impl->departures;
    m_impl->tracker.forget(r->seq); // no exit event; a later enable enters afresh
    m_impl->queue(*r);
}

void PhysicsWorld::colliderDestroyed(Collider& c)
{
    ColliderRec* r = c.m_rec;
    if (!r)
        return;
    Impl& m = *m_impl;
    ++m.departures;
    m.tracker.forget(r->seq);
    m.unplace(*r);
    m.removeActive(*r);
    m.bySeq.erase(r->seq);
    if (r->pending)
        m.pending.erase(std::remove(m.pending.begin(), m.pending.end(), r), m.pending.end());
    r->wanted = false;
    r->pending = false;
    r->dead = true;
    r->comp = nullptr;
    c.m_rec = nullptr;
    m.deadColliders.push_back(r);
}

void PhysicsWorld::bodyEnabled(Rigidbody& b)
{
    BodyRec* r = m_impl->recordOf(b);
    r->wanted = true;
    m_impl->queue(*r);
}

void PhysicsWorld::bodyDisabled(Rigidbody& b)
{
    if (!b.m_rec)
        return;
    b.m_rec->wanted = false;
    ++m_impl->departures;
    b.clearPushes();
    m_impl->queue(*b.m_rec);
}

void PhysicsWorld::bodyDestroyed(Rigidbody& b)
{
    BodyRec* r = b.m_rec;
    if (!r)
        return;
    Impl& m = *m_impl;
    ++m.departures;
    m.removeBody(*r);
    if (r->pending)
        m.pendingBodies.erase(std::remove(m.pendingBodies.begin(), m.pendingBodies.end(), r), m.pendingBodies.end());
    r->wanted = false;
    r->pending = false;
    r->dead = true;
    r->comp = nullptr;
    b.m_rec = nullptr;
    m.deadBodies.push_back(r);
}

void PhysicsWorld::physicsStep(float dt)
{
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    Impl& m = *m_impl;
    ZV_ASSERT(!m.delivering); // a handler may not step the world it is being told about
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::time_point a, Clock::time_point b)
    { return std::chrono::duration<double, std::micro>(b - a).count(); };
    const auto t0 = Clock::now();
    m.flushStructure();
    m.syncBodies(false);
    m.syncColliders(false);
    for (BodyRec* b : m.bodies)
        m.applyPushes(*b, dt);
    const auto t1 = Clock::now();
    m.world->stepSimulation(dt, 0, dt);
    const auto t2 = Clock::now();
    m.writeBack();
    const auto t3 = Clock::now();
    m.collectTouches();
    m.events.clear();
    m.tracker.update(m.touches, m.events);
    m.buildDeliveries();
    const auto t4 = Clock::now();
    m.deliverEvents();
    m.releaseDead();
    const auto t5 = Clock::now();
    m.lastStep = {micros(t0, t1), micros(t1, t2), micros(t2, t3), micros(t3, t4), micros(t4, t5)};
}

void PhysicsWorld::sceneLoaded(int)
{
    // A record is made when its collider first takes part, which for hit volumes is in the middle of
    // a fight; blocks for every one still to come are set aside now, while the level loads.
    std::size_t colliders = 0;
    std::size_t bodies = 0;
    World::get().visitObjects(
        [&](GameObject* o)
        {
            for (const auto& c : o->components())
            {
                if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->m_rec)
                    ++colliders;
                else if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->m_rec)
                    ++bodies;
            }
            return false;
        });
    pool::reserve(sizeof(ColliderRec), colliders);
    pool::reserve(sizeof(BodyRec), bodies);
}

void PhysicsWorld::sceneUnloaded(int)
{
    // Every collider and body of the scene reported its destruction already; anything whose
    // component vanished without a word is dropped here without touching the component.
    Impl& m = *m_impl;
    ++m.departures;
    for (std::size_t i = m.active.size(); i-- > 0;)
    {
        ColliderRec* r = m.active[i].rec;
        if (!r->ref.get())
        {
            m.tracker.forget(r->seq);
            m.unplace(*r);
            m.removeActive(*r);
            m.bySeq.erase(r->seq);
            r->dead = true;
            r->comp = nullptr;
            m.deadColliders.push_back(r);
        }
    }
    for (std::size_t i = m.bodies.size(); i-- > 0;)
    {
        BodyRec* b = m.bodies[i];
        if (!b->ref.get())
        {
            m.removeBody(*b);
            b->dead = true;
            b->comp = nullptr;
            m.deadBodies.push_back(b);
        }
    }
    m.pending.erase(std::remove_if(m.pending.begin(), m.pending.end(), [](ColliderRec* r) { return !r->ref.get(); }),
                    m.pending.end());
    m.pendingBodies.erase(
        std::remove_if(m.pendingBodies.begin(), m.pendingBodies.end(), [](BodyRec* b) { return !b->ref.get(); }),
        m.pendingBodies.end());
    m.flushStructure();
}

void PhysicsWorld::syncTransforms()
{
    Impl& m = *m_impl;
    m.flushStructure();
    m.syncBodies(true);
    m.syncColliders(true);
}

glm::vec3 PhysicsWorld::gravity() const
{
    return m_impl->gravity;
}

void PhysicsWorld::setGravity(glm::vec3 g)
{
    if (!isFinite(g))
    {
        warn("gravity " + Value(g).toString() + " is not finite; keeping " + Value(m_impl->gravity).toString());
        return;
    }
    m_impl->gravity = g;
    m_impl->world->setGravity(toBt(g));
    for (BodyRec* b : m_impl->bodies)
    {
        m_impl->applyGravity(*b);
        b->rb->activate(true);
    }
}

bool PhysicsWorld::takesPart(const Collider& c) const
{
    return c.m_rec && c.m_rec->wanted && c.m_rec->place != Place::None;
}

Physics::ContactEvents PhysicsWorld::contactEvents() const
{
    return {m_impl->contactBegins, m_impl->contactEnds};
}

Physics::TriggerEvents PhysicsWorld::triggerEvents() const
{
    return {m_impl->triggerBegins, m_impl->triggerEnds};
}

PhysicsWorld::Stats PhysicsWorld::stats() const
{
    Stats s;
    s.bodies = m_impl->bodies.size();
    for (const Impl::Active& a : m_impl->active)
        if (a.rec->place != Place::None)
            ++s.colliders;
    s.bulletObjects = static_cast<std::size_t>(m_impl->world->getNumCollisionObjects());
    s.touchingPairs = m_impl->tracker.pairCount();
    s.records = m_impl->bySeq.size() + m_impl->deadColliders.size() + m_impl->bodyRecords;
    s.lastStep = m_impl->lastStep;
    return s;
}
} // namespace zorvel
