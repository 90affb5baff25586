#pragma once
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
struct Mesh;

/// An axis-aligned box in world space, as colliders report their extent.
struct Bounds
{
    glm::vec3 center{0.0f};  ///< m
    glm::vec3 extents{0.0f}; ///< m, half the size on each axis

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool contains(glm::vec3 p) const;
    bool intersects(const Bounds& o) const;
};

enum class ShapeKind : unsigned char
{
    None,
    Box,
    Sphere,
    Capsule,
    Mesh
};

/// What a collider's fields say about its shape, in its object's own (unscaled) space.
struct ShapeDesc
{
    ShapeKind kind = ShapeKind::None;
    glm::vec3 center{0.0f};     ///< m, offset from the object's origin
    glm::vec3 size{0.0f};       ///< m, box side lengths
    float radius = 0.0f;        ///< m, sphere and capsule
    float height = 0.0f;        ///< m, capsule length end to end, caps included
    int direction = 1;          ///< capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr; ///< mesh colliders; owned by the asset cache
    bool operator==(const ShapeDesc&) const = default;
};

/// A shape with its object's scale applied and bad sizes made safe: what gets built and tested.
struct ScaledShape
{
    ShapeKind kind = ShapeKind::None;
    glm::vec3 halfExtents{0.0f}; ///< m, box
    float radius = 0.0f;         ///< m, sphere and capsule
    float halfSegment = 0.0f;    ///< m, half the length of the capsule's core segment (0: a sphere)
    int axis = 1;                ///< capsule axis in the shape's frame
    const Mesh* mesh = nullptr;
    glm::vec3 meshScale{1.0f}; ///< per-axis scale of the mesh's vertices
    bool operator==(const ScaledShape&) const = default;
};

/// The smallest size a shape is given when its data asks for zero, a negative or a non-number.
inline constexpr float kMinShapeSize = 1e-4f; ///< m

/// Applies the object's scale the way scene authors expect (a sphere takes the largest axis, a
/// capsule's radius the larger of its two cross axes). A size that is zero, negative or not a
/// number becomes kMinShapeSize; `problem` then describes what was wrong (empty otherwise).
ScaledShape scaleShape(const ShapeDesc& desc, glm::vec3 lossyScale, std::string& problem);

/// World box around a scaled shape at a pose.
Bounds shapeBounds(const ScaledShape& s, glm::vec3 position, glm::quat rotation);

/// End points of a capsule's core segment in world space.
void capsuleSegment(const ScaledShape& s, glm::vec3 position, glm::quat rotation, glm::vec3& a, glm::vec3& b);

/// A ray's first entry into a shape. `dir` is a unit vector. A ray that starts inside a shape does
/// not hit it (it has nothing to enter), which keeps a body's own rays from stopping at itself.
struct RayEntry
{
    float distance = 0.0f; ///< m along the ray
    glm::vec3 normal{0.0f};
};
bool raySphere(glm::vec3 origin, glm::vec3 dir, float maxDistance, glm::vec3 center, float radius, RayEntry& out);
bool rayBox(glm::vec3 origin, glm::vec3 dir, float maxDistance, glm::vec3 position, glm::quat rotation,
            glm::vec3 halfExtents, RayEntry& out);
bool rayCapsule(glm::vec3 origin, glm::vec3 dir, float maxDistance, glm::vec3 a, glm::vec3 b, float radius,
                RayEntry& out);
/// Ray against a primitive scaled shape (not meshes).
bool rayShape(glm::vec3 origin, glm::vec3 dir, float maxDistance, const ScaledShape& s, glm::vec3 position,
              glm::quat rotation, RayEntry& out);

/// Whether a ball touches or overlaps a primitive scaled shape (not meshes).
bool sphereOverlapsShape(glm::vec3 center, float radius, const ScaledShape& s, glm::vec3 position, glm::quat rotation);

/// Closest point on segment ab to p.
glm::vec3 closestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b);

bool isFinite(glm::vec3 v);
bool isFinite(glm::quat q);
} // namespace zorvel
