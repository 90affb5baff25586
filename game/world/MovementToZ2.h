#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Another family of z sweepers with a phase of its own, so props of this class keep their own
/// rhythm beside those of MovementToZ.
class MovementToZ2 : public zorvel::Component
{
    ZV_COMPONENT(MovementToZ2)
public:
    float min = -1.0f;
    float max = 1.0f;
    /// The phase, one value for every carrier of the class, kept for the life of the process.
    static float t;

    void update() override;
};
