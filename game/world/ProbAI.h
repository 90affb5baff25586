#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// A prop or tree that blows and hammer jumps knock away. Its object carries a rigid body and a
/// sound source.
class ProbAI : public zorvel::Component
{
    ZV_COMPONENT(ProbAI)
public:
    /// Strength of the last knock.
    float force = 0.0f;

    void start() override;
    void onCollisionEnter(const zorvel::Collision& collision) override;
    void onTriggerEnter(zorvel::Component& other) override;

    void play_Hit_Sound();

private:
    void knock(zorvel::GameObject& striker);
};
