// What the physics world's sources share: the records behind each collider and body, and the one
// Impl whose parts live in PhysicsWorld*.cpp, one topic each. Private to engine/physics: the only
// header that shows Bullet.
#pragma once
#include <cmath>
#include <string>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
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
    // What the per-step checks read comes first and together: the pair filter and the contact
    // collection (trigger, body, seq), every collider's check (flags, stamps, the fields the shape
    // was built from), then a rider's pose on its body (riders move every step their body does).
    bool trigger = false;
    bool fresh = false;  ///< placed since the last step: gets one step of contact checks
    bool asleep = false; ///< Standalone: its object is set ISLAND_SLEEPING
    bool rebuildNeeded = false;
    Place place = Place::None;
    std::uint32_t attachEpoch = 0; ///< Impl::attachEpoch when the attachment was last checked
    BodyRec* body = nullptr;       ///< the body it rides on (Child, or a trigger riding on it)
    std::uint64_t version = 0;     ///< object's transform version at the last pose update
    std::uint64_t relStamp = 0;    ///< version minus the body object's version then: equal means no move relative to it
    std::uint64_t bodyPoseStamp = 0;                ///< the body's poseStamp this trigger last followed
    btCollisionObject* object = nullptr;            ///< Standalone only
    std::uint64_t seq = 0;                          ///< creation order: the stable order of queries and events
    ShapeDesc desc;                                 ///< the fields the shape was built from
    Collider* comp = nullptr;                       ///< null once the component is gone
    btTransform local = btTransform::getIdentity(); ///< pose in the body's frame

    Ref<Collider> ref;    ///< tells whether the component still lives without touching it
    bool wanted = false;  ///< enabled and active
    bool pending = false; ///< queued for the next structural flush
    bool dead = false;
    int activeIndex = -1; ///< position in Impl::active, -1 when not taking part
    int childIndex = -1;  ///< place in the body's compound
    btCollisionShape* shape = nullptr;
    bool ownsShape = false;         ///< false for a shared mesh shape
    const Mesh* meshUsed = nullptr; ///< the shared mesh shape this record holds a use of
    glm::vec3 scale{1.0f};          ///< the object's scale the shape was built at
    ScaledShape scaled;
    std::string problem; ///< the last bad-size message logged, so it is said once
};

struct BodyRec : ObjectTag
{
    BodyRec() : ObjectTag(Kind::Body) {}
    // First what the pair filter and the riders' per-step check read.
    bool kinematic = false; ///< as applied to Bullet
    Rigidbody* comp = nullptr;
    btRigidBody* rb = nullptr;
    std::uint64_t version = 0;   ///< object's transform version as last read or written
    std::uint64_t poseStamp = 1; ///< bumped whenever Bullet's pose of the body changes
    Ref<Rigidbody> ref;
    std::uint64_t seq = 0;
    bool wanted = false;
    bool pending = false;
    bool dead = false;
    int activeIndex = -1;
    btCompoundShape* compound = nullptr; ///< owned; null while the body has one plain shape or none
    std::vector<ColliderRec*, PoolAllocator<ColliderRec*>> solids; ///< compound children, in child index order
    std::vector<ColliderRec*, PoolAllocator<ColliderRec*>> riders; ///< triggers that move with it
    // the other settings as applied to Bullet
    bool gravity = true;
    bool freezeRotation = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    glm::vec3 scale{1.0f};
    glm::vec3 preVelocity{0.0f}; ///< m/s before the step, for the relative velocity of contacts
    bool wasActive = false;
    bool loggedMass = false;
    bool loggedDrag = false;
    bool loggedPose = false;
};

