#include "engine/app/Driver.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace zorvel::driver
{
bool Driver::frameDt(const Line& l)
{
    double s = 0;
    if (!usage(l, 2, 2, "frame-dt SECONDS") || !numberArg(l.words[1], "frame-dt", s))
        return false;
    if (!(s > 0.0) || !std::isfinite(s))
        return fail("frame-dt must be more than 0 seconds, got " + l.words[1].text);
    m_dt = static_cast<float>(s);
    return true;
}

bool Driver::frames(const Line& l)
{
    std::int64_t n = 0;
    if (!usage(l, 2, 2, "frames N") || !countArg(l.words[1], "frames", n))
        return false;
    for (std::int64_t i = 0; i < n; ++i)
        runFrame();
    return true;
}

bool Driver::seconds(const Line& l)
{
    double s = 0;
    if (!usage(l, 2, 2, "seconds S") || !numberArg(l.words[1], "seconds", s))
        return false;
    if (s < 0.0)
        return fail("seconds must be at least 0, got " + l.words[1].text);
    // Whole frames, rounded up; the slack keeps 2 s at 1/60 s from becoming 121 frames.
    const double exact = s / static_cast<double>(m_dt);
    const auto n = static_cast<std::int64_t>(std::ceil(exact - 1e-6));
    for (std::int64_t i = 0; i < n; ++i)
        runFrame();
    return true;
}

template <class Done> bool Driver::runUntil(const Line& l, Done done)
{
    int frozen = 0;
    while (!done())
    {
        const double before = Time::time;
        runFrame();
        frozen = Time::time > before ? 0 : frozen + 1;
        if (frozen >= kFrozenFrameLimit)
            return fail(l.words[0].text + " " + l.words[1].text + ": game time stood still for " +
                        std::to_string(kFrozenFrameLimit) + " frames (the time scale stays " +
                        formatFloat(Time::timeScale) + ")");
    }
    return true;
}

bool Driver::gameSeconds(const Line& l)
{
    double s = 0;
    if (!usage(l, 2, 2, "game-seconds S") || !numberArg(l.words[1], "game-seconds", s))
        return false;
    if (s < 0.0)
        return fail("game-seconds must be at least 0, got " + l.words[1].text);
    const double target = Time::time + s;
    return runUntil(l, [&] { return Time::time >= target - 1e-9; });
}

bool Driver::steps(const Line& l)
{
    std::int64_t n = 0;
    if (!usage(l, 2, 2, "steps N") || !countArg(l.words[1], "steps", n))
        return false;
    const std::int64_t target = Time::physicsSteps + n;
    return runUntil(l, [&] { return Time::physicsSteps >= target; });
}
} // namespace zorvel::driver
