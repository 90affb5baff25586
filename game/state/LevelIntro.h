#pragma once
#include "engine/core/Registry.h"

/// Starts the objective chain and puts the level into its waiting-to-start state when it is enabled.
class LevelIntro : public zorvel::Component
{
    ZV_COMPONENT(LevelIntro)
public:
    float delay = 0.0f;

    void onEnable() override;
    void start() override;

private:
    void begin();
    /// Enabled while the scene was still being created, before the controllers had registered.
    bool waitingForControllers = false;
};
