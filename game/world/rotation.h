#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Spins its object about its own z axis.
class rotation : public zorvel::Component
{
    ZV_COMPONENT(rotation)
public:
    /// Degrees per second of game time.
    float RotationSpeed = 0.0f;

    void update() override;
};
