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

constexpr int kTriggerBit = 1;
constexpr int kDynamicBit = 2;

/// The seq of the body the object belongs to, 0 for none (seqs start at 1).
std::uint64_t pairBody(const btCollisionObject& o)
{
    return static_cast<std::uint32_t>(o.getUserIndex()) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(o.getUserIndex3())) << 32;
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

void physics_detail::setPairData(btCollisionObject& o, const BodyRec* body, bool trigger, bool dynamic)
{
    const std::uint64_t id = body ? body->seq : 0;
    o.setUserIndex(static_cast<int>(static_cast<std::uint32_t>(id)));
    o.setUserIndex3(static_cast<int>(static_cast<std::uint32_t>(id >> 32)));
    o.setUserIndex2((trigger ? kTriggerBit : 0) | (dynamic ? kDynamicBit : 0));
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const
{
    const auto& a = *static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(p1->m_clientObject);
    const std::uint64_t bodyA = pairBody(a);
    const std::uint64_t bodyB = pairBody(b);
    if (bodyA && bodyA == bodyB)
        return false;
    const int bits = a.getUserIndex2() | b.getUserIndex2();
    if (bits & kTriggerBit)
        return bodyA || bodyB;
    return (bits & kDynamicBit) != 0;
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
    ZV_ASSERT(!delivering); // handlers are still reading this step's deliveries
    deliveries.clear();
    deliveryContacts.clear();
    contactBegins.clear();
    contactEnds.clear();
    triggerBegins.clear();
    triggerEnds.clear();
    departuresAtBuild = departures;
    for (const ContactTracker::Event& e : events)
    {
        ColliderRec* a = nullptr;
        ColliderRec* b = nullptr;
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
        }
        if (!a->comp || !b->comp)
            continue;
        // Nothing has run since the structure was brought up to date before the step: both take part.
        ZV_ASSERT(stillTakesPart(a->comp) && stillTakesPart(b->comp));
        // Filled in place: a copy of a delivery built on the stack costs more than the rest of it.
        Delivery& d = deliveries.emplace_back();
        d.phase = e.phase;
        d.trigger = e.trigger;
        d.a = d.colliderA = a->comp;
        d.b = d.colliderB = b->comp;
        if (a->body)
        {
            d.bodyA = d.rigidbodyA = a->body->comp;
            d.velocityA = a->body->preVelocity;
        }
        if (b->body)
        {
            d.bodyB = d.rigidbodyB = b->body->comp;
            d.velocityB = b->body->preVelocity;
        }
        d.contactsBegin = static_cast<std::uint32_t>(deliveryContacts.size());
        if (e.phase != ContactTracker::Phase::Exit && !e.trigger)
            for (std::uint32_t t = e.first; t < e.first + e.count; ++t)
            {
                const TouchData& td = touchData[touches[t].user];
                deliveryContacts.insert(deliveryContacts.end(), contacts.begin() + td.contactsBegin,
                                        contacts.begin() + td.contactsBegin + td.contactsCount);
            }
        d.contactsCount = static_cast<std::uint32_t>(deliveryContacts.size()) - d.contactsBegin;
        if (d.phase == ContactTracker::Phase::Stay)
            continue;
        const Physics::TouchPair pair{d.a, d.b};
        if (d.trigger)
            (d.phase == ContactTracker::Phase::Enter ? triggerBegins : triggerEnds).push_back(pair);
        else if (d.phase == ContactTracker::Phase::Exit)
            contactEnds.push_back(pair);
        else
        {
            ZV_ASSERT(d.contactsCount > 0); // a solid pair touches through at least one point
            contactBegins.push_back({d.a, d.b, deliveryContacts[d.contactsBegin]});
        }
    }
}
} // namespace zorvel
