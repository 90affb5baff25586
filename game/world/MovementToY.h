#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Bobs its object up and down between two absolute heights by the game clock, so every bobber
/// with the same bounds moves in step.
class MovementToY : public zorvel::Component
{
    ZV_COMPONENT(MovementToY)
private:
    /// Units per second.
    float speed = 1.0f;

public:
    float min = -1.0f;
    float max = 1.0f;

    void update() override;
};
