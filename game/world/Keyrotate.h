#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Spins its object (a pick-up key) about its own vertical axis.
class Keyrotate : public zorvel::Component
{
    ZV_COMPONENT(Keyrotate)
public:
    /// Degrees per second of game time.
    float RotationSpeed = 0.0f;

    void update() override;
};
