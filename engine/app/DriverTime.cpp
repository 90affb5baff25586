/*
 * Moves the game clock for scripts by running whole frames of m_dt seconds, the length frameDt()
 * sets. frames() and seconds() know their number of frames before they start. gameSeconds() and
 * steps() set a target on a clock in Time and let runUntil() run frames until it is reached.
 * Limits on frames, steps and frames without progress make a script end with a message instead of
 * running on.
 */
#include "engine/app/Driver.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace zorvel::driver
{
bool Driver::secondsArg(const ScriptWord& w, const char* what, bool positive, double& out)
{
    if (!numberArg(w, what, out))
        return false;
    // The comparisons are negated so that NaN is refused too: NaN > 0 is false, which makes low
    // true.
    const bool low = positive ? !(out > 0.0) : !(out >= 0.0);
    if (low || !(out <= kMaxSeconds))
        return fail(std::string(what) + " must be " + (positive ? "more than 0" : "at least 0") + " and at most " +
                    formatFloat(kMaxSeconds) + " seconds, got " + asWritten(w));
    return true;
}

// A part of a frame costs a whole one: 0.05 s at 0.02 s a frame is 2.5 and gives 3. Zero seconds
// gives 0 frames.
bool Driver::framesFor(double seconds, const char* what, std::int64_t& out)
{
    // Whole frames, rounded up; the slack keeps 2 s at 1/60 s from becoming 121 frames.
    const double exact = std::ceil(seconds / static_cast<double>(m_dt) - 1e-6);
    // Tested as a double, before the cast: a quotient beyond the range of int64 could not be
    // converted. The negated form refuses NaN as well.
    if (!(exact <= static_cast<double>(kMaxFrames)))
        return fail(std::string(what) + " " + formatFloat(seconds) + " at " + formatFloat(m_dt) +
                    " s a frame would run more than " + std::to_string(kMaxFrames) + " frames");
    out = exact > 0.0 ? static_cast<std::int64_t>(exact) : 0;
    return true;
}

bool Driver::frameDt(const Line& l)
{
    double s = 0;
    if (!usage(l, 2, 2, "frame-dt SECONDS") || !secondsArg(l.words[1], "frame-dt", true, s))
        return false;
    // A frame time a float cannot tell from 0 would stand time still.
    if (!(static_cast<float>(s) > 0.0f))
        return fail("frame-dt must be more than 0 seconds, got " + l.words[1].text);
    m_dt = static_cast<float>(s);
    return true;
}

bool Driver::frames(const Line& l)
{
    std::int64_t n = 0;
    if (!usage(l, 2, 2, "frames N") || !countArg(l.words[1], "frames", n))
        return false;
    if (n > kMaxFrames)
        return fail("frames must be at most " + std::to_string(kMaxFrames) + ", got " + l.words[1].text);
    for (std::int64_t i = 0; i < n; ++i)
        runFrame();
    return true;
}

bool Driver::seconds(const Line& l)
{
    double s = 0;
    std::int64_t n = 0;
    if (!usage(l, 2, 2, "seconds S") || !secondsArg(l.words[1], "seconds", false, s) || !framesFor(s, "seconds", n))
        return false;
    for (std::int64_t i = 0; i < n; ++i)
        runFrame();
    return true;
}

template <class Done> bool Driver::runUntil(const Line& l, Done done)
{
    // Counts frames in a row in which game time did not move; one frame that moves it starts the
    // count again.
    int frozen = 0;
    // The goal is tested before each frame, so a target already reached, as with game-seconds 0,
    // runs no frame.
    for (std::int64_t frame = 0; !done(); ++frame)
    {
        if (frame >= kMaxFrames)
            return fail(l.words[0].text + " " + l.words[1].text + ": not reached after " + std::to_string(kMaxFrames) +
                        " frames");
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
    std::int64_t atFullSpeed = 0;
    // At a time scale of 1 the frames it takes are known: past the bound it is refused before it starts.
    if (!usage(l, 2, 2, "game-seconds S") || !secondsArg(l.words[1], "game-seconds", false, s) ||
        !framesFor(s, "game-seconds", atFullSpeed))
        return false;
    // Counts from the present game time, which follows the time scale: at a scale of 0.5 it takes
    // about twice the frames of full speed.
    const double target = Time::time + s;
    // The slack accepts a sum of frame times that ends a rounding error short of the target, which
    // would otherwise cost one more frame.
    return runUntil(l, [&] { return Time::time >= target - 1e-9; });
}

bool Driver::steps(const Line& l)
{
    std::int64_t n = 0;
    if (!usage(l, 2, 2, "steps N") || !countArg(l.words[1], "steps", n))
        return false;
    if (n > kMaxSteps)
        return fail("steps must be at most " + std::to_string(kMaxSteps) + ", got " + l.words[1].text);
    const std::int64_t target = Time::physicsSteps + n;
    // Tests for at least the target, not equality, so a frame that carries the count past it also
    // ends the run.
    return runUntil(l, [&] { return Time::physicsSteps >= target; });
}
} // namespace zorvel::driver
