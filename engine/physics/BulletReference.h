#pragma once
#include <cstddef>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
class Rigidbody;

/// A plain Bullet world holding a copy of the bodies and colliders that take part in the physics
/// world, stepped with none of our bookkeeping (no transform sync, no event pairs, no deliveries).
/// The benchmarks hold the physics layer against it; game code has no use for it.
class BulletReference
{
public:
    BulletReference();
    ~BulletReference();
    BulletReference(const BulletReference&) = delete;
    BulletReference& operator=(const BulletReference&) = delete;

    /// Copies every collider and rigid body taking part now: the same shapes, masses, kinematic
    /// flags and pair rules, triggers as their own objects riding on their bodies.
    void mirrorWorld();
    /// The copy of a body, -1 when it was not copied.
    int bodyOf(const Rigidbody* body) const;
    /// Puts a body and the triggers riding on it at a pose, as a game moving it by hand would.
    void moveBody(int body, glm::vec3 position, glm::quat rotation);
    /// One step of dt, then a walk over the contact manifolds (the least a game must do to hear
    /// of contacts). Returns the number of touching manifolds.
    int step(float dt);
    std::size_t objectCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace zorvel
