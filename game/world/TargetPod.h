#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The direction arrow: every frame it turns to point at the mission's current goal.
class TargetPod : public zorvel::Component
{
    ZV_COMPONENT(TargetPod)
public:
    /// The object the arrow points at; the missions write it each time the goal changes.
    zorvel::Ref<zorvel::GameObject> arrowTarget;

    void update() override;

    void setarowtarget(zorvel::GameObject* setarrow);
};
