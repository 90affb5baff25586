#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A gate that swings open (its rotation tween starts) when struck by the object tagged
/// "opengate"; a related object is shown and hidden by timers around every strike.
class PickHammer : public zorvel::Component
{
    ZV_COMPONENT(PickHammer)
public:
    /// Shown 3 seconds after every strike; hidden 3 seconds after an "opengate" strike.
    zorvel::Ref<zorvel::GameObject> Hammer;

    void onCollisionEnter(const zorvel::Collision& collision) override;

    void hammeron();
    void hammeroff();
};
