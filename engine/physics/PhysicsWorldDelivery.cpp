// The step's events to the components of both colliders' objects. Handlers may destroy anything,
// so everything is held by handle and checked again before each call, unless nothing has stopped
// taking part since the step ended: then the pointers taken at its end are still good.
#include "engine/physics/PhysicsWorldImpl.h"

namespace zorvel
{
namespace
{
/// Calls `call` on every component of the collider's object, then of its body's object when
/// that is another one. Once `unchanged` turns false the objects are looked up by handle before
/// each call, so a handler may destroy anything.
template <class Unchanged, class F> void sendTo(Collider* self, Rigidbody* body, Unchanged unchanged, F call)
{
    GameObject* own = self->gameObject();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    for (GameObject* target : {own, bodyObject == own ? nullptr : bodyObject})
    {
        if (!target)
            continue;
        const Ref<GameObject> keep(target);
        for (std::size_t i = 0;; ++i)
        {
            GameObject* live = unchanged() ? target : keep.get();
            if (!live || i >= live->components().size())
                break;
            Component* c = live->components()[i].get();
            if (!c->isDestroyed())
                call(*c);
        }
    }
}
} // namespace

bool PhysicsWorld::Impl::stillTakesPart(const Collider* c)
{
    return c && c->m_rec && c->m_rec->wanted && !c->m_rec->dead;
}

void PhysicsWorld::Impl::deliverSide(const Delivery& d, bool sideA)
{
    // Nothing stopped taking part since the step ended: the pointers named live components then and
    // still do, and both colliders still take part.
    const auto unchanged = [this] { return unchangedSinceBuild(); };
    Collider* self;
    Collider* other;
    Rigidbody* body;
    Rigidbody* otherBody;
    if (unchanged())
    {
        self = sideA ? d.colliderA : d.colliderB;
        other = sideA ? d.colliderB : d.colliderA;
        body = sideA ? d.rigidbodyA : d.rigidbodyB;
        otherBody = sideA ? d.rigidbodyB : d.rigidbodyA;
    }
    else
    {
        self = (sideA ? d.a : d.b).get();
        other = (sideA ? d.b : d.a).get();
        if (!stillTakesPart(self) || !stillTakesPart(other))
            return;
        body = (sideA ? d.bodyA : d.bodyB).get();
        otherBody = (sideA ? d.bodyB : d.bodyA).get();
    }
    if (d.trigger)
    {
        const Ref<Collider> otherRef(other);
        sendTo(self, body, unchanged,
               [&](Component& c)
               {
                   Collider* o = unchanged() ? other : otherRef.get();
                   if (!o)
                       return;
                   switch (d.phase)
                   {
                   case ContactTracker::Phase::Enter:
                       c.onTriggerEnter(*o);
                       break;
                   case ContactTracker::Phase::Stay:
                       c.onTriggerStay(*o);
                       break;
                   case ContactTracker::Phase::Exit:
                       c.onTriggerExit(*o);
                       break;
                   }
               });
        return;
    }
    Collision& col = scratch;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.rigidbody = otherBody;
    col.relativeVelocity = sideA ? d.velocityB - d.velocityA : d.velocityA - d.velocityB;
    col.contacts.assign(deliveryContacts.begin() + d.contactsBegin,
                        deliveryContacts.begin() + d.contactsBegin + d.contactsCount);
    if (!sideA)
        for (ContactPoint& p : col.contacts)
            p.normal = -p.normal;
    sendTo(self, body, unchanged,
           [&](Component& c)
           {
               switch (d.phase)
               {
               case ContactTracker::Phase::Enter:
                   c.onCollisionEnter(col);
                   break;
               case ContactTracker::Phase::Stay:
                   c.onCollisionStay(col);
                   break;
               case ContactTracker::Phase::Exit:
                   c.onCollisionExit(col);
                   break;
               }
           });
}

void PhysicsWorld::Impl::deliverEvents()
{
    ZV_ASSERT(!delivering); // one delivery at a time: the scratch Collision is shared
    delivering = true;
    for (const Delivery& d : deliveries)
    {
        deliverSide(d, true);
        deliverSide(d, false);
    }
    delivering = false;
}
} // namespace zorvel
