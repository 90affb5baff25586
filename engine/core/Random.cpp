/*
 * Draws numbers from one shared generator, which starts at 1 until seeded, so a draw anywhere
 * shifts the ones that follow.
 */
#include "engine/core/Random.h"

namespace zorvel
{
std::mt19937& Random::engine()
{
    static std::mt19937 e(1);
    return e;
}

void Random::seed(std::uint32_t s)
{
    engine().seed(s);
}

int Random::range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float Random::range(float minInclusive, float maxInclusive)
{
    // An empty range returns without a draw, so the sequence does not advance.
    if (maxInclusive <= minInclusive)
        return minInclusive;
    // Drawn from 24 bits so the result is the same on every standard library.
    const float u = static_cast<float>(engine()() >> 8) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::value()
{
    return range(0.0f, 1.0f);
}
} // namespace zorvel
