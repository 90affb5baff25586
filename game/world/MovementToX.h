#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// One frame of a sweep mover: place the object on its axis between the bounds by the class's
/// phase, advance the phase by `rate` per second of game time, and once it passes 1 swap this
/// object's bounds and start the phase over. `axis` is 0 for world x, 2 for world z.
void sweepStep(zorvel::GameObject& object, float& min, float& max, float& t, float rate, int axis);

/// Sweeps its object back and forth along world x between two absolute coordinates, one way in
/// 1/3 second. Every carrier of this class shares one phase.
class MovementToX : public zorvel::Component
{
    ZV_COMPONENT(MovementToX)
public:
    float min = -1.0f;
    float max = 1.0f;
    /// The phase, one value for every carrier of the class, kept for the life of the process.
    static float t;

    void update() override;
};
