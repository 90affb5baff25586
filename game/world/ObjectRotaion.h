#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// Spins its object about its own vertical axis at a quarter turn a second.
class ObjectRotaion : public zorvel::Component
{
    ZV_COMPONENT(ObjectRotaion)
public:
    void update() override;
};
