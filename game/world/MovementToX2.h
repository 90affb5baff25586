#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A second family of x sweepers with a phase of its own, so props of this class keep their own
/// rhythm beside those of MovementToX.
class MovementToX2 : public zorvel::Component
{
    ZV_COMPONENT(MovementToX2)
public:
    float min = -1.0f;
    float max = 1.0f;
    /// The phase, one value for every carrier of the class, kept for the life of the process.
    static float t;

    void update() override;
};
