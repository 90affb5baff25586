// The platform log keeps what nobody has taken yet, but not without end: a game left running for
// hours with no script reading its log must not grow with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

using namespace zorvel;

TEST(Log, lines_nobody_takes_are_kept_up_to_a_bound_the_newest_always_among_them)
{
    Log::setEcho(false);
    Log::clearCaptured();
    constexpr int kWritten = 50000;
    for (int i = 0; i < kWritten; ++i)
        log("line " + std::to_string(i));
    const auto& kept = Log::captured();
    EXPECT_LE(kept.size(), 20000u);
    EXPECT_GE(kept.size(), 10000u) << "the recent lines stay readable";
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), "line " + std::to_string(kWritten - 1));
    // What is kept is the latest run of lines, in order, with none missing.
    const int first = std::stoi(kept.front().substr(5));
    EXPECT_EQ(first + static_cast<int>(kept.size()), kWritten);
    Log::clearCaptured();
    Log::setEcho(true);
}

TEST(Log, expected_conditions_are_captured_every_time_and_shown_once_only_when_asked_for)
{
    Log::setEcho(true);
    Log::clearCaptured();
    struct Case
    {
        const char* what;
        bool verbose;
        const char* line;
        std::string shown; ///< what stderr gets from writing the line three times
    };
    const Case cases[] = {
        {"a debug line in a plain run", false, "window: no vsync (quiet run)", ""},
        {"a debug line with --verbose", true, "window: no vsync (verbose run)", "window: no vsync (verbose run)\n"},
    };
    for (const Case& c : cases)
    {
        Log::setDebugEcho(c.verbose);
        Log::clearCaptured();
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i)
            logDebug(c.line);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.shown) << c.what;
        EXPECT_EQ(Log::captured().size(), 3u) << c.what << ": scripts read every one";
    }
    // A line that is no expected condition is shown every time, verbose or not.
    Log::setDebugEcho(false);
    testing::internal::CaptureStderr();
    log("store: disk full");
    log("store: disk full");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "store: disk full\nstore: disk full\n");
    Log::clearCaptured();
}
