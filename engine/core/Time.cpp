/*
 * Gives the game clock its one process-wide storage; reset() returns each static to the value it
 * starts with here, so the two lists must stay in step.
 */
#include "engine/core/Time.h"

namespace zorvel
{
float Time::timeScale = 1.0f;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::fixedTime = 0.0;
std::int64_t Time::frameCount = 0;
std::int64_t Time::physicsSteps = 0;
bool Time::inFixedStep = false;

void Time::reset()
{
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    frameCount = physicsSteps = 0;
    inFixedStep = false;
}
} // namespace zorvel
