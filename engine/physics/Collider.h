#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Mesh.h"

namespace zorvel
{
class Rigidbody;
namespace physics_detail
{
struct ColliderRec;
}

/// The common base of every collider shape; scene files and scripts can name it ("OBJ:Collider") to
/// reach whichever shape an object carries. The component's own enabled flag switches it in and out
/// of the simulation, cheaply, since hit volumes do that many times a second.
class Collider : public Component
{
    ZV_COMPONENT(Collider)
public:
    glm::vec3 center{0.0f}; ///< m, offset of the shape from its object's origin, in the object's own space
    bool isTrigger = false; ///< reports overlaps (trigger events) instead of pushing things apart

    /// The body this collider moves with: the nearest enabled Rigidbody on its object or above it.
    /// Null for static geometry, and always for mesh colliders (static level geometry only).
    Rigidbody* attachedRigidbody() const;
    /// World box around the shape as its object stands now (disabled or not).
    Bounds bounds() const;
    /// What the fields say about the shape; a bare Collider has none and takes no part.
    virtual ShapeDesc shapeDesc() const;
    /// Whether the shape can ride on a rigid body (mesh colliders cannot).
    virtual bool canAttach() const { return true; }

    ~Collider() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    physics_detail::ColliderRec* m_rec = nullptr; ///< the physics world's record, null until first enabled
};

class BoxCollider : public Collider
{
    ZV_COMPONENT(BoxCollider)
public:
    glm::vec3 size{1.0f}; ///< m, side lengths before the object's scale

    ShapeDesc shapeDesc() const override;
};

class SphereCollider : public Collider
{
    ZV_COMPONENT(SphereCollider)
public:
    float radius = 0.5f; ///< m, before the object's largest scale axis

    ShapeDesc shapeDesc() const override;
};

class CapsuleCollider : public Collider
{
    ZV_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f; ///< m
    float height = 2.0f; ///< m, end to end, caps included
    int direction = 1;   ///< axis of the capsule in its object's space: 0 x, 1 y, 2 z

    ShapeDesc shapeDesc() const override;
};

/// Static level geometry from a mesh asset. It never moves with a rigid body; moving its object
/// moves it, as for any static collider.
class MeshCollider : public Collider
{
    ZV_COMPONENT(MeshCollider)
public:
    AssetRef<Mesh> mesh; ///< the triangles, by asset name (assets/meshes/NAME.json)

    ShapeDesc shapeDesc() const override;
    bool canAttach() const override { return false; }
};
} // namespace zorvel
