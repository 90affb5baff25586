/*
 * Exposes an agent's tuning values and live state to the type system and passes movement requests
 * to the Navigation singleton, which finds the paths and steers. onEnable attaches the agent,
 * onDisable or the destructor detaches it, and m_attached, which Navigation sets and clears,
 * decides whether a request is passed on. While detached, requests fail, do nothing or return
 * zero, except that the stopped flag is still stored.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/Navigation.h"

namespace zorvel
{
ZV_DEFINE_TYPE(NavMeshAgent)

void NavMeshAgent::registerType(TypeBuilder<NavMeshAgent>& t)
{
    t.info().builtIn = true;
    t.field("speed", &NavMeshAgent::speed);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
    // What scripts and the game read and write beside the designer values.
    t.property(
        "enabled", "bool", [](const NavMeshAgent& a) { return Value(a.enabled()); },
        [](NavMeshAgent& a, const Value& v, std::string& err)
        {
            bool on = false;
            if (!Codec<bool>::fromValue(v, on, err))
                return false;
            a.setEnabled(on);
            return true;
        });
    // Once accepted, a target reads back as the point on the mesh: with a flat mesh at height 0,
    // writing (3, 1, 4) gives (3, 0, 4).
    t.property(
        "destination", "vector", [](const NavMeshAgent& a) { return Value(a.destination()); },
        [](NavMeshAgent& a, const Value& v, std::string& err)
        {
            glm::vec3 p(0.0f);
            if (!Codec<glm::vec3>::fromValue(v, p, err))
                return false;
            // A point off the mesh is not a script error: the agent stays, as it would in the game.
            a.setDestination(p);
            return true;
        });
    t.property(
        "velocity", "vector", [](const NavMeshAgent& a) { return Value(a.velocity()); },
        [](NavMeshAgent& a, const Value& v, std::string& err)
        {
            glm::vec3 vel(0.0f);
            if (!Codec<glm::vec3>::fromValue(v, vel, err))
                return false;
            a.setVelocity(vel);
            return true;
        });
    t.property(
        "isStopped", "bool", [](const NavMeshAgent& a) { return Value(a.isStopped()); },
        [](NavMeshAgent& a, const Value& v, std::string& err)
        {
            bool stopped = false;
            if (!Codec<bool>::fromValue(v, stopped, err))
                return false;
            a.setIsStopped(stopped);
            return true;
        });
    t.property("remainingDistance", "float", [](const NavMeshAgent& a) { return Value(a.remainingDistance()); });
    t.property("hasPath", "bool", [](const NavMeshAgent& a) { return Value(a.hasPath()); });
    t.property("isOnNavMesh", "bool", [](const NavMeshAgent& a) { return Value(a.isOnNavMesh()); });
}

// Navigation keeps raw pointers in its agent list and search queue, so an agent still attached
// must be taken out before its memory goes.
NavMeshAgent::~NavMeshAgent()
{
    if (m_attached)
        Navigation::get().detach(*this);
}

// Attaching clears any path, so an agent enabled again waits for a new destination; the stopped
// flag survives.
void NavMeshAgent::onEnable()
{
    Navigation::get().attach(*this);
}

void NavMeshAgent::onDisable()
{
    Navigation::get().detach(*this);
}

bool NavMeshAgent::setDestination(glm::vec3 target)
{
    if (!m_attached)
    {
        if (!m_warned && gameObject())
            log("navigation: NavMeshAgent on " + gameObject()->path() + ": a destination for a disabled agent");
        m_warned = true;
        return false;
    }
    return Navigation::get().setDestination(*this, target);
}

void NavMeshAgent::resetPath()
{
    if (m_attached)
        Navigation::get().resetPath(*this);
}

glm::vec3 NavMeshAgent::velocity() const
{
    return m_attached ? Navigation::get().velocity(*this) : glm::vec3(0.0f);
}

void NavMeshAgent::setVelocity(glm::vec3 v)
{
    if (m_attached)
        Navigation::get().setVelocity(*this, v);
}

void NavMeshAgent::setIsStopped(bool stopped)
{
    // Navigation returns early when the value equals m_stopped, so writing the flag before this
    // call would leave the crowd unchanged. While detached the flag is only stored, and takes
    // effect when Navigation places the agent.
    if (m_attached)
        Navigation::get().setStopped(*this, stopped);
    else
        m_stopped = stopped;
}

float NavMeshAgent::remainingDistance() const
{
    // Zero can also mean detached or without a path, so check hasPath before reading it as
    // arrival.
    return m_attached ? Navigation::get().remainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::warp(glm::vec3 position)
{
    return m_attached && Navigation::get().warp(*this, position);
}
} // namespace zorvel
