/*
 * Turns collider components into plain shape descriptions and passes their lifecycle on to the
 * physics world. The shapeDesc overrides start from the base one, which carries the center, and
 * add their own kind and sizes. bounds() runs that description through scaleShape and shapeBounds
 * at the object's current pose, so it doesn't read the world's record. attachedRigidbody()
 * searches the hierarchy afresh at each call and keeps no result.
 */
#include "engine/physics/Collider.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zorvel
{
ZV_DEFINE_TYPE(Collider)
ZV_DEFINE_TYPE(BoxCollider)
ZV_DEFINE_TYPE(SphereCollider)
ZV_DEFINE_TYPE(CapsuleCollider)
ZV_DEFINE_TYPE(MeshCollider)

void Collider::registerType(TypeBuilder<Collider>& t)
{
    t.field("center", &Collider::center);
    t.field("isTrigger", &Collider::isTrigger);
}

void BoxCollider::registerType(TypeBuilder<BoxCollider>& t)
{
    t.base<Collider>();
    t.field("size", &BoxCollider::size);
}

void SphereCollider::registerType(TypeBuilder<SphereCollider>& t)
{
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius);
}

void CapsuleCollider::registerType(TypeBuilder<CapsuleCollider>& t)
{
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

void MeshCollider::registerType(TypeBuilder<MeshCollider>& t)
{
    t.base<Collider>();
    t.field("mesh", &MeshCollider::mesh);
}

// A collider that was never enabled has a null record, so freeing it does not reach for the
// physics world at all.
Collider::~Collider()
{
    // Normally onDestroy has run; this covers a component freed without it.
    if (m_rec)
        PhysicsWorld::get().colliderDestroyed(*this);
}

void Collider::onEnable()
{
    PhysicsWorld::get().colliderEnabled(*this);
}

void Collider::onDisable()
{
    PhysicsWorld::get().colliderDisabled(*this);
}

void Collider::onDestroy()
{
    PhysicsWorld::get().colliderDestroyed(*this);
}

ShapeDesc Collider::shapeDesc() const
{
    ShapeDesc s;
    s.center = center;
    return s;
}

Rigidbody* Collider::attachedRigidbody() const
{
    if (!canAttach())
        return nullptr;
    // The walk starts at the collider's own object, so the nearest body wins. A disabled or
    // destroyed body is passed over and the search goes on upwards. The type must be exactly
    // Rigidbody; a type derived from it would not match.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (&c->type() == &typeOf<Rigidbody>() && !c->isDestroyed() && c->enabled())
                return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

Bounds Collider::bounds() const
{
    const ShapeDesc desc = shapeDesc();
    const GameObject* o = gameObject();
    std::string problem;
    const ScaledShape s = scaleShape(desc, o->lossyScale(), problem);
    // A center that is not finite counts as no offset, so the box still surrounds the object's
    // origin.
    const glm::vec3 c = isFinite(desc.center) ? desc.center : glm::vec3(0.0f);
    const glm::vec3 position = o->transformPoint(c);
    const glm::quat rotation = o->rotation();
    // A broken pose gives an empty box at the world origin instead of letting NaN spread into the
    // caller's tests.
    if (!isFinite(position) || !isFinite(rotation))
        return Bounds{};
    return shapeBounds(s, position, rotation);
}

ShapeDesc BoxCollider::shapeDesc() const
{
    ShapeDesc s = Collider::shapeDesc();
    s.kind = ShapeKind::Box;
    s.size = size;
    return s;
}

ShapeDesc SphereCollider::shapeDesc() const
{
    ShapeDesc s = Collider::shapeDesc();
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

ShapeDesc CapsuleCollider::shapeDesc() const
{
    ShapeDesc s = Collider::shapeDesc();
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ShapeDesc MeshCollider::shapeDesc() const
{
    ShapeDesc s = Collider::shapeDesc();
    s.kind = ShapeKind::Mesh;
    // A null mesh is accepted here; scaleShape later turns it into a shape of kind None.
    s.mesh = mesh.get();
    return s;
}
} // namespace zorvel
