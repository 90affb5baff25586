// The only file that sees Bullet. Game code and the rest of the engine see our components and
// Physics; every Bullet object carries a user pointer back to our record of it.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <unordered_map>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

static_assert(sizeof(btScalar) == sizeof(float), "mesh data is handed to Bullet as floats");

namespace zorvel
{
namespace physics_detail
{
struct BodyRec;

/// What a Bullet collision object's user pointer leads to. Records come and go with every shot
/// and spark, so their memory comes from the pool.
struct ObjectTag : Pooled
{
    enum class Kind : std::uint8_t
    {
        Body,
        Collider
    };
    explicit ObjectTag(Kind k) : kind(k) {}
    Kind kind;
};

enum class Place : std::uint8_t
{
    None,      ///< not in the simulation
    Child,     ///< a solid shape of a body's compound
    Standalone ///< its own collision object: static geometry, or a trigger (riding on a body or not)
};

struct ColliderRec : ObjectTag
{
    ColliderRec() : ObjectTag(Kind::Collider) {}
    // What the per-step check of every collider reads comes first, so that it is one cache line.
    Collider* comp = nullptr;      ///< null once the component is gone
    BodyRec* body = nullptr;       ///< the body it rides on (Child, or a trigger riding on it)
    std::uint64_t version = 0;     ///< object's transform version at the last pose update
    std::uint32_t attachEpoch = 0; ///< Impl::attachEpoch when the attachment was last checked
    bool trigger = false;
    bool fresh = false;  ///< placed since the last step: gets one step of contact checks
    bool asleep = false; ///< Standalone: its object is set ISLAND_SLEEPING
    bool rebuildNeeded = false;
    ShapeDesc desc; ///< the fields the shape was built from

    Ref<Collider> ref;     ///< tells whether the component still lives without touching it
    std::uint64_t seq = 0; ///< creation order: the stable order of queries and events
    bool wanted = false;   ///< enabled and active
    bool pending = false;  ///< queued for the next structural flush
    bool dead = false;
    int activeIndex = -1; ///< position in Impl::active, -1 when not taking part
    Place place = Place::None;
    int childIndex = -1;                 ///< place in the body's compound
    btCollisionObject* object = nullptr; ///< Standalone only
    btCollisionShape* shape = nullptr;
    bool ownsShape = false;         ///< false for a shared mesh shape
    const Mesh* meshUsed = nullptr; ///< the shared mesh shape this record holds a use of
    glm::vec3 scale{1.0f};          ///< the object's scale the shape was built at
    ScaledShape scaled;
    std::string problem;        ///< the last bad-size message logged, so it is said once
    std::uint64_t relStamp = 0; ///< version minus the body object's version then: equal means no move relative to it
    std::uint64_t bodyPoseStamp = 0;                ///< the body's poseStamp this trigger last followed
    btTransform local = btTransform::getIdentity(); ///< pose in the body's frame
};

struct BodyRec : ObjectTag
{
    BodyRec() : ObjectTag(Kind::Body) {}
    Rigidbody* comp = nullptr;
    Ref<Rigidbody> ref;
    std::uint64_t seq = 0;
    bool wanted = false;
    bool pending = false;
    bool dead = false;
    int activeIndex = -1;
    btRigidBody* rb = nullptr;
    btCompoundShape* compound = nullptr; ///< owned; null while the body has one plain shape or none
    std::vector<ColliderRec*, PoolAllocator<ColliderRec*>> solids; ///< compound children, in child index order
    std::vector<ColliderRec*, PoolAllocator<ColliderRec*>> riders; ///< triggers that move with it
    // settings as applied to Bullet
    bool kinematic = false;
    bool gravity = true;
    bool freezeRotation = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    std::uint64_t version = 0;   ///< object's transform version as last read or written
    std::uint64_t poseStamp = 1; ///< bumped whenever Bullet's pose of the body changes
    glm::vec3 scale{1.0f};
    glm::vec3 preVelocity{0.0f}; ///< m/s before the step, for the relative velocity of contacts
    bool wasActive = false;
    bool loggedMass = false;
    bool loggedDrag = false;
    bool loggedPose = false;
};
} // namespace physics_detail

using namespace physics_detail;

namespace
{
/// Contact points farther apart than this do not count as touching (Bullet keeps points a little
/// beyond contact to keep resting contacts stable).
constexpr float kTouchDistance = 0.01f; ///< m
/// Rays longer than this are cut here; nothing in a level is farther.
constexpr float kMaxRayDistance = 1.0e5f; ///< m
constexpr float kMinMass = 1.0e-4f;       ///< kg
constexpr float kStep = 0.02f;            ///< s, the step that drag is converted for

btVector3 toBt(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}
btQuaternion toBt(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 toGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
glm::quat toGlm(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

void warn(const std::string& message)
{
    log("physics: " + message);
}

std::string describe(const Component& c)
{
    return c.type().name + " on " + (c.gameObject() ? c.gameObject()->path() : std::string("?"));
}

bool isIdentity(const btTransform& t)
{
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.w()) - 1.0f) < 1e-6f;
}

/// Bullet damps by (1 - d)^dt; scene data gives drag as 1/(1 + drag x dt) a step.
float bulletDamping(float drag)
{
    if (drag <= 0.0f)
        return 0.0f;
    const float perSecond = std::pow(1.0f + drag * kStep, -1.0f / kStep);
    return std::clamp(1.0f - perSecond, 0.0f, 1.0f);
}

const ObjectTag* tagOf(const btCollisionObject* o)
{
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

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

/// Pairs the game can hear about: solids meet when one side is a dynamic body; a trigger meets
/// anything when either side rides on a body (kinematic counts); nothing meets its own body.
struct PairFilter : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const Side a = sideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Side b = sideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body && a.body == b.body)
            return false;
        if (a.trigger || b.trigger)
            return a.body || b.body;
        return a.dynamic || b.dynamic;
    }
};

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