inline btVector3 toBt(glm::vec3 v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q)
{
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

inline void warn(const std::string& message)
{
    log("physics: " + message);
}

inline std::string describe(const Component& c)
{
    return c.type().name + " on " + (c.gameObject() ? c.gameObject()->path() : std::string("?"));
}

inline const ObjectTag* tagOf(const btCollisionObject* o)
{
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

/// Where the collider's shape stands in the world; false when its object's transform is not finite.
inline bool colliderPose(const Collider& c, glm::vec3 center, btTransform& out)
{
    const GameObject* o = c.gameObject();
    const glm::vec3 p = o->transformPoint(isFinite(center) ? center : glm::vec3(0.0f));
    const glm::quat q = o->rotation();
    if (!isFinite(p) || !isFinite(q))
        return false;
    out = btTransform(toBt(q), toBt(p));
    return true;
}

inline btTransform objectPose(const GameObject* o)
{
    return btTransform(toBt(o->rotation()), toBt(o->position()));
}

/// What the pair filter asks of a collision object, kept in the object's own user fields: the
/// filter runs for every overlapping pair every step, and this spares it a trip to our record.
/// `body` is the body the object is (a rigid body) or rides on (a trigger), null for static geometry.
void setPairData(btCollisionObject& o, const BodyRec* body, bool trigger, bool dynamic);

/// Pairs the game can hear about: solids meet when one side is a dynamic body; a trigger meets
/// anything when either side rides on a body (kinematic counts); nothing meets its own body.
struct PairFilter : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// A mesh's triangles as Bullet reads them, shared by every collider using that mesh.
struct MeshShape
{
    std::shared_ptr<const Mesh> keep; ///< holds the vertex and index arrays Bullet points into
    std::unique_ptr<btTriangleIndexVertexArray> data;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    int users = 0;
};

/// One event waiting for delivery, with handles so that a handler may destroy anything, and the
/// pointers they named when the step ended, used while nothing has stopped taking part since.
struct Delivery
{
    ContactTracker::Phase phase = ContactTracker::Phase::Enter;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    Rigidbody* rigidbodyA = nullptr;
    Rigidbody* rigidbodyB = nullptr;
    glm::vec3 velocityA{0.0f};
    glm::vec3 velocityB{0.0f};
    std::uint32_t contactsBegin = 0;
    std::uint32_t contactsCount = 0;
};

struct TouchData
{
    ColliderRec* a;
    ColliderRec* b;
    std::uint32_t contactsBegin;
    std::uint32_t contactsCount;
};
} // namespace physics_detail

using namespace physics_detail;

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
    /// Events are being handed to the components: their handlers may switch colliders and bodies off
    /// or destroy them, but records are freed, the Bullet world renewed and the next step started
    /// only after the last one.
    bool delivering = false;
    /// Bumped whenever a collider or body stops taking part (disabled, destroyed, dropped). While it
    /// keeps the value it had when the deliveries were built, every pointer they took still names a
    /// live component that takes part, and a delivery needs no handle lookups.
    std::uint64_t departures = 0;
    std::uint64_t departuresAtBuild = 0; ///< departures when the deliveries were built
    // The step's begins and ends of touch as lists, kept until the next step.
    std::vector<Physics::ContactBegin> contactBegins;
    std::vector<Physics::TouchPair> contactEnds;
    std::vector<Physics::TouchPair> triggerBegins;
    std::vector<Physics::TouchPair> triggerEnds;
    PhysicsWorld::StepTimes lastStep;

    std::vector<btCollisionObject*> candidates;
    std::vector<ColliderRec*> overlapFound; ///< an overlap query's matches, kept so queries allocate nothing

    Impl();

    // --- the Bullet world (PhysicsWorld.cpp)
    void makeWorld();
    /// Bullet numbers its objects and orders its pairs by those numbers, which outlive the objects;
    /// a fresh world once everything has gone lets a reloaded scene play exactly as the first time.
    void renewWorldIfEmpty();

    // --- records and participation (PhysicsWorldStructure.cpp)
    ColliderRec* recordOf(Collider& c);
    BodyRec* recordOf(Rigidbody& b);
    void queue(ColliderRec& r);
    void queue(BodyRec& b);
    void addActive(ColliderRec& r);
    void removeActive(ColliderRec& r);
    /// Applies every participation change asked for since the last flush. Runs before each step and
    /// each query, so a collider switched off is gone from both at once.
    void flushStructure();
    void releaseDead();
    /// The nearest body in the simulation on the object or above it.
    BodyRec* resolveBody(const GameObject* o) const;

    // --- collider shapes and their places (PhysicsWorldShapes.cpp)
    btCollisionShape* makeShape(ColliderRec& r);
    btBvhTriangleMeshShape* meshShape(const MeshCollider& c);
    void releaseShape(ColliderRec& r);
    /// Builds the collider afresh from its fields, its transform and the body it rides on.
    void rebuild(ColliderRec& r);
    void unplace(ColliderRec& r);
    /// Wakes the bodies in broadphase pairs with a static object that moved or went: Bullet does not
    /// re-check sleeping bodies against static geometry on its own.
    void wakeTouching(btCollisionObject& o);
    /// Gives the body the shape of its solid colliders: none, the one collider's shape when it sits
    /// at the body's origin, or a compound.
    void rebuildBodyShape(BodyRec& b);

    // --- rigid bodies and their settings (PhysicsWorldBodies.cpp)
    void addBody(BodyRec& b);
    void removeBodyFromWorld(BodyRec& b);
    void removeBody(BodyRec& b);
    void applyKinematicFlags(BodyRec& b);
    void applyActivation(BodyRec& b);
    void applyMass(BodyRec& b);
    void applyGravity(BodyRec& b);
    /// Reads the body's fields and passes changes on; game code and scripts write them directly.
    void applySettings(BodyRec& b, bool all = false);

    // --- what moved, before and after the Bullet step (PhysicsWorldSync.cpp)
    /// Bodies' settings and the transforms game code moved. With pushes, also the velocity writes
    /// and pushes gathered since the last step.
    void syncBodies(bool forQuery);
    /// Field changes, attachment changes and moves of every collider taking part. Runs right after
    /// syncBodies, whose reading of the bodies' transform versions it relies on.
    void syncColliders(bool forQuery);
    void applyPushes(BodyRec& b, float dt);
    /// Dynamic bodies' poses and velocities back to their objects; kinematic ones report the
    /// velocity Bullet derived from their moves.
    void writeBack();

    // --- touching pairs and the events they make (PhysicsWorldContacts.cpp)
    void collectTouches();
    void buildDeliveries();

    // --- the events to the components (PhysicsWorldDelivery.cpp)
    void deliverSide(const Delivery& d, bool sideA);
    /// True while nothing has stopped taking part since the deliveries were built.
    bool unchangedSinceBuild() const { return departures == departuresAtBuild; }
    void deliverEvents();
    static bool stillTakesPart(const Collider* c);
};
} // namespace zorvel
