// Rays and overlap tests: the broadphase finds candidates, our own shape tests (Bullet's for
// meshes) decide, in the colliders' creation order.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace zorvel
{
namespace
{
/// Rays longer than this are cut here; nothing in a level is farther.
constexpr float kMaxRayDistance = 1.0e5f; ///< m

// Gathers candidates for box tests. It does no testing of its own, so the shape tests run after
// the tree walk has ended. `out` must be set first, since `process` writes through it unchecked.
struct ObjectCollector : btBroadphaseAabbCallback
{
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override
    {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct RayCollector : btBroadphaseRayCallback
{
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override
    {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Turns a contact test into yes or no: one reported point is enough to set `hit`, and the point's
// details are ignored.
struct AnyContact : btCollisionWorld::ContactResultCallback
{
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        hit = true;
        return 0;
    }
};

// Passes `f` the colliders behind one Bullet object, with their world poses. A standalone object
// carries its own record, while a body's object stands for all its solids. Triggers riding on a
// body are not visited through it, as they have objects of their own.
template <class F> void forEachCollider(const btCollisionObject* o, F f)
{
    const ObjectTag* tag = tagOf(o);
    if (!tag)
        return;
    if (tag->kind == ObjectTag::Kind::Collider)
    {
        auto* r = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(tag));
        f(*r, o->getWorldTransform());
        return;
    }
    const auto* b = static_cast<const BodyRec*>(tag);
    // `local` is in the body's frame, so the body's pose goes on the left: an unrotated body at x
    // = 10 with a solid at local x = 2 gives 12.
    for (ColliderRec* r : b->solids)
        f(*r, b->rb->getWorldTransform() * r->local);
}

// The null check on `comp` must come first, because the layer is read through it and a record can
// outlast its component.
bool passes(const ColliderRec& r, LayerMask mask, bool includeTriggers)
{
    return r.comp && (includeTriggers || !r.trigger) && mask.contains(r.comp->gameObject()->layer());
}
} // namespace

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           bool includeTriggers)
{
    // Reset before the early returns, so a miss or bad input leaves no values from an earlier ray.
    hit = RaycastHit{};
    // An infinite distance gets through here and is cut to the limit below; zero, negative and NaN
    // distances are refused.
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return false;
    const float length = glm::length(direction);
    // Written as a negated comparison so that NaN fails too. Huge components can overflow the
    // length to infinity, which the second test refuses.
    if (!(length > 1e-12f) || !std::isfinite(length))
        return false;
    const glm::vec3 dir = direction / length;
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    Impl& m = *m_impl;
    // Must run before candidates are gathered, so that the broadphase no longer holds colliders
    // that were switched off.
    m.flushStructure();

    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);
    m.candidates.clear();
    RayCollector collector;
    collector.out = &m.candidates;
    const btVector3 rayDir = toBt(dir);
    // The box test multiplies by these inverses, so a zero component gets a huge value instead of
    // a division by zero. Direction (0, 0, -1) gives (large, large, -1) and signs 0, 0, 1.
    for (int i = 0; i < 3; ++i)
        collector.m_rayDirectionInverse[i] = rayDir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / rayDir[i];
    collector.m_signs[0] = collector.m_rayDirectionInverse[0] < 0.0f;
    collector.m_signs[1] = collector.m_rayDirectionInverse[1] < 0.0f;
    collector.m_signs[2] = collector.m_rayDirectionInverse[2] < 0.0f;
    // `rayDir` has unit length, so this is the ray's length in metres.
    collector.m_lambda_max = rayDir.dot(to - from);
    m.broadphase->rayTest(from, to, collector);

    // Shrinks with each accepted hit, and `rayShape` gets it as its limit.
    float best = maxDistance;
    ColliderRec* bestRec = nullptr;
    glm::vec3 bestNormal(0.0f);
    for (const btCollisionObject* o : m.candidates)
        forEachCollider(o,
                        [&](ColliderRec& r, const btTransform& pose)
                        {
                            if (!passes(r, mask, includeTriggers))
                                return;
                            RayEntry entry;
                            bool met = false;
                            if (r.scaled.kind == ShapeKind::Mesh)
                            {
                                btCollisionWorld::ClosestRayResultCallback closest(from, to);
                                // Triangles struck from behind do not count, so a ray starting
                                // inside a closed mesh passes out through it.
                                closest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
                                btTransform fromT = btTransform::getIdentity();
                                btTransform toT = btTransform::getIdentity();
                                fromT.setOrigin(from);
                                toT.setOrigin(to);
                                btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), r.shape,
                                                                pose, closest);
                                if (closest.hasHit())
                                {
                                    met = true;
                                    // Bullet reports a fraction of the whole segment: 0.25 of a 40
                                    // m ray is 10 m. The mesh test always uses the full segment,
                                    // not `best`, so its hit may still lose below.
                                    entry.distance = closest.m_closestHitFraction * maxDistance;
                                    entry.normal = glm::normalize(toGlm(closest.m_hitNormalWorld));
                                }
                            }
                            else
                            {
                                met = rayShape(origin, dir, best, r.scaled, toGlm(pose.getOrigin()),
                                               toGlm(pose.getRotation()), entry);
                            }
                            if (!met || entry.distance > best)
                                return;
                            // At equal distance the older collider wins, whatever order the
                            // broadphase gave. With seqs 4 and 9 both at 2.5 m, 4 replaces 9 if it
                            // comes later and is kept if it came first.
                            if (entry.distance == best && bestRec && bestRec->seq < r.seq)
                                return;
                            best = entry.distance;
                            bestRec = &r;
                            bestNormal = entry.normal;
                        });
    if (!bestRec)
        return false;
    hit.collider = bestRec->comp;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers)
{
    std::vector<Collider*> out;
    overlapSphere(center, radius, mask, includeTriggers, out);
    return out;
}

