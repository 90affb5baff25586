#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// A visual effect (a fireball, sparks, smoke) that removes its own object a set time after it
/// first shows, so that copies made by game code never pile up in the scene.
class TimedEffect : public Component
{
    ZV_COMPONENT(TimedEffect)
public:
    float lifetime = 2.0f; ///< s of game time from the object's creation to its destruction

    void awake() override;
};
} // namespace zorvel
