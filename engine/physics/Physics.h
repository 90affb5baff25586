#pragma once
#include <limits>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace zorvel
{
/// The nearest collider a ray met.
struct RaycastHit
{
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  ///< m, world space, where the ray enters the collider
    glm::vec3 normal{0.0f}; ///< the collider's surface normal there, facing the ray
    float distance = 0.0f;  ///< m from the ray's origin

    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

/// Questions about the simulated world. They see colliders as they stood after the last physics
/// step, plus every collider enabled or disabled since; call syncTransforms() first to see objects
/// moved since the step as well. Only colliders that take part (enabled, object active) are found.
class Physics
{
public:
    /// The layer rays skip unless asked for it.
    static constexpr int kIgnoreRaycastLayer = 2;
    static LayerMask allLayers() { return LayerMask{}; }
    static LayerMask defaultRaycastLayers() { return LayerMask{~(1u << kIgnoreRaycastLayer)}; }

    /// The nearest collider on `mask`'s layers along the ray, within maxDistance. A zero or
    /// non-finite direction, a bad origin or a non-positive distance meet nothing. A ray does not
    /// meet a collider it starts inside, nor the back of a mesh triangle.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                        LayerMask mask = defaultRaycastLayers(), bool includeTriggers = true);
    static bool raycast(glm::vec3 origin, glm::vec3 direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = defaultRaycastLayers(), bool includeTriggers = true);

    /// Every collider on `mask`'s layers that touches or overlaps the ball, each once, in the order
    /// the colliders were created. A negative or non-finite radius finds nothing.
    static std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, LayerMask mask = allLayers(),
                                                bool includeTriggers = true);
    /// The same into `out` (cleared first): a query every step keeps one list and allocates nothing.
    static void overlapSphere(glm::vec3 center, float radius, LayerMask mask, bool includeTriggers,
                              std::vector<Collider*>& out);

    /// Brings every transform change made since the last step into the simulation now.
    static void syncTransforms();

    static glm::vec3 gravity();          ///< m/s², (0, -9.81, 0) at start
    static void setGravity(glm::vec3 g); ///< ignored when not finite

    /// Two solid colliders that began touching in the last step.
    struct ContactBegin
    {
        Ref<Collider> a;      ///< the older collider of the pair (created first)
        Ref<Collider> b;      ///< the younger one
        ContactPoint contact; ///< the pair's first contact point; the normal points from b towards a
    };
    /// Two colliders whose touch began or ended in the last step.
    struct TouchPair
    {
        Ref<Collider> a; ///< the older collider of the pair (created first)
        Ref<Collider> b; ///< the younger one
    };
    struct ContactEvents
    {
        std::span<const ContactBegin> begin;
        std::span<const TouchPair> end;
    };
    /// Pairs with a trigger on either side (or both).
    struct TriggerEvents
    {
        std::span<const TouchPair> begin;
        std::span<const TouchPair> end;
    };
    /// The last physics step's begins and ends of touch, the same pairs the components' enter and
    /// exit handlers heard, in the same order; stays come only to the handlers. Valid until the next
    /// step. A handler may have destroyed a collider since: its handle then names nothing.
    static ContactEvents contactEvents();
    static TriggerEvents triggerEvents();
};
} // namespace zorvel
