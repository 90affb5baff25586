#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"

/// A one-shot area explosion placed in the scene: after a delay it damages, pushes and spins
/// everything in a sphere, turns fixed car parts into loose debris, and removes itself.
class MyExplosion : public zorvel::Component
{
    ZV_COMPONENT(MyExplosion)
public:
    enum class forceDirections : std::int32_t
    {
        Forward = 0,
        Up = 1,
        Forward_Up = 2,
    };

    /// Offset from the object's position to the explosion centre, in world axes.
    glm::vec3 CenterOffset{0.0f};
    /// Seconds of game time from the object's first frame to the explosion.
    float ExplosionDelay = 0.0f;
    /// Radius of the explosion sphere.
    float Radius = 0.0f;
    /// Layers whose colliders the explosion finds.
    zorvel::LayerMask DetectLayer;
    /// Kept for the level designers; the explosion does not consult it.
    zorvel::LayerMask carlayer;
    /// Strength of the push at the centre.
    float pushForce = 0.0f;
    /// Direction of the push.
    forceDirections forceDirection = forceDirections::Forward;

    void start() override;

    void Exlode();

private:
    /// The push for a collider at `factor` of the full strength, along the explosion object's
    /// axes as they stand now; false for a direction outside the three known ones.
    bool pushVector(float factor, glm::vec3& push) const;
    /// Replaces a fixed car part with a loose copy that flies off and is gone 5 seconds later.
    void breakLoose(zorvel::GameObject& part, float factor);
};

template <> struct zorvel::EnumNames<MyExplosion::forceDirections>
{
    static std::vector<std::pair<int, const char*>> entries() { return {{0, "Forward"}, {1, "Up"}, {2, "Forward_Up"}}; }
};
