// Memory over many scene loads: every scene of the build list (the level scene at every level index)
// is loaded in turn, a few frames run, and the next load unloads it. The engine's own counts (live
// objects and components in the slot table, the world's roots, the pool's blocks in use) must stay
// within 5 % of what the same scene had once the first ten loads are done; the resident memory is
// printed beside them (it is noisy, and under AddressSanitizer freed memory is held back on purpose).
// The pool keeps its blocks reachable, so the leak checker cannot see a leak inside it: its own
// count of blocks in use is what shows one.
//
// usage: zorvel_scene_loads [--loads N] [--seed S]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Pool.h"
#include "tests/soak/SoakKit.h"

namespace
{
struct Counts
{
    std::size_t live = 0;
    std::size_t roots = 0;
    std::size_t blocks = 0; ///< the pool's blocks in use
};

bool within(std::size_t value, std::size_t base, double fraction)
{
    const double b = static_cast<double>(base);
    return static_cast<double>(value) <= b * (1.0 + fraction) + 0.5 &&
           static_cast<double>(value) + 0.5 >= b * (1.0 - fraction);
}
} // namespace

int main(int argc, char** argv)
{
    long loads = 1000;
    unsigned long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string a = argv[i];
        if (a == "--loads")
            loads = std::atol(argv[i + 1]);
        else if (a == "--seed")
            seed = std::strtoul(argv[i + 1], nullptr, 10);
    }
    constexpr long warmUp = 10;
    constexpr int framesPerLoad = 3;
    int failures = 0;
    {
        zorvel::soak::Game game;
        std::string err;
        if (!game.open(static_cast<std::uint32_t>(seed), err))
        {
            std::fprintf(stderr, "scene loads: %s\n", err.c_str());
            return 2;
        }
        // The start-up scene runs once, at launch, as in the game: what it keeps across loads (the ad
        // controller) is made there once. The demo scene is a tool's scene and carries a controller of
        // its own. Every scene the player comes back to is loaded over and over.
        if (!zorvel::Scenes::get().loadNow("Startup", err))
        {
            std::fprintf(stderr, "scene loads: cannot load Startup: %s\n", err.c_str());
            return 1;
        }
        for (int f = 0; f < framesPerLoad; ++f)
            zorvel::soak::runFrame();
        std::vector<std::string> scenes;
        for (const std::string& s : zorvel::Scenes::get().buildList())
            if (s != "Startup" && s != "Demo")
                scenes.push_back(s);
        if (scenes.empty())
        {
            std::fprintf(stderr, "scene loads: empty build list\n");
            return 2;
        }
        std::map<std::pair<std::string, int>, Counts> baseline;
        std::size_t rssAfterWarmUp = 0, rssPeak = 0, liveMax = 0;
        long done = 0;
        for (long i = 0; i < loads; ++i, ++done)
        {
            const std::string& scene = scenes[static_cast<std::size_t>(i) % scenes.size()];
            const int level = scene == "Game_Play"
                                  ? static_cast<int>((i / static_cast<long>(scenes.size())) % zorvel::soak::levelCount)
                                  : -1;
            if (level >= 0)
                GlobalScripts::CurrLevelIndex = level;
            zorvel::Time::timeScale = 1.0f;
            if (!zorvel::Scenes::get().loadNow(scene, err))
            {
                std::fprintf(stderr, "scene loads: load %ld of %s: %s\n", i, scene.c_str(), err.c_str());
                return 1;
            }
            for (int f = 0; f < framesPerLoad; ++f)
                zorvel::soak::runFrame();
            const Counts now{zorvel::SlotTable::liveCount(), zorvel::World::get().roots().size(),
                             zorvel::pool::stats().blocksInUse};
            // A scene that moves on by itself is compared with the same move.
            const auto key = std::make_pair(scene + " -> " + zorvel::Scenes::get().activeName(), level);
            const std::size_t rss = zorvel::soak::residentBytes();
            if (i + 1 == warmUp)
                rssAfterWarmUp = rss;
            rssPeak = std::max(rssPeak, rss);
            liveMax = std::max(liveMax, now.live);
            if (i < warmUp)
                continue;
            auto [it, fresh] = baseline.emplace(key, now);
            if (fresh)
                continue;
            if (!within(now.live, it->second.live, 0.05) || !within(now.roots, it->second.roots, 0.05) ||
                !within(now.blocks, it->second.blocks, 0.05))
            {
                std::fprintf(stderr,
                             "scene loads: load %ld of %s (level %d, seed %lu): %zu live objects and components, "
                             "%zu roots, %zu pool blocks; the same scene had %zu, %zu and %zu after the first ten "
                             "loads\n",
                             i, scene.c_str(), level, seed, now.live, now.roots, now.blocks, it->second.live,
                             it->second.roots, it->second.blocks);
                if (++failures > 10)
                    break;
            }
        }
        std::printf("scene loads: %ld loads of %zu scenes, %zu (scene, level) pairs compared\n", done, scenes.size(),
                    baseline.size());
        for (const auto& [key, c] : baseline)
            std::printf("  %-36s level %2d: %6zu live, %4zu roots, %6zu pool blocks\n", key.first.c_str(), key.second,
                        c.live, c.roots, c.blocks);
        std::printf("scene loads: at most %zu live objects and components\n", liveMax);
        std::printf("scene loads: resident memory %.1f MB after %ld loads, %.1f MB at the end, %.1f MB peak "
                    "(%+.1f %% from the first; printed, not held to, as the allocator keeps what it likes)\n",
                    rssAfterWarmUp / 1048576.0, warmUp, zorvel::soak::residentBytes() / 1048576.0, rssPeak / 1048576.0,
                    rssAfterWarmUp ? 100.0 * (static_cast<double>(zorvel::soak::residentBytes()) / rssAfterWarmUp - 1.0)
                                   : 0.0);
    }
    // Every scene unloaded and the world cleared: nothing the engine made may be left.
    if (zorvel::SlotTable::liveCount() != 0)
    {
        std::fprintf(stderr, "scene loads: %zu objects or components outlive the world\n",
                     zorvel::SlotTable::liveCount());
        ++failures;
    }
    if (failures)
        return 1;
    std::printf("scene loads: ok\n");
    return 0;
}
