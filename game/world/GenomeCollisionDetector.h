#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// An object that blows up when the hero touches it and is gone half a second later.
class GenomeCollisionDetector : public zorvel::Component
{
    ZV_COMPONENT(GenomeCollisionDetector)
public:
    void onCollisionEnter(const zorvel::Collision& collision) override;

    void off_thisgameobject();
};
