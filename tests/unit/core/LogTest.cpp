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
