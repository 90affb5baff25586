#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A scripted attach: four seconds in, the object plays its pick-up animation, and at 6.6 seconds
/// it is attached to its holder.
class Playtutorial : public zorvel::Component
{
    ZV_COMPONENT(Playtutorial)
public:
    /// The holder.
    zorvel::Ref<zorvel::GameObject> player;
    /// The object that is animated and then attached to the holder.
    zorvel::Ref<zorvel::GameObject> player1;

    void start() override;

    void readytopick();
    void makechild();
};
