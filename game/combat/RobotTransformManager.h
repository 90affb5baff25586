#pragma once
#include "engine/core/Registry.h"

/// The player's transformation into the large robot form and back.
class RobotTransformManager : public zorvel::Component
{
    ZV_COMPONENT(RobotTransformManager)
public:
    /// The large form is active (set at the start of a transformation, before the body changes).
    static bool isHulk;
};
