#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The level's time limit: counted down in game time, shown as 0M:SS, a failure once it runs out.
class Time_Controller : public zorvel::Component
{
    ZV_COMPONENT(Time_Controller)
public:
    /// The countdown display.
    zorvel::Ref<zorvel::Text> timeTM;
    /// Receives "Time's Up" when the time runs out.
    zorvel::Ref<zorvel::Text> TimeUptext;

private:
    /// Seconds allowed per level index; index 12 is what a level index past the last one reads.
    std::array<std::int32_t, 13> timeToCompleteLevels{300, 310, 400, 450, 500, 310, 320, 315, 325, 330, 210, 220, 25};

public:
    /// Seconds left in the current level.
    float timeToCompleteLevel = 0.0f;
    /// Set once the time has run out, so time-up fires once.
    static bool isTimeOver;
    /// While set the countdown holds; pausing holds it through the time scale instead.
    static bool isGamePaused;

private:
    bool checkIt = false;

public:
    /// Set once the time left has dropped 10 s below the level's allowance; no one reads it.
    static bool isAttackMode;

    void start() override;
    void update() override;

    void starton_failtime();
    void Delay(float t);

private:
    /// The allowance of the level being played.
    std::int32_t allowance() const;
    zorvel::Routine failAfter(float t);
};
