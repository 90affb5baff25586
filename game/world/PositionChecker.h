#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A facing test for level debugging: every frame it logs whether its object and the target face
/// each other.
class PositionChecker : public zorvel::Component
{
    ZV_COMPONENT(PositionChecker)
public:
    /// The other party of the test.
    zorvel::Ref<zorvel::GameObject> target;

    void update() override;
};
