#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace zorvel
{
/// The one owner of the simulation (Bullet, kept inside PhysicsWorld.cpp). Components report when
/// they start and stop taking part; everything else (moved transforms, changed fields, the bodies'
/// poses) is read from the components before each step and written back after it. Game code talks
/// to Rigidbody, the colliders and Physics, not to this class.
///
/// A step: structural changes (colliders and bodies enabled, disabled, destroyed), body settings and
/// moved transforms, collider shapes and poses, pushes; one Bullet step of dt; dynamic bodies' poses
/// and velocities back to their objects; then the contact and trigger events, each pair once, in
/// the order of the pairs' colliders' creation, to the components and into the event lists.
class PhysicsWorld final : public Subsystem
{
public:
    static PhysicsWorld& get();

    void physicsStep(float dt) override;
    void sceneUnloaded(int sceneHandle) override;
    void sceneLoaded(int sceneHandle) override;

    // --- components report in
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderDestroyed(Collider& c);
    void bodyEnabled(Rigidbody& b);
    void bodyDisabled(Rigidbody& b);
    void bodyDestroyed(Rigidbody& b);

    // --- queries (see Physics)
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                 bool includeTriggers);
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers);
    /// The same into `out` (cleared first), which keeps its storage between queries.
    void overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers,
                       std::vector<Collider*>& out);
    void syncTransforms();
    glm::vec3 gravity() const;
    void setGravity(glm::vec3 g);

    /// The last step's begins and ends of touch (see Physics::contactEvents).
    Physics::ContactEvents contactEvents() const;
    Physics::TriggerEvents triggerEvents() const;

    /// True while the collider is in the simulation (enabled, active, with a usable shape).
    bool takesPart(const Collider& c) const;

    /// Where the last physics step's time went, in µs of wall time.
    struct StepTimes
    {
        double sync = 0.0;      ///< structure, settings, transforms and pushes into Bullet
        double bullet = 0.0;    ///< Bullet's own step
        double writeBack = 0.0; ///< dynamic bodies' poses and velocities back to their objects
        double pairs = 0.0;     ///< contact collection, enter/stay/exit bookkeeping, deliveries prepared
        double handlers = 0.0;  ///< delivering the events: our calls plus the game handlers' own time
    };

    /// Counts for tests and benchmarks.
    struct Stats
    {
        std::size_t bodies = 0;        ///< rigid bodies in the simulation
        std::size_t colliders = 0;     ///< colliders taking part
        std::size_t bulletObjects = 0; ///< collision objects in the Bullet world
        std::size_t touchingPairs = 0; ///< pairs touching after the last step
        std::size_t records = 0;       ///< collider and body records held (live or awaiting release)
        StepTimes lastStep;
    };
    Stats stats() const;

    ~PhysicsWorld() override;

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace zorvel
