#pragma once
#include <string>

#include "engine/core/Registry.h"

/// Shows its hint in the level's highlighted box when the player touches it.
class Textshower : public zorvel::Component
{
    ZV_COMPONENT(Textshower)
public:
    /// The hint to show.
    std::string Text;

    void onCollisionEnter(const zorvel::Collision& collision) override;
};
