// Which pairs Bullet checks, and after the step which pairs touch: enter, stay and exit from the
// contact tracker, with the contact points and handles each delivery needs.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace zorvel
{
namespace
{
/// Contact points farther apart than this do not count as touching (Bullet keeps points a little
/// beyond contact to keep resting contacts stable).
constexpr float kTouchDistance = 0.01f; ///< m

/// Who a collision object belongs to, for deciding which pairs are worth a contact check.
struct Side
{
    const BodyRec* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

Side sideOf(const btCollisionObject* o)
{
    Side s;
    const ObjectTag* tag = tagOf(o);
    if (!tag)
        return s;
    if (tag->kind == ObjectTag::Kind::Body)
    {
        const auto* b = static_cast<const BodyRec*>(tag);
        s.body = b;
        s.dynamic = !b->kinematic;
        return s;
    }
    const auto* r = static_cast<const ColliderRec*>(tag);
    s.body = r->body;
    s.trigger = r->trigger;
    return s;
}

ColliderRec* recAt(const ObjectTag* tag, int index)
{
    if (tag->kind == ObjectTag::Kind::Collider)
        return const_cast<ColliderRec*>(static_cast<const ColliderRec*>(tag));
    const auto* b = static_cast<const BodyRec*>(tag);
    if (b->solids.empty())
        return nullptr;
    if (!b->compound)
        return b->solids[0];
    return index >= 0 && index < static_cast<int>(b->solids.size()) ? b->solids[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}
} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    const Side a = sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.body && a.body == b.body)
        return false;
    if (a.trigger || b.trigger)
        return a.body || b.body;
    return a.dynamic || b.dynamic;
}

void PhysicsWorld::Impl::collectTouches()
{
    touches.clear();
    touchData.clear();
    contacts.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        const ObjectTag* t0 = tagOf(m->getBody0());
        const ObjectTag* t1 = tagOf(m->getBody1());
        if (!t0 || !t1)
            continue;
        int current = -1;
        for (int k = 0; k < points; ++k)
        {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > kTouchDistance)
                continue;
            ColliderRec* a = recAt(t0, p.m_index0);
            ColliderRec* b = recAt(t1, p.m_index1);
            if (!a || !b || a == b)
                continue;
            const bool flip = a->seq > b->seq;
            if (flip)
                std::swap(a, b);
            const bool trigger = a->trigger || b->trigger;
            if (current < 0 || touchData[static_cast<std::size_t>(current)].a != a ||
                touchData[static_cast<std::size_t>(current)].b != b)
            {
                current = static_cast<int>(touchData.size());
                touchData.push_back({a, b, static_cast<std::uint32_t>(contacts.size()), 0});
                touches.push_back({a->seq, b->seq, trigger, static_cast<std::uint32_t>(current)});
            }
            if (trigger)
                continue; // trigger events carry no contact points
            ContactPoint cp;
            cp.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0; ours points towards the lower side.
            cp.normal = toGlm(p.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            contacts.push_back(cp);
            ++touchData[static_cast<std::size_t>(current)].contactsCount;
        }
    }
}

void PhysicsWorld::Impl::buildDeliveries()
{
    deliveries.clear();
    deliveryContacts.clear();
    for (const ContactTracker::Event& e : events)
    {
        ColliderRec* a = nullptr;
        ColliderRec* b = nullptr;
        Delivery d;
        d.phase = e.phase;
        d.trigger = e.trigger;
        if (e.phase == ContactTracker::Phase::Exit)
        {
            auto ia = bySeq.find(e.a);
            auto ib = bySeq.find(e.b);
            if (ia == bySeq.end() || ib == bySeq.end())
                continue;
            a = ia->second;
            b = ib->second;
        }
        else
        {
            const TouchData& first = touchData[touches[e.first].user];
            a = first.a;
            b = first.b;
            d.contactsBegin = static_cast<std::uint32_t>(deliveryContacts.size());
            if (!e.trigger)
                for (std::uint32_t t = e.first; t < e.first + e.count; ++t)
                {
                    const TouchData& td = touchData[touches[t].user];
                    deliveryContacts.insert(deliveryContacts.end(), contacts.begin() + td.contactsBegin,
                                            contacts.begin() + td.contactsBegin + td.contactsCount);
                }
            d.contactsCount = static_cast<std::uint32_t>(deliveryContacts.size()) - d.contactsBegin;
        }
        if (!a->comp || !b->comp)
            continue;
        d.a = a->comp;
        d.b = b->comp;
        if (a->body)
        {
            d.bodyA = a->body->comp;
            d.velocityA = a->body->preVelocity;
        }
        if (b->body)
        {
            d.bodyB = b->body->comp;
            d.velocityB = b->body->preVelocity;
        }
        deliveries.push_back(d);
    }
}
} // namespace zorvel
