#pragma once
#include "engine/core/Registry.h"

/// Advances the objective chain once, when the player reaches it.
class CheckPoint : public zorvel::Component
{
    ZV_COMPONENT(CheckPoint)
public:
    void onCollisionEnter(const zorvel::Collision& collision) override;
    void onTriggerEnter(zorvel::Component& other) override;

private:
    void reached(const zorvel::GameObject* by);
};
