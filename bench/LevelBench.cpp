// Whole-game costs headless, against the frame budgets: a frame of every level of "Game_Play"
// (median and 99th percentile, and heap allocations a frame once the level runs), the growth with
// 15, 60 and 240 hand-to-hand opponents, start-up to the main menu, the load of "Game_Play", and how
// much faster than real time a scripted playthrough of a level runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "tests/soak/SoakKit.h"

// Every heap allocation of the bench binary goes through here, so a frame's allocations can be counted.
namespace
{
std::atomic<std::size_t> g_allocations{0};
/// Set while a traced frame runs (ZORVEL_ALLOC_TRACE=1 for one frame, =all for every measured
/// frame): every allocation in it prints its call stack.
std::atomic<bool> g_traceAllocations{false};
/// The level and frame being traced, printed with each stack so a run's allocations can be grouped.
std::atomic<int> g_traceLevel{-1}, g_traceFrame{-1};
thread_local bool t_inTrace = false;

void traceAllocation()
{
    if (t_inTrace)
        return;
    t_inTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    char head[96];
    const int len =
        std::snprintf(head, sizeof head, "-- allocation in a frame: level %d frame %d\n",
                      g_traceLevel.load(std::memory_order_relaxed), g_traceFrame.load(std::memory_order_relaxed));
    (void)!write(2, head, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}
} // namespace

__attribute__((noinline)) void* operator new(std::size_t n)
{
    // What the tracer itself needs (the unwinder's first use) is not the frame's.
    if (!t_inTrace)
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceAllocations.load(std::memory_order_relaxed))
        traceAllocation();
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n)
{
    return ::operator new(n);
}
__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p) noexcept
{
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
using namespace zorvel;
using Clock = std::chrono::steady_clock;

constexpr double kLevelMedianBudgetMs = 1.0;  ///< the busiest level's median frame
constexpr double kLevelP99BudgetMs = 2.5;     ///< and its 99th percentile
constexpr double kAllocationsBudget = 0.0;    ///< heap allocations a frame once a level runs
constexpr double kOpponents240BudgetMs = 8.0; ///< a frame with 240 opponents fighting
constexpr double kLoadBudgetMs = 200.0;       ///< start-up to the main menu; the load of "Game_Play"
constexpr double kRealTimeRatioBudget = 20.0; ///< a playthrough runs at least this much faster than real time
constexpr int kWarmUpFrames = 120;            ///< frames before measuring: the level's start-up is behind
constexpr int kMeasuredFrames = 600;

soak::Game& game()
{
    static soak::Game* g = []
    {
        auto* g = new soak::Game;
        std::string err;
        if (!g->open(1, err))
        {
            std::fprintf(stderr, "level bench: %s\n", err.c_str());
            std::exit(2);
        }
        return g;
    }();
    return *g;
}

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

/// The player's hands during a measured run: the start button whenever the level waits on it (the
/// world stands still until then), the stick round in a circle, a kick now and then.
void scriptedInput(int frame)
{
    if (Time::timeScale == 0.0f)
    {
        soak::callLevelOperation("StartTheGamePlay");
        soak::callLevelOperation("closeCAdds");
    }
    const float a = static_cast<float>(frame) * 0.05f;
    if (Joystick* j = Joystick::current())
        j->setAxes(std::sin(a), std::cos(a));
    Input::setAxis("Horizontal", std::sin(a));
    Input::setAxis("Vertical", std::cos(a));
    if (frame % 90 == 0)
        Input::tapButton("Kick");
}

void label(benchmark::State& state, const std::string& figures, bool within)
{
    state.SetLabel(figures + (within ? "; within budget" : "; OVER BUDGET"));
}

/// One frame of level `range(0)`: median, 99th percentile and allocations against the budgets.
void BM_LevelFrame(benchmark::State& state)
{
    game().reset(1);
    std::string err;
    const int level = static_cast<int>(state.range(0));
    if (!soak::loadLevel(level, err))
    {
        state.SkipWithError(err.c_str());
        return;
    }
    for (int f = 0; f < kWarmUpFrames; ++f)
    {
        scriptedInput(f);
        soak::runFrame();
    }
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    std::size_t allocations = 0;
    int f = kWarmUpFrames;
    const char* trace = std::getenv("ZORVEL_ALLOC_TRACE");
    const bool traceAll = trace && std::string_view(trace) == "all";
    if (trace && (*trace == '1' || traceAll))
    {
        // backtrace() loads its unwinder on first use; done here, that load is not reported as the frame's.
        void* warm[1];
        (void)backtrace(warm, 1);
        g_traceLevel = level;
    }
    if (trace && *trace == '1')
    {
        // One frame with every allocation's call stack, to find where they come from.
        g_traceFrame = f;
        scriptedInput(f++);
        g_traceAllocations = true;
        World::get().frame(soak::frameDt);
        g_traceAllocations = false;
        Log::clearCaptured();
    }
    for (auto _ : state)
    {
        // With =all every measured frame reports its allocations: the occasional ones show up too.
        g_traceFrame = f;
        scriptedInput(f++);
        const std::size_t before = g_allocations.load(std::memory_order_relaxed);
        g_traceAllocations = traceAll;
        const auto t0 = Clock::now();
        World::get().frame(soak::frameDt);
        const auto t1 = Clock::now();
        g_traceAllocations = false;
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        if (traceAll)
            for (const std::string& line : Log::captured()) // a log line costs allocations: say which
                std::fprintf(stderr, "-- log in frame %d: %s\n", f - 1, line.c_str());
        Log::clearCaptured();
        frames.push_back(ms(t1 - t0));
    }
    const double median = percentile(frames, 0.5), p99 = percentile(frames, 0.99);
    const double perFrame =
        frames.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames.size());
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["objects"] = static_cast<double>(SlotTable::liveCount());
    state.counters["time_scale"] = Time::timeScale;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "level %d: median %.3f ms, p99 %.3f ms, %.1f allocations a frame; budgets %.1f ms, %.1f ms, %.0f",
                  level, median, p99, perFrame, kLevelMedianBudgetMs, kLevelP99BudgetMs, kAllocationsBudget);
    label(state, buf, median <= kLevelMedianBudgetMs && p99 <= kLevelP99BudgetMs && perFrame <= kAllocationsBudget);
    World::get().clear();
}
BENCHMARK(BM_LevelFrame)
    ->DenseRange(0, soak::levelCount - 1)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond);

