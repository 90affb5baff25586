#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A fire zone: while the player stands inside one, the rescue's spray command works.
class Firechecker : public zorvel::Component
{
    ZV_COMPONENT(Firechecker)
public:
    /// True while the player is inside a fire zone; one value for the whole process, kept across
    /// level loads.
    static bool Firecheck;

    void onTriggerEnter(zorvel::Component& other) override;
    void onTriggerExit(zorvel::Component& other) override;
};
