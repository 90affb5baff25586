// Navigation costs against the frame budget: a crowd of 30 agents chasing a moving target on a
// 100 x 100 m level, the step where every one of them replans at once, and building that level's mesh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "main/Program.h"

namespace
{
using Clock = std::chrono::steady_clock;
using namespace zorvel;

constexpr int kAgents = 30;
constexpr float kStep = 1.0f / 60.0f;
constexpr double kPerAgentBudgetUs = 5.0;    ///< average crowd cost an agent a step
constexpr double kWorstStepBudgetUs = 500.0; ///< no step of the whole crowd above this
constexpr double kBuildBudgetMs = 100.0;     ///< building the 100 x 100 m level

/// The level: a 100 x 100 m floor with rows of buildings and a few long walls to path around.
void addLevel(NavGeometry& g)
{
    g.addBox(glm::translate(glm::mat4(1.0f), {0, -0.1f, 0}), glm::vec3(0.0f), {100, 0.2f, 100});
    for (int i = 0; i < 40; ++i)
    {
        const float x = -42.0f + static_cast<float>(i % 8) * 12.0f;
        const float z = -40.0f + static_cast<float>(i / 8) * 20.0f;
        g.addBox(glm::translate(glm::mat4(1.0f), {x, 1.5f, z}), glm::vec3(0.0f),
                 {3.0f + static_cast<float>(i % 3), 3.0f, 4.0f});
    }
    for (int i = 0; i < 3; ++i)
        g.addBox(glm::translate(glm::mat4(1.0f), {-25.0f + 25.0f * static_cast<float>(i), 1, 10}), glm::vec3(0.0f),
                 {0.5f, 2, 30});
}

/// The same level as scene objects, so the crowd runs exactly as in the game.
std::string levelJson()
{
    std::string children;
    auto box = [&](glm::vec3 p, glm::vec3 s)
    {
        char buf[256];
        std::snprintf(
            buf, sizeof buf,
            R"(%s{"name": "B", "position": [%g, %g, %g], "components": [{"type": "BoxCollider", "size": [%g, %g, %g]}]})",
            children.empty() ? "" : ", ", p.x, p.y, p.z, s.x, s.y, s.z);
        children += buf;
    };
    box({0, -0.1f, 0}, {100, 0.2f, 100});
    for (int i = 0; i < 40; ++i)
        box({-42.0f + static_cast<float>(i % 8) * 12.0f, 1.5f, -40.0f + static_cast<float>(i / 8) * 20.0f},
            {3.0f + static_cast<float>(i % 3), 3.0f, 4.0f});
    for (int i = 0; i < 3; ++i)
        box({-25.0f + 25.0f * static_cast<float>(i), 1, 10}, {0.5f, 2, 30});
    return R"({"name": "Level", "walkable": true, "children": [)" + children + "]}";
}

/// A stand-in for the physics box collider, used only when the physics code has not registered one.
class BenchBox : public Component
{
    ZV_COMPONENT(BenchBox)
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};
ZV_DEFINE_TYPE(BenchBox)
void BenchBox::registerType(TypeBuilder<BenchBox>& t)
{
    t.field("center", &BenchBox::center);
    t.field("size", &BenchBox::size);
}

/// Microseconds of CPU this thread has used: a step's own cost, without the time the OS gave the core
/// to someone else (on a loaded machine a preempted step shows up as a whole scheduler tick).
double threadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct StepCost
{
    double cpuUs = 0.0;
    double wallUs = 0.0;
};

/// Per-step costs of a run, summed up against the budgets (judged on CPU time; wall time shown).
class StepTimes
{
public:
    void add(StepCost c)
    {
        m_cpu.push_back(c.cpuUs);
        m_wallWorst = std::max(m_wallWorst, c.wallUs);
    }
    double perAgent() const
    {
        double sum = 0.0;
        for (double v : m_cpu)
            sum += v;
        return m_cpu.empty() ? 0.0 : sum / static_cast<double>(m_cpu.size()) / kAgents;
    }
    double worst() const { return m_cpu.empty() ? 0.0 : *std::max_element(m_cpu.begin(), m_cpu.end()); }
    bool withinBudget() const { return perAgent() <= kPerAgentBudgetUs && worst() <= kWorstStepBudgetUs; }

    void count(benchmark::State& state, const std::string& prefix) const
    {
        state.counters[prefix + "per_agent_us"] = perAgent();
        state.counters[prefix + "worst_step_us"] = worst();
        state.counters[prefix + "worst_step_wall_us"] = m_wallWorst;
    }
    std::string line(const char* what) const
    {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %.2f us an agent, worst step %.0f us (wall clock %.0f us)", what, perAgent(),
                      worst(), m_wallWorst);
        return buf;
    }

private:
    std::vector<double> m_cpu; ///< CPU microseconds, one entry a crowd step
    double m_wallWorst = 0.0;  ///< the longest step by the wall clock
};

void reportBudgets(benchmark::State& state, const std::string& figures, bool within)
{
    state.counters["per_agent_budget_us"] = kPerAgentBudgetUs;
    state.counters["worst_step_budget_us"] = kWorstStepBudgetUs;
    char budget[96];
    std::snprintf(budget, sizeof budget, "; budgets %.1f us an agent, %.0f us a step: ", kPerAgentBudgetUs,
                  kWorstStepBudgetUs);
    state.SetLabel(figures + budget + (within ? "within budget" : "OVER BUDGET"));
}

