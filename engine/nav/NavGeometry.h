#pragma once
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
class GameObject;

/// A triangle soup in world space: what the navigation mesh is built from.
struct NavGeometry
{
    std::vector<glm::vec3> vertices; ///< world positions, m
    /// Three vertex indices a triangle. A face points along (v1 - v0) x (v2 - v0), out of a solid; only
    /// faces pointing up can be walked on.
    std::vector<int> triangles;

    bool empty() const { return triangles.empty(); }
    std::size_t triangleCount() const { return triangles.size() / 3; }

    /// A box of `size` around `center`, both in the local space of `localToWorld`.
    void addBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size);
    /// Triangles given in local space; indices are relative to `localVertices`.
    void addMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& localVertices,
                 const std::vector<int>& localTriangles);
};

/// Mesh asset files read for MeshCollider shapes: assets/meshes/NAME.json holding
/// {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]}, local to the collider's object and wound
/// as NavGeometry::triangles.
struct NavMeshAsset
{
    static constexpr const char* folder = "meshes";
    static constexpr const char* extension = ".json";

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    /// Parses a mesh file; false with err naming the bad entry (index out of range, not a number...).
    static bool parseText(const std::string& text, NavMeshAsset& out, std::string& err);
};

/// Walks the loaded objects and gathers, in world space, the collider shapes of the ground marked
/// walkable and of every static collider that stands on it (walls, props, parked cars), so agents
/// walk around what blocks the way. Without a walkable object nothing is gathered. Objects that move
/// (those with a NavMeshAgent or a Rigidbody) and objects marked navIgnore are left out with their
/// children, as are trigger volumes. Shapes are read through reflection by type name (BoxCollider,
/// MeshCollider, SphereCollider, CapsuleCollider), so navigation does not depend on the physics code.
/// Problems with single shapes (a missing mesh asset) are logged and the shape is left out.
void collectWalkableGeometry(NavGeometry& out);

/// Identity of the objects in the mesh that are active now (the walkable ones and the static
/// colliders), in hierarchy order: when it changes the navigation mesh is out of date. Cheap enough
/// to take every frame.
struct WalkableSet
{
    std::vector<std::uint64_t> ids; ///< slot index and generation of each object in the mesh
    int walkable = 0;               ///< how many of them are marked walkable
    bool operator==(const WalkableSet&) const = default;
};
WalkableSet currentWalkableSet();
/// The same into `out`, reusing its storage (the per-frame check allocates nothing).
void currentWalkableSet(WalkableSet& out);
} // namespace zorvel
