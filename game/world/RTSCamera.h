#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A keyboard pan camera: "d"/"a" slide it along its own right axis, "s"/"w" along the world's
/// forward axis.
class RTSCamera : public zorvel::Component
{
    ZV_COMPONENT(RTSCamera)
public:
    /// Pan speed, units per second of game time.
    float PanSpeed = 10.0f;

    void update() override;
};
