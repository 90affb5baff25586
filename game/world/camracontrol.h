#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A camera volume: when the player walks in, the camera's view distance is shortened (inner) or
/// lengthened (outer).
class camracontrol : public zorvel::Component
{
    ZV_COMPONENT(camracontrol)
public:
    /// Sets the far clipping distance to 50.
    bool inner = false;
    /// Sets the far clipping distance to 100; applied after `inner`, so it wins when both are set.
    bool outer = false;
    /// The object carrying the camera affected.
    zorvel::Ref<zorvel::GameObject> Camra;

    void onTriggerEnter(zorvel::Component& other) override;
};