/// An arena of hand-to-hand opponents round a player who walks a circle.
std::filesystem::path arenaFile(int opponents)
{
    std::string objects =
        R"({"name": "Floor", "walkable": true, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [120, 1, 120]}]},)"
        R"({"name": "BenchPlayer", "tag": "Player", "position": [0, 1, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}]})";
    for (int i = 0; i < opponents; ++i)
    {
        const int side = 16;
        const float x = -45.0f + 6.0f * static_cast<float>(i % side);
        const float z = -45.0f + 6.0f * static_cast<float>(i / side);
        char buf[640];
        std::snprintf(
            buf, sizeof buf,
            R"(,{"name": "Opponent%d", "tag": "Enemy", "position": [%g, 1, %g], "components": [)"
            R"({"type": "Rigidbody", "mass": 70, "freezeRotation": true},)"
            R"({"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},)"
            R"({"type": "NavMeshAgent", "speed": 3.5, "stoppingDistance": 1.2},)"
            R"({"type": "FightingPed", "Target": "BenchPlayer", "navAgent": "Opponent%d", "punchRate": 1.2, "max_followdistance": 200}]})",
            i, x, z, i);
        objects += buf;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zorvel-arena-" + std::to_string(opponents) + ".json");
    std::ofstream(file) << R"({"name": "Arena", "objects": [)" << objects << "]}";
    return file;
}

