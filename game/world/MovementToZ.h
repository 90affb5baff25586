#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Sweeps its object back and forth along world z between two absolute coordinates, one way in
/// 1/2 second. Every carrier of this class shares one phase.
class MovementToZ : public zorvel::Component
{
    ZV_COMPONENT(MovementToZ)
public:
    float min = -1.0f;
    float max = 1.0f;
    /// The phase, one value for every carrier of the class, kept for the life of the process.
    static float t;

    void update() override;
};