// Refills the caller's vector, so its storage can be reused between calls. Bad input leaves it
// empty; a zero radius is allowed and tests a single point.
void PhysicsWorld::overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers,
                                 std::vector<Collider*>& out)
{
    out.clear();
    if (!isFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius))
        return;
    Impl& m = *m_impl;
    m.flushStructure();
    m.candidates.clear();
    ObjectCollector collector;
    collector.out = &m.candidates;
    const btVector3 c = toBt(center);
    const btVector3 r(radius, radius, radius);
    // The box around the sphere also catches things near its corners: for radius 1, a point at
    // (0.9, 0.9, 0.9) is inside the box but about 1.56 from the centre. The shape tests below drop
    // those.
    m.broadphase->aabbTest(c - r, c + r, collector);

    std::vector<ColliderRec*>& found = m.overlapFound;
    found.clear();
    // Declared before `probe`, which points to it, so that it is destroyed after it.
    std::unique_ptr<btSphereShape> ball;
    std::unique_ptr<btCollisionObject> probe;
    for (const btCollisionObject* o : m.candidates)
        forEachCollider(o,
                        [&](ColliderRec& rec, const btTransform& pose)
                        {
                            if (!passes(rec, mask, includeTriggers))
                                return;
                            bool overlaps = false;
                            if (rec.scaled.kind == ShapeKind::Mesh)
                            {
                                // Built at the first mesh candidate and reused for later ones, so
                                // a query that meets no mesh pays no allocation for it.
                                if (!probe)
                                {
                                    // The lower bound keeps a zero radius from making a sphere of
                                    // no size.
                                    ball = std::make_unique<btSphereShape>(std::max(radius, 1e-6f));
                                    probe = std::make_unique<btCollisionObject>();
                                    probe->setCollisionShape(ball.get());
                                    btTransform t = btTransform::getIdentity();
                                    t.setOrigin(c);
                                    probe->setWorldTransform(t);
                                }
                                AnyContact any;
                                any.m_closestDistanceThreshold = 1e-4f; // touching counts, as for the other shapes
                                m.world->contactPairTest(probe.get(), const_cast<btCollisionObject*>(o), any);
                                overlaps = any.hit;
                            }
                            else
                            {
                                overlaps = sphereOverlapsShape(center, radius, rec.scaled, toGlm(pose.getOrigin()),
                                                               toGlm(pose.getRotation()));
                            }
                            if (overlaps)
                                found.push_back(&rec);
                        });
    // Sorting by creation order makes the result independent of the broadphase, and puts repeats
    // side by side, which `std::unique` needs to remove them.
    std::sort(found.begin(), found.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->seq < b->seq; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ColliderRec* rec : found)
        out.push_back(rec->comp);
}
} // namespace zorvel