/// A mesh's triangles as Bullet reads them, shared by every collider using that mesh.
struct MeshShape
{
    std::shared_ptr<const Mesh> keep; ///< holds the vertex and index arrays Bullet points into
    std::unique_ptr<btTriangleIndexVertexArray> data;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    int users = 0;
};

/// One event waiting for delivery, with handles so that a handler may destroy anything.
struct Delivery
{
    ContactTracker::Phase phase = ContactTracker::Phase::Enter;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
    std::uint32_t contactsBegin = 0;
    std::uint32_t contactsCount = 0;
};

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
    switch (built.kind)
    {
    case ShapeKind::None:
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

struct TouchData
{
    ColliderRec* a;
    ColliderRec* b;
    std::uint32_t contactsBegin;
    std::uint32_t contactsCount;
};
} // namespace

struct PhysicsWorld::Impl
{
    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    bool worldUsed = false; ///< something was added since the world was made
    PairFilter filter;
    btEmptyShape emptyShape;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    /// A collider taking part, with the pointers its per-step check needs, so that their loads
    /// do not wait on each other.
    struct Active
    {
        ColliderRec* rec;
        Collider* comp;
        const GameObject* object;
    };
    std::vector<Active> active;        ///< colliders taking part, in no particular order
    std::vector<BodyRec*> bodies;      ///< bodies in the simulation
    std::vector<ColliderRec*> pending; ///< colliders whose participation changed
    std::vector<BodyRec*> pendingBodies;
    std::vector<ColliderRec*> pendingSpare; ///< swapped with pending at each flush, so neither loses its storage
    std::vector<BodyRec*> pendingBodiesSpare;
    bool flushing = false;                   ///< flushStructure is working through the spare lists
    std::vector<ColliderRec*> deadColliders; ///< released at the next flush, once nothing points at them
    std::vector<BodyRec*> deadBodies;
    std::unordered_map<std::uint64_t, ColliderRec*, std::hash<std::uint64_t>, std::equal_to<>,
                       PoolAllocator<std::pair<const std::uint64_t, ColliderRec*>>>
        bySeq;
    std::unordered_map<const Mesh*, MeshShape> meshes;
    std::uint64_t nextSeq = 1;
    std::uint32_t attachEpoch = 1; ///< bumped when bodies come or go, so colliders look for theirs again
    std::size_t bodyRecords = 0;

