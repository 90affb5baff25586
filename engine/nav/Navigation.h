#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace zorvel
{
class NavMeshAgent;

/// The navigation system: one mesh for the loaded scenes, built from the colliders of walkable
/// objects, and the crowd that moves every enabled agent over it.
///
/// The mesh is built when a scene loads and again, before agents next need it, whenever the set of
/// active walkable objects has changed (an object spawned, destroyed, activated or deactivated).
/// Walkable objects are taken as static: moving one does not rebuild the mesh (rebuild() does).
class Navigation : public Subsystem
{
public:
    static Navigation& get();
    ~Navigation() override;

    /// The mesh of the loaded scenes, brought up to date first; null when nothing there is walkable.
    const NavMesh* mesh();
    /// Builds the mesh from the walkable objects now, whatever changed.
    void rebuild();
    const NavMeshSettings& settings() const { return m_settings; }
    /// New settings take effect with the next build, which happens before agents next move.
    void setSettings(const NavMeshSettings& s);
    /// Builds done so far (tests check a change was noticed, and that nothing was rebuilt needlessly).
    std::uint64_t buildCount() const { return m_buildCount; }
    /// Agents enabled now.
    std::size_t agentCount() const { return m_agents.size(); }

    void frameUpdate(float dt) override;
    void sceneLoaded(int sceneHandle) override;
    void sceneUnloaded(int sceneHandle) override;

private:
    friend class NavMeshAgent;
    struct Crowd;
    Navigation();

    /// Rebuilds when the walkable objects changed; true when it did.
    bool refresh();
    void buildFromWorld();
    /// A fresh crowd on the current mesh, with every agent put back where its object stands.
    void recreateCrowd(int capacity, float maxRadius);
    void syncAgent(NavMeshAgent& a);
    /// Hands the agent's values to the crowd, its speed capped so that it can stop at its stopping distance.
    void brake(NavMeshAgent& a);
    void checkArrival(NavMeshAgent& a);
    void writeBack(NavMeshAgent& a, float dt);
    /// Logs a problem of one agent once, until something works for it again.
    static void warn(NavMeshAgent& a, const std::string& what);

    // What the agents ask for.
    void attach(NavMeshAgent& a);
    void detach(NavMeshAgent& a);
    bool place(NavMeshAgent& a);
    /// Puts a placed agent down at the point of the mesh nearest p, keeping its destination.
    bool teleport(NavMeshAgent& a, glm::vec3 p);
    bool setDestination(NavMeshAgent& a, glm::vec3 target);
    /// Sends the agent toward its destination: at once when the path only needs its end moved,
    /// otherwise by queueing a path search.
    void requestMove(NavMeshAgent& a);
    /// Starts the queued path searches this frame has room for.
    void startSearches();
    void resetPath(NavMeshAgent& a);
    void setStopped(NavMeshAgent& a, bool stopped);
    glm::vec3 velocity(const NavMeshAgent& a) const;
    void setVelocity(NavMeshAgent& a, glm::vec3 v);
    float remainingDistance(const NavMeshAgent& a) const;
    bool warp(NavMeshAgent& a, glm::vec3 position);

    NavMeshSettings m_settings;
    std::unique_ptr<NavMesh> m_mesh; ///< null: no walkable ground loaded
    std::unique_ptr<Crowd> m_crowd;  ///< exists while a mesh does
    WalkableSet m_walkable;          ///< what the mesh was built from
    WalkableSet m_scratch;           ///< the set seen this frame, kept to reuse its storage
    bool m_dirty = true;             ///< build before the mesh is next used, changed or not
    std::uint64_t m_buildCount = 0;
    static constexpr std::size_t kAgentsReserved = 256; ///< agents the lists hold before they grow
    std::vector<NavMeshAgent*> m_agents;                ///< enabled agents, in the order they were enabled
    std::vector<NavMeshAgent*> m_searchQueue;           ///< agents waiting for a path search, oldest first
};
} // namespace zorvel
