#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
namespace physics_detail
{
struct BodyRec;
}

/// How a push is measured.
enum class ForceMode
{
    Force,         ///< N: mass-dependent, acts over the next physics step
    Acceleration,  ///< m/s²: mass-independent, acts over the next physics step
    Impulse,       ///< N·s: mass-dependent, an instant change of momentum
    VelocityChange ///< m/s: mass-independent, an instant change of velocity
};

template <> struct EnumNames<ForceMode>
{
    static std::vector<std::pair<int, const char*>> entries()
    {
        return {{0, "Force"}, {1, "Acceleration"}, {2, "Impulse"}, {3, "VelocityChange"}};
    }
};

/// A simulated body. Its colliders are those on its object and on child objects that have no
/// nearer Rigidbody of their own (one compound shape). A dynamic body writes its pose to its object
/// after each physics step; a kinematic one follows its object and pushes others without being
/// pushed. Pushes and velocity writes take effect at the next physics step.
class Rigidbody : public Component
{
    ZV_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;           ///< kg; zero, negative or not a number is taken as a tiny mass
    bool useGravity = true;      ///< falls under the world's gravity
    bool isKinematic = false;    ///< follows its object's transform; ignores forces and contacts
    float drag = 0.0f;           ///< 1/s, linear damping: velocity shrinks by 1/(1 + drag x dt) a step
    float angularDrag = 0.05f;   ///< 1/s, the same for spin
    bool freezeRotation = false; ///< contacts and torques never turn it (characters stay upright)

    glm::vec3 velocity() const { return m_velocity; } ///< m/s, world space
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const { return m_angularVelocity; } ///< rad/s, world axes
    void setAngularVelocity(glm::vec3 w);
    /// The body's position and rotation are its object's.
    glm::vec3 position() const { return gameObject()->position(); }
    glm::quat rotation() const { return gameObject()->rotation(); }

    /// A push through the centre of mass, world space. Ignored on kinematic bodies and when any
    /// component is not a finite number.
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// The same, with the force given in the body's own axes.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A turning push about world axes (N·m for Force, N·m·s for Impulse, rad/s² or rad/s otherwise).
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// A turning push about the body's own axes.
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// Moves the body's object; a kinematic body sweeps there over the next step and pushes what it meets.
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);

    /// True while the simulation has put the body to rest.
    bool isSleeping() const { return m_sleeping; }
    void wakeUp() { m_wakeRequested = true; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    void clearPushes();

    glm::vec3 m_velocity{0.0f};        ///< m/s, mirrored from the simulation after each step
    glm::vec3 m_angularVelocity{0.0f}; ///< rad/s
    bool m_velocityWritten = false;    ///< game code set the velocity since the last step
    bool m_angularWritten = false;
    bool m_sleeping = false;
    bool m_wakeRequested = false;
    glm::vec3 m_linearAccel{0.0f};            ///< m/s², Force and Acceleration pushes for the next step
    glm::vec3 m_linearDeltaV{0.0f};           ///< m/s, Impulse and VelocityChange pushes
    glm::vec3 m_torque{0.0f};                 ///< N·m, world axes, for the next step
    glm::vec3 m_angularImpulse{0.0f};         ///< N·m·s, world axes
    glm::vec3 m_angularAccel{0.0f};           ///< rad/s², for the next step
    glm::vec3 m_angularDeltaV{0.0f};          ///< rad/s
    bool m_loggedBadPush = false;             ///< one log line per body for non-finite pushes
    physics_detail::BodyRec* m_rec = nullptr; ///< the physics world's record, null until first enabled
};
} // namespace zorvel
