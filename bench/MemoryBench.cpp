// Peak memory of the game headless, against its budget: start-up, every menu, every level of
// "Game_Play" loaded and played for a few seconds, read from the process's high-water mark. Also the
// resident memory over repeated loads of the level scene, which must not climb.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tests/soak/SoakKit.h"

namespace
{
using namespace zorvel;

constexpr double kPeakBudgetMb = 150.0;      ///< resident memory at its highest, headless
constexpr double kGrowthBudgetPercent = 5.0; ///< resident memory after 200 more loads than after the first ten

soak::Game& memoryGame()
{
    static soak::Game* g = []
    {
        auto* g = new soak::Game;
        std::string err;
        if (!g->open(1, err))
        {
            std::fprintf(stderr, "memory bench: %s\n", err.c_str());
            std::exit(2);
        }
        return g;
    }();
    return *g;
}

double mb(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_PeakMemoryHeadless(benchmark::State& state)
{
    for (auto _ : state)
    {
        memoryGame().reset(1);
        std::string err;
        for (const std::string& scene : soak::menuScenes())
        {
            if (!Scenes::get().loadNow(scene, err))
            {
                state.SkipWithError(err.c_str());
                return;
            }
            for (int f = 0; f < 60; ++f)
                soak::runFrame();
        }
        for (int level = 0; level < soak::levelCount; ++level)
        {
            if (!soak::loadLevel(level, err))
            {
                state.SkipWithError(err.c_str());
                return;
            }
            for (int f = 0; f < 300; ++f)
                soak::runFrame();
        }
        World::get().clear();
    }
    // Every other benchmark of this binary runs in the same process; this one reports the highest mark
    // the process reached so far, so run it alone (--benchmark_filter=PeakMemory) for the game's own figure.
    const double peak = mb(soak::peakResidentBytes());
    state.counters["peak_MB"] = peak;
    char buf[160];
    std::snprintf(buf, sizeof buf, "peak resident %.1f MB; budget %.0f MB%s", peak, kPeakBudgetMb,
                  peak <= kPeakBudgetMb ? "; within budget" : "; OVER BUDGET");
    state.SetLabel(buf);
}
BENCHMARK(BM_PeakMemoryHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ResidentOverLevelLoads(benchmark::State& state)
{
    double first = 0.0, last = 0.0;
    for (auto _ : state)
    {
        memoryGame().reset(1);
        std::string err;
        for (int i = 0; i < 210; ++i)
        {
            if (!soak::loadLevel(i % soak::levelCount, err))
            {
                state.SkipWithError(err.c_str());
                return;
            }
            soak::runFrame();
            if (i == 9)
                first = mb(soak::residentBytes());
        }
        last = mb(soak::residentBytes());
        World::get().clear();
    }
    const double growth = first > 0.0 ? 100.0 * (last / first - 1.0) : 0.0;
    state.counters["after_10_MB"] = first;
    state.counters["after_210_MB"] = last;
    state.counters["growth_percent"] = growth;
    char buf[192];
    std::snprintf(buf, sizeof buf, "resident %.1f MB after 10 loads, %.1f MB after 210 (%+.1f %%); budget %+.0f %%%s",
                  first, last, growth, kGrowthBudgetPercent,
                  growth <= kGrowthBudgetPercent ? "; within budget" : "; OVER BUDGET");
    state.SetLabel(buf);
}
BENCHMARK(BM_ResidentOverLevelLoads)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
