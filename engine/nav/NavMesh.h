#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavGeometry.h"

namespace zorvel
{
/// How the navigation mesh is cut from the level geometry. The agent figures are the size every
/// agent shares: the walkable area is shrunk by agentRadius so an agent's centre can go anywhere on it.
struct NavMeshSettings
{
    float cellSize = 0.25f;            ///< m, horizontal voxel; finer follows edges closer and costs build time
    float cellHeight = 0.05f;          ///< m, vertical voxel; also how far above the ground the surface may sit
    float agentHeight = 2.0f;          ///< m of head room an agent needs
    float agentRadius = 0.5f;          ///< m kept clear of walls and drops
    float agentMaxClimb = 0.4f;        ///< m, the highest step walked up without a ramp
    float agentMaxSlope = 45.0f;       ///< degrees, steeper faces are not walkable
    float tileSize = 32.0f;            ///< m a tile side: tiles build in parallel and in bounded memory
    float regionMinSize = 8.0f;        ///< cells a side: smaller isolated patches (table tops) are dropped
    float regionMergeSize = 20.0f;     ///< cells a side: smaller regions merge into a neighbour
    float edgeMaxLength = 12.0f;       ///< m, long border edges are split so polygons stay compact
    float edgeMaxError = 1.3f;         ///< cells the simplified border may stray from the voxel outline
    float detailSampleDistance = 6.0f; ///< cells between height samples on a polygon, at least 1
    float detailSampleMaxError = 1.0f; ///< cell heights the surface may differ from the ground
    int maxTiles = 4096;               ///< a level needing more tiles is refused (2 km square at 32 m)
    int buildThreads = 0;              ///< threads building tiles; 0: one a core, up to 8
};

/// A navigation mesh: the walkable surface of a level as convex polygons, and the queries agents need.
/// Built from a triangle soup; Recast and Detour stay inside the navigation sources.
class NavMesh
{
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds a mesh from world-space triangles. Null with err set when nothing walkable comes out
    /// (no triangles, only walls, bad numbers, a level too large); the caller decides whether to log.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          std::string& err);

    /// The point on the mesh nearest `p` inside the box p +- halfExtents; false when the box holds none.
    bool closestPoint(glm::vec3 p, glm::vec3 halfExtents, glm::vec3& out) const;
    /// The corners of the shortest path over the surface from `from` to `to` (both ends included), each
    /// end first moved onto the mesh within halfExtents. When `to` cannot be reached the path ends at
    /// the nearest point that can, and partial is set. False when an end is off the mesh.
    bool findPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents, std::vector<glm::vec3>& corners,
                  bool* partial = nullptr) const;
    /// Walks the surface in a straight line; false when it leaves the mesh (a wall or a drop) first.
    bool raycast(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) const;

    const NavMeshSettings& settings() const { return m_settings; }
    int tileCount() const;
    int polygonCount() const;
    glm::vec3 boundsMin() const { return m_boundsMin; }
    glm::vec3 boundsMax() const { return m_boundsMax; }

private:
    friend struct NavMeshInternals;
    struct Impl;
    NavMesh();
    std::unique_ptr<Impl> m_impl;
    NavMeshSettings m_settings;
    glm::vec3 m_boundsMin{0.0f}; ///< m, of the walkable surface
    glm::vec3 m_boundsMax{0.0f}; ///< m
};
} // namespace zorvel
