#pragma once
#include "engine/core/Registry.h"

/// The player's movement controller and two-button melee.
class BasicBehaviour : public zorvel::Component
{
    ZV_COMPONENT(BasicBehaviour)
public:
    /// True while the player's animator is in the straight kick; recomputed every frame.
    static bool kick_mode;
};