/// 30 agents spread over the level, every one told each step to go where the target is, as the
/// game's chasers do.
class ChaseScene
{
public:
    ChaseScene()
    {
        registerAllTypes();
        if (!Registry::find("BoxCollider"))
            Registry::add<BenchBox>("BoxCollider");
        Log::setEcho(false);
        World::get().clear();
        std::string err;
        Scenes::get().spawn(Json::parse(levelJson()), err);
        for (int i = 0; i < kAgents; ++i)
        {
            // Start on open ground between the building rows.
            const float x = -45.0f + static_cast<float>(i % 10) * 10.0f;
            const float z = -30.0f + static_cast<float>(i / 10) * 20.0f;
            const std::string json = R"({"name": "Chaser", "position": [)" + std::to_string(x) + ", 0, " +
                                     std::to_string(z) +
                                     R"(], "components": [{"type": "NavMeshAgent", "stoppingDistance": 2}]})";
            if (GameObject* o = Scenes::get().spawn(Json::parse(json), err))
                agents.push_back(o->getComponent<NavMeshAgent>());
        }
    }
    ~ChaseScene()
    {
        World::get().clear();
        Log::setEcho(true);
    }
    bool ok() const
    {
        if (agents.size() != static_cast<std::size_t>(kAgents))
            return false;
        for (const NavMeshAgent* a : agents)
            if (!a->isOnNavMesh())
                return false;
        return true;
    }
    /// Sends everyone after the target and runs the crowd one frame; what that cost.
    StepCost step(glm::vec3 target)
    {
        const double cpu0 = threadCpuUs();
        const Clock::time_point t0 = Clock::now();
        for (NavMeshAgent* a : agents)
            a->setDestination(target);
        Navigation::get().frameUpdate(kStep);
        return {threadCpuUs() - cpu0, std::chrono::duration<double, std::micro>(Clock::now() - t0).count()};
    }

    std::vector<NavMeshAgent*> agents;
};

/// The target runs a 30 m circle round the middle of the level at 3 m/s, a little slower than the
/// chasers, so they catch up and crowd round it as the game's do.
glm::vec3 circling(int step)
{
    const float angle = static_cast<float>(step) * kStep * 3.0f / 30.0f;
    return {30.0f * std::cos(angle), 0.0f, 30.0f * std::sin(angle)};
}

void BM_NavCrowdChasingAMovingTarget(benchmark::State& state)
{
    ChaseScene scene;
    if (!scene.ok())
    {
        state.SkipWithError("the chase scene did not come up");
        return;
    }
    int n = 0;
    for (; n < 600; ++n) // let the crowd catch up and bunch round the target first
        scene.step(circling(n));
    StepTimes times;
    for (auto _ : state)
        times.add(scene.step(circling(n++)));
    times.count(state, "");
    // A crowd that stood still would be cheap to step: show this one keeps up (in a file behind it).
    std::vector<float> behind;
    for (const NavMeshAgent* a : scene.agents)
        behind.push_back(glm::distance(a->gameObject()->position(), circling(n - 1)));
    std::sort(behind.begin(), behind.end());
    state.counters["median_distance_to_target_m"] = behind[behind.size() / 2];
    reportBudgets(state, times.line("chase:"), times.withinBudget());
}
BENCHMARK(BM_NavCrowdChasingAMovingTarget)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_NavCrowdAllReplanAtOnce(benchmark::State& state)
{
    ChaseScene scene;
    if (!scene.ok())
    {
        state.SkipWithError("the chase scene did not come up");
        return;
    }
    // The target jumps between far corners: every agent needs a new long path in the same step, and
    // the path searches the crowd queues run in the steps after it, all timed.
    const glm::vec3 corners[] = {{45, 0, 45}, {-45, 0, -45}, {45, 0, -45}, {-45, 0, 45}};
    constexpr int kStepsAfter = 20;
    StepTimes jump, after;
    int k = 0;
    for (auto _ : state)
    {
        const glm::vec3 target = corners[k++ % 4];
        jump.add(scene.step(target));
        for (int i = 0; i < kStepsAfter; ++i)
            after.add(scene.step(target));
    }
    jump.count(state, "replan_");
    after.count(state, "after_");
    reportBudgets(state, jump.line("replanning step:") + "; " + after.line("steps after it:"),
                  jump.withinBudget() && after.withinBudget());
}
BENCHMARK(BM_NavCrowdAllReplanAtOnce)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_NavMeshBuild100m(benchmark::State& state)
{
    NavGeometry g;
    addLevel(g);
    NavMeshSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    std::vector<double> ms;
    int polys = 0, tiles = 0;
    for (auto _ : state)
    {
        std::string err;
        const Clock::time_point t0 = Clock::now();
        auto mesh = NavMesh::build(g, settings, err);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!mesh)
        {
            state.SkipWithError(("no mesh: " + err).c_str());
            return;
        }
        polys = mesh->polygonCount();
        tiles = mesh->tileCount();
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["budget_ms"] = kBuildBudgetMs;
    state.counters["polygons"] = polys;
    state.counters["tiles"] = tiles;
    char label[160];
    std::snprintf(label, sizeof label, "%s, cell %.2f m: median %.1f ms, budget %.0f ms: %s",
                  settings.buildThreads == 1 ? "one thread" : "all cores", settings.cellSize, median, kBuildBudgetMs,
                  median <= kBuildBudgetMs ? "within budget" : "OVER BUDGET");
    state.SetLabel(label);
}
BENCHMARK(BM_NavMeshBuild100m)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
