// Costs of the engine core that every frame pays: the per-frame and per-step call lists and the
// delayed calls.
#include <benchmark/benchmark.h>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
class Ticker : public Component
{
    ZV_COMPONENT(Ticker)
public:
    int ticks = 0;
    int steps = 0;
    void update() override { ++ticks; }
    void fixedUpdate() override { ++steps; }
    void Tick() { ++ticks; }
};
ZV_DEFINE_TYPE(Ticker)
void Ticker::registerType(TypeBuilder<Ticker>& t)
{
    t.field("ticks", &Ticker::ticks);
    t.operation("Tick", &Ticker::Tick);
}

void setUp()
{
    registerAllTypes();
    if (!Registry::find("BenchTicker"))
        Registry::add<Ticker>("BenchTicker");
    World::get().clear();
    Time::reset();
}

// 1,000 active objects with three components each; one frame holding one physics step.
void BM_Frame1000Objects(benchmark::State& state)
{
    setUp();
    const Json obj = Json::parse(R"({"name": "o", "components": [{"type": "BenchTicker"}, {"type": "BenchTicker"},
                                     {"type": "BenchTicker"}]})");
    std::string err;
    for (int i = 0; i < 1000; ++i)
        Scenes::get().spawn(obj, err);
    World::get().frame(0.02f);
    for (auto _ : state)
        World::get().frame(0.02f);
    state.SetLabel("budget: 50 us a frame");
    World::get().clear();
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

// 10,000 delayed calls falling due in the same frame.
void BM_Dispatch10000DelayedCalls(benchmark::State& state)
{
    setUp();
    std::string err;
    GameObject* o = Scenes::get().spawn(Json::parse(R"({"name": "t", "components": [{"type": "BenchTicker"}]})"), err);
    auto* t = o->getComponent<Ticker>();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            t->invoke("Tick", 0.01f);
        state.ResumeTiming();
        World::get().frame(0.02f);
    }
    state.SetLabel("budget: 2 ms for 10,000");
    World::get().clear();
}
BENCHMARK(BM_Dispatch10000DelayedCalls)->Unit(benchmark::kMicrosecond);
} // namespace
