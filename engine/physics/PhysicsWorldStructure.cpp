// Records of colliders and bodies, and their coming into and going out of the simulation: changes
// are queued as components report them and applied together before each step and query.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <vector>

namespace zorvel
{
// Makes the record at first need and hands back the same one afterwards. Sequence numbers come
// from a counter shared with bodies, so a collider and a body never get the same one.
ColliderRec* PhysicsWorld::Impl::recordOf(Collider& c)
{
    if (!c.m_rec)
    {
        auto* r = new ColliderRec();
        r->comp = &c;
        r->ref = &c;
        r->seq = nextSeq++;
        c.m_rec = r;
        bySeq[r->seq] = r;
    }
    return c.m_rec;
}

BodyRec* PhysicsWorld::Impl::recordOf(Rigidbody& b)
{
    if (!b.m_rec)
    {
        auto* r = new BodyRec();
        r->comp = &b;
        r->ref = &b;
        r->seq = nextSeq++;
        b.m_rec = r;
        ++bodyRecords;
    }
    return b.m_rec;
}

// The pending flag keeps a record in the queue once, however often its component reports a change.
// The flush looks at the state wanted by then, so an enable followed by a disable cancels out.
void PhysicsWorld::Impl::queue(ColliderRec& r)
{
    if (!r.pending)
    {
        r.pending = true;
        pending.push_back(&r);
    }
}

void PhysicsWorld::Impl::queue(BodyRec& b)
{
    if (!b.pending)
    {
        b.pending = true;
        pendingBodies.push_back(&b);
    }
}

void PhysicsWorld::Impl::addActive(ColliderRec& r)
{
    if (r.activeIndex >= 0)
        return;
    r.activeIndex = static_cast<int>(active.size());
    active.push_back({&r, r.comp, r.comp->gameObject()});
}

// Fills the gap with the last entry, so removal is quick but the order of the list is not kept:
// removing index 1 of 4 moves entry 3 to 1. When r is itself the last entry, the final -1
// overwrites the index just stored.
void PhysicsWorld::Impl::removeActive(ColliderRec& r)
{
    if (r.activeIndex < 0)
        return;
    const Active last = active.back();
    active[static_cast<std::size_t>(r.activeIndex)] = last;
    last.rec->activeIndex = r.activeIndex;
    active.pop_back();
    r.activeIndex = -1;
}

// Bodies are handled before colliders, because rebuild attaches a collider only to a body that
// already has its Bullet object.
void PhysicsWorld::Impl::flushStructure()
{
    if (!delivering)
        renewWorldIfEmpty(); // before anything new goes in
    // The spare lists hold a flush's work; a flush from inside one (a query) gets its own.
    const bool outer = !flushing;
    flushing = true;
    if (!pendingBodies.empty())
    {
        std::vector<BodyRec*> local;
        std::vector<BodyRec*>& list = outer ? pendingBodiesSpare : local;
        // After the swap, records queued while the loop runs land in the emptied member list and
        // do not disturb the iteration. Clearing pending first is what lets a record be queued
        // again.
        list.swap(pendingBodies);
        for (BodyRec* b : list)
        {
            b->pending = false;
            if (b->dead)
                continue;
            if (b->wanted && !b->rb)
                addBody(*b);
            else if (!b->wanted && b->rb)
                removeBody(*b);
        }
        list.clear();
    }
    if (!pending.empty())
    {
        std::vector<ColliderRec*> local;
        std::vector<ColliderRec*>& list = outer ? pendingSpare : local;
        list.swap(pending);
        for (ColliderRec* r : list)
        {
            r->pending = false;
            // A record can die while it waits in the queue. It is skipped here and freed at the
            // end of the flush, when the queue no longer points to it.
            if (r->dead)
                continue;
            if (r->wanted && r->activeIndex < 0)
            {
                addActive(*r);
                rebuild(*r);
            }
            else if (!r->wanted && r->activeIndex >= 0)
            {
                unplace(*r);
                removeActive(*r);
            }
        }
        list.clear();
    }
    if (outer)
        flushing = false;
    if (!delivering)
        releaseDead();
}

void PhysicsWorld::Impl::releaseDead()
{
    ZV_ASSERT(!delivering); // deliveries and the handlers' queries may still lead to these records
    for (ColliderRec* r : deadColliders)
        delete r;
    deadColliders.clear();
    for (BodyRec* b : deadBodies)
    {
        delete b;
        --bodyRecords;
    }
    deadBodies.clear();
}

// Searches from the object itself upwards and returns the nearest body that is in the simulation.
// A Rigidbody without a Bullet object is passed over, so its colliders can go to a body higher up.
// The type must match exactly, which is what makes the cast below valid.
BodyRec* PhysicsWorld::Impl::resolveBody(const GameObject* o) const
{
    const TypeInfo* rigidbodyType = &typeOf<Rigidbody>();
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (&c->type() == rigidbodyType && !c->isDestroyed())
            {
                BodyRec* b = static_cast<Rigidbody*>(c.get())->m_rec;
                if (b && b->rb && !b->dead)
                    return b;
            }
    return nullptr;
}
} // namespace zorvel