void BM_Opponents(benchmark::State& state)
{
    game().reset(1);
    const int n = static_cast<int>(state.range(0));
    const std::filesystem::path file = arenaFile(n);
    std::string err;
    if (!Scenes::get().loadFileNow(file, 0, err))
    {
        state.SkipWithError(err.c_str());
        return;
    }
    GameObject* player = World::get().find("BenchPlayer");
    int f = 0;
    auto step = [&]
    {
        const float a = static_cast<float>(f++) * 0.01f;
        if (player)
            player->setPosition({10.0f * std::sin(a), 1.0f, 10.0f * std::cos(a)});
        World::get().frame(soak::frameDt);
        Log::clearCaptured();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        step();
    std::vector<double> frames;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        step();
        frames.push_back(ms(Clock::now() - t0));
    }
    const double median = percentile(frames, 0.5);
    state.counters["median_ms"] = median;
    state.counters["per_opponent_us"] = 1000.0 * median / n;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d opponents: median %.3f ms, %.2f us an opponent; budget %.1f ms at 240", n,
                  median, 1000.0 * median / n, kOpponents240BudgetMs);
    label(state, buf, n < 240 || median <= kOpponents240BudgetMs);
    World::get().clear();
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_Opponents)->Arg(15)->Arg(60)->Arg(240)->Iterations(300)->Unit(benchmark::kMillisecond);

/// Start-up to the main menu: the build list read, the start-up scene played until it hands over to
/// the menu (or the menu loaded after it when it does not), the menu's first frame run.
void BM_StartupToMainMenu(benchmark::State& state)
{
    game();
    std::vector<double> times;
    for (auto _ : state)
    {
        game().reset(1);
        std::string err;
        const auto t0 = Clock::now();
        if (!initAssets(soak::assetsDir(), err) || !Scenes::get().loadNow("Startup", err))
        {
            state.SkipWithError(err.c_str());
            return;
        }
        for (int f = 0; f < 600 && Scenes::get().activeName() != "Main_Menu"; ++f)
            soak::runFrame();
        if (Scenes::get().activeName() != "Main_Menu" && !Scenes::get().loadNow("Main_Menu", err))
        {
            state.SkipWithError(err.c_str());
            return;
        }
        soak::runFrame();
        times.push_back(ms(Clock::now() - t0));
    }
    const double median = percentile(times, 0.5);
    state.counters["median_ms"] = median;
    char buf[160];
    std::snprintf(buf, sizeof buf, "start-up to the main menu %.1f ms (median); budget %.0f ms", median, kLoadBudgetMs);
    label(state, buf, median <= kLoadBudgetMs);
    World::get().clear();
}
BENCHMARK(BM_StartupToMainMenu)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlay(benchmark::State& state)
{
    game().reset(1);
    std::string err;
    if (!Scenes::get().loadNow("Main_Menu", err))
    {
        state.SkipWithError(err.c_str());
        return;
    }
    std::vector<double> times;
    int i = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        if (!soak::loadLevel(i++ % soak::levelCount, err))
        {
            state.SkipWithError(err.c_str());
            return;
        }
        soak::runFrame();
        times.push_back(ms(Clock::now() - t0));
    }
    const double median = percentile(times, 0.5), worst = percentile(times, 1.0);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst;
    char buf[160];
    std::snprintf(buf, sizeof buf, "load of Game_Play %.1f ms (median), %.1f ms worst; budget %.0f ms", median, worst,
                  kLoadBudgetMs);
    label(state, buf, worst <= kLoadBudgetMs);
    World::get().clear();
}
BENCHMARK(BM_LoadGamePlay)->Iterations(24)->Unit(benchmark::kMillisecond);

/// A scripted playthrough of a level: 60 game seconds of play at 60 frames a second, as fast as the
/// machine runs it, against real time.
void BM_PlaythroughRealTimeRatio(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    double ratio = 0.0;
    for (auto _ : state)
    {
        game().reset(1);
        std::string err;
        if (!soak::loadLevel(level, err))
        {
            state.SkipWithError(err.c_str());
            return;
        }
        const auto t0 = Clock::now();
        const double gameStart = Time::unscaledTime;
        for (int f = 0; f < 3600; ++f)
        {
            scriptedInput(f);
            if (f == 1800)
                Input::tapButton("Jump");
            soak::runFrame();
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        ratio = (Time::unscaledTime - gameStart) / std::max(wall, 1e-9);
    }
    state.counters["x_real_time"] = ratio;
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d played %.1fx faster than real time; budget at least %.0fx", level, ratio,
                  kRealTimeRatioBudget);
    label(state, buf, ratio >= kRealTimeRatioBudget);
    World::get().clear();
}
BENCHMARK(BM_PlaythroughRealTimeRatio)->Arg(0)->Arg(soak::levelCount - 1)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
