#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// Moves its object over the navigation mesh toward a destination, steering around other agents,
/// and turns it toward where it is going. Movement runs on game time, after the per-frame calls.
/// While disabled it lets go of its object entirely; enabled again, it starts from wherever the
/// object is then, moved onto the mesh.
class NavMeshAgent : public Component
{
    ZV_COMPONENT(NavMeshAgent)
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;            ///< m/s, the top speed along the path
    float stoppingDistance = 0.0f; ///< m: it stops once the path left is this short
    float acceleration = 8.0f;     ///< m/s², for speeding up and braking
    float angularSpeed = 120.0f;   ///< degrees/s the object turns toward where it moves
    float radius = 0.5f;           ///< m, kept clear of other agents
    float height = 2.0f;           ///< m, for seeing other agents above or below

    /// Plans a path to the point on the mesh nearest `target` (within 2 m across and up or down) and
    /// sets off. False, with the agent carrying on as before, when no such point exists or the agent
    /// is not on a mesh; the first failure of a run is logged.
    bool setDestination(glm::vec3 target);
    /// The destination on the mesh, as last set.
    glm::vec3 destination() const { return m_destination; }
    /// Drops the path; the agent brakes to a stop.
    void resetPath();
    /// World velocity, m/s.
    glm::vec3 velocity() const;
    /// Overrides the current velocity (the game brakes an agent by setting zero); steering toward the
    /// path starts again from it next frame.
    void setVelocity(glm::vec3 v);
    /// Stopped agents brake and hold still but keep their path; resuming carries on along it.
    bool isStopped() const { return m_stopped; }
    void setIsStopped(bool stopped);
    /// Path length left to the destination, m; 0 without a path.
    float remainingDistance() const;
    /// A destination has been set and not dropped since (it stays true after arriving).
    bool hasPath() const { return m_hasPath; }
    /// Enabled and standing on a navigation mesh.
    bool isOnNavMesh() const { return m_crowdIndex >= 0; }
    /// Moves the agent and its object to the point on the mesh nearest `position` and drops the path.
    /// False (nothing moves) when no point of the mesh is near.
    bool warp(glm::vec3 position);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    int m_crowdIndex = -1;           ///< slot in the crowd; -1 while not on a mesh
    bool m_attached = false;         ///< known to the navigation system (enabled)
    bool m_hasPath = false;          ///< a destination was set and not dropped
    bool m_arrived = false;          ///< within stoppingDistance of the destination, braking or still
    bool m_stopped = false;          ///< isStopped
    bool m_warned = false;           ///< a failure was logged; quiet until something works again
    bool m_searchQueued = false;     ///< waiting in line for a path search
    glm::vec3 m_destination{0.0f};   ///< m, on the mesh
    std::uint32_t m_destPoly = 0;    ///< the mesh polygon the destination lies on; 0 for none
    glm::vec3 m_lastPosition{0.0f};  ///< m, where the agent last put its object, to notice hand moves
    std::uint64_t m_lastVersion = 0; ///< the object's transform version after that write
};
} // namespace zorvel