    ContactTracker tracker;
    std::vector<ContactTracker::Touch> touches;
    std::vector<TouchData> touchData;
    std::vector<ContactPoint> contacts;
    std::vector<ContactTracker::Event> events;
    std::vector<Delivery> deliveries;
    std::vector<ContactPoint> deliveryContacts;
    Collision scratch; ///< reused so that stays cost no allocation (handlers cannot start another delivery)
    bool delivering = false;
    PhysicsWorld::StepTimes lastStep;

    std::vector<btCollisionObject*> candidates;

    Impl()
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
    }

    void makeWorld()
    {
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

    /// Bullet numbers its objects and orders its pairs by those numbers, which outlive the objects;
    /// a fresh world once everything has gone lets a reloaded scene play exactly as the first time.
    void renewWorldIfEmpty()
    {
        if (worldUsed && world->getNumCollisionObjects() == 0)
            makeWorld();
    }

    // ------------------------------------------------------------------ structure

    ColliderRec* recordOf(Collider& c)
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

    BodyRec* recordOf(Rigidbody& b)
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

    void queue(ColliderRec& r)
    {
        if (!r.pending)
        {
            r.pending = true;
            pending.push_back(&r);
        }
    }

    void queue(BodyRec& b)
    {
        if (!b.pending)
        {
            b.pending = true;
            pendingBodies.push_back(&b);
        }
    }

    void addActive(ColliderRec& r)
    {
        if (r.activeIndex >= 0)
            return;
        r.activeIndex = static_cast<int>(active.size());
        active.push_back({&r, r.comp, r.comp->gameObject()});
    }

    void removeActive(ColliderRec& r)
    {
        if (r.activeIndex < 0)
            return;
        const Active last = active.back();
        active[static_cast<std::size_t>(r.activeIndex)] = last;
        last.rec->activeIndex = r.activeIndex;
        active.pop_back();
        r.activeIndex = -1;
    }

    /// Applies every participation change asked for since the last flush. Runs before each step and
    /// each query, so a collider switched off is gone from both at once.
    void flushStructure()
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

    void releaseDead()
    {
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

    /// The nearest body in the simulation on the object or above it.
    BodyRec* resolveBody(const GameObject* o) const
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

    static bool colliderPose(const Collider& c, glm::vec3 center, btTransform& out)
    {
        const GameObject* o = c.gameObject();
        const glm::vec3 p = o->transformPoint(isFinite(center) ? center : glm::vec3(0.0f));
        const glm::quat q = o->rotation();
        if (!isFinite(p) || !isFinite(q))
            return false;
        out = btTransform(toBt(q), toBt(p));
        return true;
    }

    static btTransform objectPose(const GameObject* o) { return btTransform(toBt(o->rotation()), toBt(o->position())); }

    btCollisionShape* makeShape(ColliderRec& r)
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
            box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
            return box;
        }
        case ShapeKind::Sphere:
            return new btSphereShape(s.radius);
        case ShapeKind::Capsule:
            if (s.halfSegment <= 0.0f)
                return new btSphereShape(s.radius);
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
            r.meshUsed = s.mesh;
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

    btBvhTriangleMeshShape* meshShape(const MeshCollider& c)
    {
        const Mesh* mesh = c.mesh.get();
        if (!mesh)
            return nullptr;
        MeshShape& entry = meshes[mesh];
        if (!entry.shape)
        {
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

    void releaseShape(ColliderRec& r)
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

    /// Builds the collider afresh from its fields, its transform and the body it rides on.
    void rebuild(ColliderRec& r)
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
        btTransform pose;
        const bool placeable = colliderPose(c, r.desc.center, pose);
        if (!placeable)
            problem = "its object's transform is not finite";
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
            r.local = objectPose(bodyObject).inverse() * pose;
            r.relStamp = r.version - bodyObject->transformVersion();
            r.body = body;
        }
        if (body && !r.trigger)
        {
            r.place = Place::Child;
            body->solids.push_back(&r);
            rebuildBodyShape(*body);
            return;
        }
        auto* object = new btCollisionObject();
        object->setCollisionShape(r.shape);
        object->setUserPointer(static_cast<ObjectTag*>(&r));
        int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (r.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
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
            r.bodyPoseStamp = body->poseStamp;
        }
    }

    void unplace(ColliderRec& r)
    {
        if (r.place == Place::Child)
        {
            auto& s = r.body->solids;
            s.erase(std::remove(s.begin(), s.end(), &r), s.end());
            rebuildBodyShape(*r.body);
        }
        else if (r.place == Place::Standalone)
        {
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

    /// Wakes the bodies in broadphase pairs with a static object that moved or went: Bullet does not
    /// re-check sleeping bodies against static geometry on its own.
    void wakeTouching(btCollisionObject& o)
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

    /// Gives the body the shape of its solid colliders: none, the one collider's shape when it sits
    /// at the body's origin, or a compound.
    void rebuildBodyShape(BodyRec& b)
    {
        btCollisionShape* shape = &emptyShape;
        btCompoundShape* compound = nullptr;
        if (b.solids.size() == 1 && isIdentity(b.solids[0]->local))
        {
            shape = b.solids[0]->shape;
            b.solids[0]->childIndex = 0;
        }
        else if (!b.solids.empty())
        {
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
        delete b.compound;
        b.compound = compound;
        applyMass(b);
        if (!b.kinematic)
            b.rb->activate(true);
    }

    void addBody(BodyRec& b)
    {
        Rigidbody& r = *b.comp;
        GameObject* o = r.gameObject();
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, btVector3(1, 1, 1));
        b.rb = new btRigidBody(info);
        b.rb->setUserPointer(static_cast<ObjectTag*>(&b));
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rb->setSleepingThresholds(0.2f, 0.2f);
        btTransform pose = objectPose(o);
        if (!isFinite(o->position()) || !isFinite(o->rotation()))
        {
            warn(describe(r) + ": its object's transform is not finite; the body starts at the origin");
            pose.setIdentity();
        }
        b.rb->setWorldTransform(pose);
        b.rb->setInterpolationWorldTransform(pose);
        b.version = o->transformVersion();
        b.scale = o->lossyScale();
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

    void removeBodyFromWorld(BodyRec& b)
    {
        if (!b.rb)
            return;
        world->removeRigidBody(b.rb);
        // Its colliders stop riding on it; they find their new place at the next flush.
        for (auto* list : {&b.solids, &b.riders})
        {
            auto members = std::move(*list);
            list->clear();
            for (ColliderRec* r : members)
            {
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

    void removeBody(BodyRec& b)
    {
        removeBodyFromWorld(b);
        if (b.activeIndex >= 0)
        {
            BodyRec* last = bodies.back();
            bodies[static_cast<std::size_t>(b.activeIndex)] = last;
            last->activeIndex = b.activeIndex;
            bodies.pop_back();
            b.activeIndex = -1;
        }
        ++attachEpoch;
    }

    void applyKinematicFlags(BodyRec& b)
    {
        int flags =
            b.rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (b.kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.rb->setCollisionFlags(flags);
    }

    void applyActivation(BodyRec& b)
    {
        // Bullet only derives a kinematic body's velocity from its moves while it is awake.
        b.rb->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.rb->setDeactivationTime(0.0f);
    }

    void applyMass(BodyRec& b)
    {
        Rigidbody& r = *b.comp;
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
            if (!(m > 0.0f) || !std::isfinite(m))
            {
                if (!b.loggedMass)
                    warn(describe(r) + ": mass " + formatFloat(m) + " is not positive; using " + formatFloat(kMinMass) +
                         " kg");
                b.loggedMass = true;
                m = kMinMass;
            }
            btVector3 inertia(m / 6.0f, m / 6.0f, m / 6.0f); // a unit cube: a body without colliders still turns
            btCollisionShape* shape = b.rb->getCollisionShape();
            if (shape && shape != &emptyShape)
                shape->calculateLocalInertia(m, inertia);
            if (!std::isfinite(inertia.x()) || !std::isfinite(inertia.y()) || !std::isfinite(inertia.z()) ||
                !(inertia.x() > 0.0f) || !(inertia.y() > 0.0f) || !(inertia.z() > 0.0f))
                inertia = btVector3(m / 6.0f, m / 6.0f, m / 6.0f);
            b.rb->setMassProps(m, inertia);
        }
        const float turn = b.freezeRotation ? 0.0f : 1.0f;
        b.rb->setAngularFactor(btVector3(turn, turn, turn));
        b.rb->updateInertiaTensor();
    }

    void applyGravity(BodyRec& b)
    {
        b.gravity = b.comp->useGravity;
        b.rb->setGravity(b.gravity ? toBt(gravity) : btVector3(0, 0, 0));
    }

    /// Reads the body's fields and passes changes on; game code and scripts write them directly.
    void applySettings(BodyRec& b, bool all = false)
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
                        warn(describe(r) + ": drag " + formatFloat(linear) + " and angular drag " +
                             formatFloat(angular) + " must be zero or more; using 0 for a bad one");
                    b.loggedDrag = true;
                    if (!(linear >= 0.0f) || !std::isfinite(linear))
                        linear = 0.0f;
                    if (!(angular >= 0.0f) || !std::isfinite(angular))
                        angular = 0.0f;
                }
                b.rb->setDamping(bulletDamping(linear), bulletDamping(angular));
            }
        }
    }

    // ------------------------------------------------------------------ per-step sync

    /// Bodies' settings and the transforms game code moved. With pushes, also the velocity writes
    /// and pushes gathered since the last step.
    void syncBodies(bool forQuery)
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
            if (!b->kinematic)
            {
                // A teleport: no sweep, velocity kept.
                b->rb->setInterpolationWorldTransform(t);
                b->rb->activate(true);
            }
            b->rb->updateInertiaTensor();
            if (forQuery)
                world->updateSingleAabb(b->rb);
            const glm::vec3 s = o->lossyScale();
            if (!same(s, b->scale))
            {
                b->scale = s;
                for (ColliderRec* c : b->solids)
                    c->rebuildNeeded = true;
                for (ColliderRec* c : b->riders)
                    c->rebuildNeeded = true;
            }
            b->version = v;
            ++b->poseStamp;
        }
    }

    /// Field changes, attachment changes and moves of every collider taking part.
    void syncColliders(bool forQuery)
    {
        for (std::size_t i = 0; i < active.size(); ++i)
        {
            ColliderRec& r = *active[i].rec;
            Collider& c = *active[i].comp;
            const GameObject* o = active[i].object;
            const std::uint64_t v = o->transformVersion();
            // A freshly placed object gets one step of checks against sleeping bodies too.
            bool moved = r.fresh;
            if (!forQuery)
                r.fresh = false;
            const bool fieldsKept = c.isTrigger == r.trigger && sameFields(c, r.desc);
            // The common case, idle static geometry and idle trigger zones: nothing to do.
            if (fieldsKept && !moved && v == r.version && !r.body && r.asleep && !r.rebuildNeeded &&
                r.attachEpoch == attachEpoch)
                continue;
            bool redo = r.rebuildNeeded || !fieldsKept;
            if (!redo && r.attachEpoch != attachEpoch)
            {
                r.attachEpoch = attachEpoch;
                redo = (c.canAttach() ? resolveBody(o) : nullptr) != r.body;
            }
            if (redo)
            {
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
                    const GameObject* bodyObject = b.comp->gameObject();
                    const std::uint64_t bv = bodyObject->transformVersion();
                    if (v - bv != r.relStamp)
                    {
                        // Moved relative to its body (animation, code): a new local pose.
                        if (!same(o->lossyScale(), r.scale) || resolveBody(o) != &b)
                        {
                            rebuild(r);
                            r.fresh = forQuery;
                            continue;
                        }
                        btTransform placed;
                        if (colliderPose(c, r.desc.center, placed))
                        {
                            r.local = objectPose(bodyObject).inverse() * placed;
                            if (r.place == Place::Child)
                            {
                                if (b.compound)
                                {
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
                        r.relStamp = v - bv;
                    }
                    r.version = v;
                }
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

    void applyPushes(BodyRec& b, float dt)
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
                rb.setAngularVelocity(toBt(r.m_angularVelocity) * rb.getAngularFactor());
                wake = true;
            }
            const glm::vec3 dv = r.m_linearAccel * dt + r.m_linearDeltaV;
            if (dv != glm::vec3(0.0f) && isFinite(dv))
            {
                rb.setLinearVelocity(rb.getLinearVelocity() + toBt(dv));
                wake = true;
            }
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
        r.clearPushes();
        r.m_velocityWritten = r.m_angularWritten = r.m_wakeRequested = false;
        b.preVelocity = toGlm(rb.getLinearVelocity());
        b.wasActive = rb.isActive();
    }

    /// Dynamic bodies' poses and velocities back to their objects; kinematic ones report the
    /// velocity Bullet derived from their moves.
    void writeBack()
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
            if (!awake && !b->wasActive)
                continue;
            GameObject* o = r.gameObject();
            const btTransform& t = rb.getWorldTransform();
            const glm::vec3 p = toGlm(t.getOrigin());
            const glm::quat q = toGlm(t.getRotation());
            const glm::vec3 v = toGlm(rb.getLinearVelocity());
            const glm::vec3 w = toGlm(rb.getAngularVelocity());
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
            b->version = o->transformVersion();
            ++b->poseStamp;
            r.m_velocity = v;
            r.m_angularVelocity = w;
        }
    }

    // ------------------------------------------------------------------ events

    ColliderRec* recAt(const ObjectTag* tag, int index) const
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

    void collectTouches()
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

    void buildDeliveries()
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

    bool stillTakesPart(const Collider* c) const { return c && c->m_rec && c->m_rec->wanted && !c->m_rec->dead; }

    /// Calls `call` on every component of the collider's object, then of its body's object when
    /// that is another one. Handles, not pointers, so a handler may destroy anything.
    template <class F> void sendTo(Collider* self, Rigidbody* body, F call)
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
                GameObject* live = keep.get();
                if (!live || i >= live->components().size())
                    break;
                Component* c = live->components()[i].get();
                if (!c->isDestroyed())
                    call(*c);
            }
        }
    }

    void deliverSide(const Delivery& d, bool sideA)
    {
        Collider* self = (sideA ? d.a : d.b).get();
        Collider* other = (sideA ? d.b : d.a).get();
        if (!stillTakesPart(self) || !stillTakesPart(other))
            return;
        Rigidbody* body = (sideA ? d.bodyA : d.bodyB).get();
        if (d.trigger)
        {
            const Ref<Collider> otherRef(other);
            sendTo(self, body,
                   [&](Component& c)
                   {
                       Collider* o = otherRef.get();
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
        col.rigidbody = (sideA ? d.bodyB : d.bodyA).get();
        col.relativeVelocity = sideA ? d.velocityB - d.velocityA : d.velocityA - d.velocityB;
        col.contacts.assign(deliveryContacts.begin() + d.contactsBegin,
                            deliveryContacts.begin() + d.contactsBegin + d.contactsCount);
        if (!sideA)
            for (ContactPoint& p : col.contacts)
                p.normal = -p.normal;
        sendTo(self, body,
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

    void deliverEvents()
    {
        delivering = true;
        for (const Delivery& d : deliveries)
        {
            deliverSide(d, true);
            deliverSide(d, false);
        }
        delivering = false;
    }

    // ------------------------------------------------------------------ queries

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
        for (ColliderRec* r : b->solids)
            f(*r, b->rb->getWorldTransform() * r->local);
    }

    static bool passes(const ColliderRec& r, LayerMask mask, bool includeTriggers)
    {
        return r.comp && (includeTriggers || !r.trigger) && mask.contains(r.comp->gameObject()->layer());
    }
};

// ---------------------------------------------------------------------- PhysicsWorld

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
    m_impl->tracker.forget(r->seq); // no exit event; a later enable enters afresh
    m_impl->queue(*r);
}

void PhysicsWorld::colliderDestroyed(Collider& c)
{
    ColliderRec* r = c.m_rec;
    if (!r)
        return;
    Impl& m = *m_impl;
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
    b.clearPushes();
    m_impl->queue(*b.m_rec);
}

void PhysicsWorld::bodyDestroyed(Rigidbody& b)
{
    BodyRec* r = b.m_rec;
    if (!r)
        return;
    Impl& m = *m_impl;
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

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                           bool includeTriggers)
{
    hit = RaycastHit{};
    if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return false;
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !std::isfinite(length))
        return false;
    const glm::vec3 dir = direction / length;
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    Impl& m = *m_impl;
    m.flushStructure();

    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);
    m.candidates.clear();
    RayCollector collector;
    collector.out = &m.candidates;
    const btVector3 rayDir = toBt(dir);
    for (int i = 0; i < 3; ++i)
        collector.m_rayDirectionInverse[i] = rayDir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / rayDir[i];
    collector.m_signs[0] = collector.m_rayDirectionInverse[0] < 0.0f;
    collector.m_signs[1] = collector.m_rayDirectionInverse[1] < 0.0f;
    collector.m_signs[2] = collector.m_rayDirectionInverse[2] < 0.0f;
    collector.m_lambda_max = rayDir.dot(to - from);
    m.broadphase->rayTest(from, to, collector);

    float best = maxDistance;
    ColliderRec* bestRec = nullptr;
    glm::vec3 bestNormal(0.0f);
    for (const btCollisionObject* o : m.candidates)
        m.forEachCollider(o,
                          [&](ColliderRec& r, const btTransform& pose)
                          {
                              if (!Impl::passes(r, mask, includeTriggers))
                                  return;
                              RayEntry entry;
                              bool met = false;
                              if (r.scaled.kind == ShapeKind::Mesh)
                              {
                                  btCollisionWorld::ClosestRayResultCallback closest(from, to);
                                  closest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
                                  btTransform fromT = btTransform::getIdentity();
                                  btTransform toT = btTransform::getIdentity();
                                  fromT.setOrigin(from);
                                  toT.setOrigin(to);
                                  btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o),
                                                                  r.shape, pose, closest);
                                  if (closest.hasHit())
                                  {
                                      met = true;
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
    if (!isFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius))
        return out;
    Impl& m = *m_impl;
    m.flushStructure();
    m.candidates.clear();
    ObjectCollector collector;
    collector.out = &m.candidates;
    const btVector3 c = toBt(center);
    const btVector3 r(radius, radius, radius);
    m.broadphase->aabbTest(c - r, c + r, collector);

    std::vector<ColliderRec*> found;
    std::unique_ptr<btSphereShape> ball;
    std::unique_ptr<btCollisionObject> probe;
    for (const btCollisionObject* o : m.candidates)
        m.forEachCollider(o,
                          [&](ColliderRec& rec, const btTransform& pose)
                          {
                              if (!Impl::passes(rec, mask, includeTriggers))
                                  return;
                              bool overlaps = false;
                              if (rec.scaled.kind == ShapeKind::Mesh)
                              {
                                  if (!probe)
                                  {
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
    std::sort(found.begin(), found.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->seq < b->seq; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    out.reserve(found.size());
    for (ColliderRec* rec : found)
        out.push_back(rec->comp);
    return out;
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
