// What the animators cost a frame: a crowd of guards walking on root motion, their graphs tested
// every frame and their events called by name.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
class Footsteps : public Component
{
    ZV_COMPONENT(Footsteps)
public:
    int steps = 0;
    void Step(int) { ++steps; }
    void Say(std::string) {}
    void AttackStart() {}
};
ZV_DEFINE_TYPE(Footsteps)
void Footsteps::registerType(TypeBuilder<Footsteps>& t)
{
    t.operation("Step", &Footsteps::Step);
    t.operation("Say", &Footsteps::Say);
    t.operation("AttackStart", &Footsteps::AttackStart);
}

// 100 animators: half walk on root motion (float conditions tested each frame), half loop a walk
// cycle with two events a loop. One update of all of them, as the frame runs it.
void BM_Update100Animators(benchmark::State& state)
{
    registerAllTypes();
    Assets::setRoot(ZORVEL_SOURCE_DIR "/assets");
    if (!Registry::find("BenchFootsteps"))
        Registry::add<Footsteps>("BenchFootsteps");
    World::get().clear();
    Time::reset();
    const Json walker = Json::parse(R"({"name": "walker", "components": [
        {"type": "Animator", "controller": "test_locomotion", "applyRootMotion": true}]})");
    const Json stepper = Json::parse(R"({"name": "stepper", "components": [{"type": "BenchFootsteps"},
        {"type": "Animator", "controller": "test_events"}]})");
    std::string err;
    for (int i = 0; i < 50; ++i)
    {
        GameObject* w = Scenes::get().spawn(walker, err);
        GameObject* s = Scenes::get().spawn(stepper, err);
        if (!w || !s)
        {
            state.SkipWithError(err.c_str());
            return;
        }
        w->getComponent<Animator>()->setFloat("Speed", 1.0f);
        s->getComponent<Animator>()->play("Walk");
    }
    constexpr float dt = 1.0f / 60.0f;
    AnimSystem::get().frameUpdate(dt);
    for (auto _ : state)
        AnimSystem::get().frameUpdate(dt);
    state.counters["animators"] = static_cast<double>(AnimSystem::get().size());
    state.SetLabel("budget: 50 us a frame for 100");
    World::get().clear();
}
BENCHMARK(BM_Update100Animators)->Unit(benchmark::kMicrosecond);
} // namespace
