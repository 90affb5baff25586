#pragma once
#include <cstdint>
#include <random>

namespace zorvel
{
/// The engine's uniform generator, seeded once per run so scripted runs repeat.
class Random
{
public:
    static void seed(std::uint32_t s);
    /// Integer in [minInclusive, maxExclusive); min when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Float in [min, max].
    static float range(float minInclusive, float maxInclusive);
    static float value(); ///< [0, 1]
    static std::mt19937& engine();
};
} // namespace zorvel
