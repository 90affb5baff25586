#pragma once
#include <cstdint>

namespace zorvel
{
/// The game clock. The time scale is the one pause mechanism: game time = real time x scale.
struct Time
{
    static constexpr double fixedDeltaTime = 0.02;    ///< s of game time per physics step
    static constexpr double maximumDeltaTime = 0.333; ///< s of game time caught up per frame at most

    static float timeScale;
    /// Game-time delta of this frame; inside a physics step it is the fixed step.
    static float deltaTime;
    static float unscaledDeltaTime;
    static double time;         ///< game time since start (s); inside a physics step, the step's time
    static double unscaledTime; ///< real time since start (s)
    static double fixedTime;    ///< game time of the last physics step (s)
    static std::int64_t frameCount;
    static std::int64_t physicsSteps;
    static bool inFixedStep;

    static void reset();
};
} // namespace zorvel
