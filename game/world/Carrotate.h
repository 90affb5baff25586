#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Turns its object (a showroom car) about its own vertical axis by a fixed amount every rendered
/// frame, whatever the time scale: it keeps turning behind a paused world's menus.
class Carrotate : public zorvel::Component
{
    ZV_COMPONENT(Carrotate)
public:
    /// Degrees per rendered frame.
    float speed = 0.0f;

    void update() override;
};
