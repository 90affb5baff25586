/*
 * Collects what game code asks of a body and leaves it for the physics world to apply at its next
 * step. Velocity writes replace a stored value and raise a flag, while forces and torques add up
 * in separate sums according to whether they act over the step or at once. The move methods
 * instead change the object's transform, which the world picks up when it syncs. Vector input is
 * checked for finite numbers before it is stored, and the enable, disable and destroy callbacks
 * pass straight to the world.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsWorld.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Rigidbody)

void Rigidbody::registerType(TypeBuilder<Rigidbody>& t)
{
    t.field("mass", &Rigidbody::mass);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("freezeRotation", &Rigidbody::freezeRotation);
    // Writing goes through setVelocity, so it gets the same check and the same delay as a call
    // from code. A value that does not convert returns false with the body unchanged.
    t.property(
        "velocity", "vector", [](const Rigidbody& r) { return Value(r.velocity()); },
        [](Rigidbody& r, const Value& v, std::string& err)
        {
            glm::vec3 out;
            if (!Codec<glm::vec3>::fromValue(v, out, err))
                return false;
            r.setVelocity(out);
            return true;
        });
    t.property(
        "angularVelocity", "vector", [](const Rigidbody& r) { return Value(r.angularVelocity()); },
        [](Rigidbody& r, const Value& v, std::string& err)
        {
            glm::vec3 out;
            if (!Codec<glm::vec3>::fromValue(v, out, err))
                return false;
            r.setAngularVelocity(out);
            return true;
        });
    t.property("isSleeping", "bool", [](const Rigidbody& r) { return Value(r.isSleeping()); });
}

Rigidbody::~Rigidbody()
{
    // Normally onDestroy has run; this covers a component freed without it.
    if (m_rec)
        PhysicsWorld::get().bodyDestroyed(*this);
}

void Rigidbody::onEnable()
{
    PhysicsWorld::get().bodyEnabled(*this);
}

void Rigidbody::onDisable()
{
    PhysicsWorld::get().bodyDisabled(*this);
}

void Rigidbody::onDestroy()
{
    PhysicsWorld::get().bodyDestroyed(*this);
}

namespace
{
// All kinds of bad vector input share one flag, so after a bad force is logged, a later bad torque
// on the same body is dropped without a message.
bool goodPush(Rigidbody& r, glm::vec3 v, const char* what, bool& logged)
{
    if (isFinite(v))
        return true;
    if (!logged)
        log(std::string("physics: Rigidbody on ") + r.gameObject()->path() + ": ignoring a " + what + " that is not " +
            "finite, " + Value(v).toString());
    logged = true;
    return false;
}

// NaN fails the first comparison and so takes the fallback too. The divisor is thus at least a
// positive number: with a mass of 0, a force of 1 N counts as 10000 m/s².
float safeMass(float m)
{
    return m > 0.0f && std::isfinite(m) ? m : 1.0e-4f;
}
} // namespace

// velocity() returns the new value at once, though the simulation gets it at the next step. Of
// several calls before a step, the last one wins.
void Rigidbody::setVelocity(glm::vec3 v)
{
    if (!goodPush(*this, v, "velocity", m_loggedBadPush))
        return;
    m_velocity = v;
    m_velocityWritten = true;
}

void Rigidbody::setAngularVelocity(glm::vec3 w)
{
    if (!goodPush(*this, w, "angular velocity", m_loggedBadPush))
        return;
    m_angularVelocity = w;
    m_angularWritten = true;
}

// The mass is read at the time of the call, so changing it later does not alter a push already
// stored. On 2 kg, 6 N adds 3 m/s², which is 0.06 m/s over a step of 0.02 s; an impulse of 6 N·s
// adds the full 3 m/s.
void Rigidbody::addForce(glm::vec3 force, ForceMode mode)
{
    if (isKinematic || !goodPush(*this, force, "force", m_loggedBadPush))
        return;
    switch (mode)
    {
    case ForceMode::Force:
        m_linearAccel += force / safeMass(mass);
        break;
    case ForceMode::Acceleration:
        m_linearAccel += force;
        break;
    case ForceMode::Impulse:
        m_linearDeltaV += force / safeMass(mass);
        break;
    case ForceMode::VelocityChange:
        m_linearDeltaV += force;
        break;
    }
}

// The rotation is applied now, so the push keeps its world direction even if the object turns
// before the step.
void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode)
{
    addForce(rotation() * force, mode);
}

// Unlike forces, torques are stored undivided, because the inertia tensor lives in the Bullet
// body; applyPushes does the conversion.
void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode)
{
    if (isKinematic || !goodPush(*this, torque, "torque", m_loggedBadPush))
        return;
    switch (mode)
    {
    case ForceMode::Force:
        m_torque += torque;
        break;
    case ForceMode::Acceleration:
        m_angularAccel += torque;
        break;
    case ForceMode::Impulse:
        m_angularImpulse += torque;
        break;
    case ForceMode::VelocityChange:
        m_angularDeltaV += torque;
        break;
    }
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode)
{
    addTorque(rotation() * torque, mode);
}

void Rigidbody::movePosition(glm::vec3 p)
{
    if (goodPush(*this, p, "position", m_loggedBadPush))
        gameObject()->setPosition(p);
}

void Rigidbody::moveRotation(glm::quat q)
{
    // The length check keeps normalize from dividing by almost nothing. A rotation that fails is
    // ignored without a log line.
    if (isFinite(q) && glm::length(q) > 1e-6f)
        gameObject()->setRotation(glm::normalize(q));
}

// The sums must be emptied once applied, or the same pushes would act again in the following step.
// The written and wake flags are not touched here; applyPushes resets them itself.
void Rigidbody::clearPushes()
{
    m_linearAccel = m_linearDeltaV = glm::vec3(0.0f);
    m_torque = m_angularImpulse = m_angularAccel = m_angularDeltaV = glm::vec3(0.0f);
}
} // namespace zorvel
