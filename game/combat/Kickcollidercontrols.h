#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The player's kick volume: a straight kick into a traffic car blows the car up and hides it.
class Kickcollidercontrols : public zorvel::Component
{
    ZV_COMPONENT(Kickcollidercontrols)
private:
    /// The last car it kicked.
    zorvel::Ref<zorvel::GameObject> tempcar;

public:
    void onTriggerEnter(zorvel::Component& other) override;

    void off_thisgameobject();
};
