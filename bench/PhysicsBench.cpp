// Physics costs against their budgets, each measured beside plain Bullet stepping the same bodies in
// the same process: a level-sized scene (the player, thirty opponents with their hit volumes and
// relays, props, the level mesh), how idle trigger volumes scale, and the two queries combat uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/BulletReference.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "main/Program.h"

namespace
{
using namespace zorvel;
using Clock = std::chrono::steady_clock;
// Seconds per step for both engines, so the 150 settling steps used below cover 3 s of play.
constexpr float kDt = 0.02f;

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Takes a copy because nth_element reorders its input, and the callers read their sample lists
// more than once. For an even count it gives the upper of the two middle values: {4, 1, 3, 2}
// yields index 2 of the sorted order, so 3.
double median(std::vector<double> v)
{
    // No samples give 0.0, which the ratio code tests for before it divides.
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Call before building a scene. Type registration is done once for the process, while the world
// and the clock start afresh on each call, so a benchmark does not inherit the objects or time of
// the one before it.
void prepareWorld()
{
    // The initialiser of a local static runs on the first call only, so later benchmarks do not
    // register the types a second time.
    static const bool ready = []
    {
        Log::setEcho(false);
        return registerAllTypes();
    }();
    (void)ready;
    World::get().clear();
    Time::reset();
}

GameObject* spawn(const Json& object)
{
    // A failed spawn prints its reason to stderr and comes back as null.
    std::string err;
    GameObject* o = Scenes::get().spawn(object, err);
    if (!o)
        std::fprintf(stderr, "bench scene: %s\n", err.c_str());
    return o;
}

/// A flat level floor: an 80 x 80 m grid of 2 m cells, 3200 triangles facing up.
void putLevelMesh()
{
    auto mesh = std::make_shared<Mesh>();
    const int cells = 40;
    // One more vertex than cells along each side: 41 x 41 = 1681, stored row by row with x running
    // fastest.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh->vertices.emplace_back(-40.0f + 2.0f * x, 0.0f, -40.0f + 2.0f * z);
    // Mirrors the order in which the vertices were pushed: at(3, 2) is 2 * 41 + 3 = 85.
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    // Each cell is split along the diagonal from (x, z) to (x + 1, z + 1). The order (x, z), (x, z
    // + 1), (x + 1, z + 1) makes the normal point to +Y; swapping two corners would turn that
    // triangle to face down.
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            for (std::uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                mesh->triangles.push_back(i);
    std::string err;
    mesh->validate(err);
    Assets::put<Mesh>("bench_level", mesh);
}

Json sphereTrigger(const std::string& name, glm::vec3 p, float r, const char* layer = "Default")
{
    // A description only; nothing exists until it is spawned as part of an opponent, and p is the
    // offset from that opponent's origin at its feet.
    return {{"name", name},
            {"layer", layer},
            {"position", {p.x, p.y, p.z}},
            {"components", {{{"type", "SphereCollider"}, {"radius", r}, {"isTrigger", true}}}}};
}

/// The scene of a busy level: what a frame of play holds at most.
struct LevelScene
{
    GameObject* player = nullptr;
    // The index is also the place on the ring: opponentPose(i) belongs to opponents[i].
    std::vector<GameObject*> opponents;
    float angle = 0.0f; ///< rad, where the ring of opponents has walked to

    // Expects the empty world that prepareWorld leaves. It places everything but steps nothing, so
    // callers let the scene settle before they measure.
    void build()
    {
        // The mesh is stored first because the collider of the level names it.
        putLevelMesh();
        spawn({{"name", "Level"}, {"components", {{{"type", "MeshCollider"}, {"mesh", "bench_level"}}}}});
        // The capsule's centre sits at half its height, so the object's position is at the feet,
        // here 2 cm above the floor. Frozen rotation keeps this dynamic body upright.
        player = spawn({{"name", "Player"},
                        {"tag", "Player"},
                        {"position", {0, 0.02, 0}},
                        {"components",
                         {{{"type", "Rigidbody"}, {"mass", 70}, {"freezeRotation", true}},
                          {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}}});
        // All thirty are spawned without a position; walk() spreads them at the end of build(),
        // before a step can find them piled up. Together they bring 30 * 12 = 360 trigger volumes.
        for (int i = 0; i < 30; ++i)
        {
            // Ten hit volumes on the limbs (two at the feet, touching the floor) and two relays.
            Json children = Json::array();
            const glm::vec3 limbs[10] = {{-0.45f, 1.3f, 0.1f}, {0.45f, 1.3f, 0.1f}, {-0.5f, 1.0f, 0.2f},
                                         {0.5f, 1.0f, 0.2f},   {-0.2f, 0.1f, 0.1f}, {0.2f, 0.1f, 0.1f},
                                         {-0.2f, 0.5f, 0.15f}, {0.2f, 0.5f, 0.15f}, {-0.3f, 1.5f, 0.0f},
                                         {0.3f, 1.5f, 0.0f}};
            // These spheres stay on the Default layer, so the strike query in BM_OverlapSphere,
            // which asks for Head and Body, passes over them and finds the two boxes below.
            for (int k = 0; k < 10; ++k)
                children.push_back(sphereTrigger("Hit" + std::to_string(k), limbs[k], 0.12f));
            children.push_back(
                {{"name", "Chest"},
                 {"layer", "Body"},
                 {"position", {0, 1.2, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {0.5, 0.6, 0.3}}, {"isTrigger", true}}}}});
            children.push_back(
                {{"name", "Head"},
                 {"layer", "Head"},
                 {"position", {0, 1.7, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {0.25, 0.25, 0.25}}, {"isTrigger", true}}}}});
            opponents.push_back(
                spawn({{"name", "Enemy" + std::to_string(i)},
                       {"tag", "Enemy"},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}},
                         {{"type", "CapsuleCollider"}, {"radius", 0.35}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}},
                       {"children", children}}));
        }
        // Rows of eight, 2 m apart, inside the ring: prop 49 is in column 1 of row 6, at x = -4.7,
        // z = 5. A centre at 0.3 m puts the 0.6 m box right on the floor, so there is little to
        // settle.
        for (int i = 0; i < 50; ++i)
        {
            const float x = -7.0f + 2.0f * static_cast<float>(i % 8);
            const float z = -7.0f + 2.0f * static_cast<float>(i / 8);
            spawn({{"name", "Prop" + std::to_string(i)},
                   {"position", {x + 0.3f, 0.3, z}},
                   {"components",
                    {{{"type", "Rigidbody"}, {"mass", 5}}, {{"type", "BoxCollider"}, {"size", {0.6, 0.6, 0.6}}}}}});
        }
        walk(); // in place before the first step
    }

    /// The opponents walk round their ring, as navigation moves them each step.
    glm::vec3 opponentPose(int i, glm::quat& rotation) const
    {
        // Computed from the index and angle alone, so the reference bodies can be given the same
        // pose without reading a GameObject. Neighbours are 12 degrees apart, about 2.5 m on the
        // 12 m ring.
        const float a = angle + 6.2831853f * static_cast<float>(i) / 30.0f;
        // The angle is negated because a positive turn about Y carries +X towards -Z. With -a the
        // local X axis points outward and the local Z axis along the circle, the way the angle
        // grows.
        rotation = glm::angleAxis(-a, glm::vec3(0, 1, 0));
        return {12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)};
    }

    // Does not advance the angle itself; callers add to it first.
    void walk()
    {
        for (std::size_t i = 0; i < opponents.size(); ++i)
        {
            glm::quat q;
            const glm::vec3 p = opponentPose(static_cast<int>(i), q);
            opponents[i]->setPosition(p);
            opponents[i]->setRotation(q);
        }
    }
};

/// Our step and the reference's, alternated so that both see the same machine state.
struct StepPair
{
    std::vector<double> ours;
    std::vector<double> raw;
    std::vector<double> sync; ///< our phases, from the physics world's own clock
    std::vector<double> bullet;
    std::vector<double> pairs;
    std::vector<double> delivery;

    // The clock is read before the statistics are copied, so the bookkeeping here is not charged
    // to the step. The phases must be read right after it, as they describe the last step.
    void ourStep()
    {
        const auto start = Clock::now();
        PhysicsWorld::get().physicsStep(kDt);
        ours.push_back(microsSince(start));
        const PhysicsWorld::StepTimes t = PhysicsWorld::get().stats().lastStep;
        sync.push_back(t.sync + t.writeBack);
        bullet.push_back(t.bullet);
        pairs.push_back(t.pairs);
        delivery.push_back(t.handlers);
    }

    // Each median is taken on its own list, so the overhead is a difference of medians, not the
    // median of the differences. Medians of 120 and 80 us give a ratio of 1.5 and an overhead of
    // 40 us.
    void report(benchmark::State& state, const char* what)
    {
        const double o = median(ours);
        const double r = median(raw);
        state.counters["ours_us"] = o;
        state.counters["raw_bullet_us"] = r;
        state.counters["ratio"] = r > 0 ? o / r : 0.0;
        state.counters["overhead_us"] = o - r;
        state.counters["sync_us"] = median(sync);
        state.counters["pairs_us"] = median(pairs);
        state.counters["bullet_us"] = median(bullet);
        state.counters["delivery_us"] = median(delivery);
        char label[160];
        std::snprintf(label, sizeof label, "%s: ours %.1f us, raw Bullet %.1f us", what, o, r);
        state.SetLabel(label);
    }
};

void BM_LevelStep(benchmark::State& state)
{
    // The scene settles before it is mirrored, so both engines begin from the same resting bodies.
    // The library's own time for an iteration spans both engines and the walking; the comparison
    // is in the counters.
    prepareWorld();
    LevelScene scene;
    scene.build();
    PhysicsWorld& physics = PhysicsWorld::get();
    for (int i = 0; i < 150; ++i) // props settle and fall asleep
        physics.physicsStep(kDt);
    BulletReference reference;
    reference.mirrorWorld();
    // copies[i] is the reference body of opponents[i]; keeping this order gives both worlds the
    // same pose for the same index.
    std::vector<int> copies;
    for (GameObject* o : scene.opponents)
        copies.push_back(reference.bodyOf(o->getComponent<Rigidbody>()));
    // The reference gets its own warm-up, otherwise a settled world would be compared with one
    // just built.
    for (int i = 0; i < 150; ++i)
        reference.step(kDt);

    StepPair times;
    for (auto _ : state)
    {
        // Advanced once per round, ahead of both engines. 0.01 rad on a 12 m ring is 0.12 m a
        // step, or 6 m/s.
        scene.angle += 0.01f;
        auto start = Clock::now();
        // Moving the reference bodies is timed, as the counterpart of the transform sync inside
        // our own step.
        for (std::size_t i = 0; i < copies.size(); ++i)
        {
            glm::quat q;
            const glm::vec3 p = scene.opponentPose(static_cast<int>(i), q);
            reference.moveBody(copies[i], p, q);
        }
        benchmark::DoNotOptimize(reference.step(kDt));
        times.raw.push_back(microsSince(start));

        scene.walk(); // game code moving its objects: not the physics layer's cost
        times.ourStep();
    }
    times.report(state, "level step");
    // Read back from the counters, so report() has to come first. The two budgets are judged
    // apart: 90 us against 50 us is over on ratio (1.8) but within on overhead (40 us).
    const double ratio = state.counters["ratio"];
    const double overhead = state.counters["overhead_us"];
    state.counters["ratio_budget"] = 1.5;
    state.counters["overhead_budget_us"] = 50.0;
    state.counters["touching_pairs"] = static_cast<double>(physics.stats().touchingPairs);
    char label[256];
    std::snprintf(label, sizeof label,
                  "ours %.1f us vs raw Bullet %.1f us: ratio %.2f (budget 1.5) %s, overhead %.1f us (budget 50) %s",
                  static_cast<double>(state.counters["ours_us"]), static_cast<double>(state.counters["raw_bullet_us"]),
                  ratio, ratio <= 1.5 ? "within" : "OVER BUDGET", overhead,
                  overhead <= 50.0 ? "within" : "OVER BUDGET");
    // Replaces the shorter label that report() set.
    state.SetLabel(label);
    World::get().clear();
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

/// N trigger volumes, of which the same ten always hold a body; the rest lie idle apart. Balls in
/// balls, so that Bullet's own contact test stays cheap and what grows with N shows.
void buildTriggerField(int triggers)
{
    // The box is 1 m thick and centred at -0.5, so its top is at y = 0.
    spawn({{"name", "Floor"},
           {"position", {0, -0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}}}});
    // Rows of a hundred, 3 m apart. With a radius of 0.5 m neighbours keep a 2 m gap and hang 1 m
    // above the floor, so idle zones touch nothing.
    for (int i = 0; i < triggers; ++i)
    {
        const float x = -150.0f + 3.0f * static_cast<float>(i % 100);
        const float z = -150.0f + 3.0f * static_cast<float>(i / 100);
        spawn({{"name", "Zone" + std::to_string(i)},
               {"position", {x, 1.5, z}},
               {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}, {"isTrigger", true}}}}});
        // The visitor shares the zone's centre and is smaller, so it lies wholly inside. Being
        // kinematic it stays there, which keeps the overlap count at ten for any larger field.
        if (i < 10)
            spawn({{"name", "Visitor" + std::to_string(i)},
                   {"position", {x, 1.5, z}},
                   {"components",
                    {{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}, {"radius", 0.3}}}}});
    }
}

// Appends to the caller's lists, so repeated calls pool their samples.
void measureTriggerField(int triggers, StepPair& out, int steps)
{
    prepareWorld();
    buildTriggerField(triggers);
    PhysicsWorld& physics = PhysicsWorld::get();
    // No body here is dynamic, so nothing has to settle; a few steps get the first contacts and
    // their enter events out of the timed part.
    for (int i = 0; i < 10; ++i)
        physics.physicsStep(kDt);
    BulletReference reference;
    reference.mirrorWorld();
    for (int i = 0; i < 10; ++i)
        reference.step(kDt);
    for (int i = 0; i < steps; ++i)
    {
        auto start = Clock::now();
        benchmark::DoNotOptimize(reference.step(kDt));
        out.raw.push_back(microsSince(start));
        out.ourStep();
    }
    World::get().clear();
}

void BM_TriggerScaling(benchmark::State& state)
{
    // The budget is on the event bookkeeping (contact collection, enter/stay/exit, deliveries),
    // which must follow the overlaps and not the number of volumes. The whole step is shown
    // beside it: Bullet itself and our transform polling visit every collider each step.
    StepPair few;
    // Both sets live outside the loop: three iterations of 500 steps give 1500 samples for each
    // field size.
    StepPair many;
    for (auto _ : state)
    {
        measureTriggerField(10, few, 500);
        measureTriggerField(1000, many, 500);
    }
    // Judged on the pairs phase alone. Going from 2 us to 5 us is x2.5 and within budget, while a
    // cost proportional to the number of volumes would show near x100.
    const double pairsFew = median(few.pairs);
    const double pairsMany = median(many.pairs);
    const double ratio = pairsFew > 0 ? pairsMany / pairsFew : 0.0;
    state.counters["pairs_10_us"] = pairsFew;
    state.counters["pairs_1000_us"] = pairsMany;
    state.counters["ratio_1000_to_10"] = ratio;
    state.counters["ratio_budget"] = 3.0;
    state.counters["step_10_us"] = median(few.ours);
    state.counters["step_1000_us"] = median(many.ours);
    state.counters["sync_10_us"] = median(few.sync);
    state.counters["sync_1000_us"] = median(many.sync);
    state.counters["raw_bullet_10_us"] = median(few.raw);
    state.counters["raw_bullet_1000_us"] = median(many.raw);
    char label[256];
    std::snprintf(
        label, sizeof label,
        "event bookkeeping 10 triggers %.2f us, 1000 triggers %.2f us: x%.2f, budget x3 %s; whole step %.1f / "
        "%.1f us (raw Bullet %.1f / %.1f)",
        pairsFew, pairsMany, ratio, ratio <= 3.0 ? "within" : "OVER BUDGET", median(few.ours), median(many.ours),
        median(few.raw), median(many.raw));
    state.SetLabel(label);
}
BENCHMARK(BM_TriggerScaling)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Times batches of queries in the level scene; the per-query median of the batches.
template <class Query> void measureQueries(benchmark::State& state, const char* what, Query query)
{
    // The query receives the scene and a running number, and returns how many hits it had.
    prepareWorld();
    LevelScene scene;
    scene.build();
    for (int i = 0; i < 150; ++i)
        PhysicsWorld::get().physicsStep(kDt);
    // A single query is short beside the cost of reading the clock, so a hundred are timed
    // together and the time is divided.
    constexpr int kBatch = 100;
    std::vector<double> perQuery;
    std::size_t found = 0;
    int n = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        // The number carries on from batch to batch, so queries keep moving round the ring.
        // Summing the results also keeps the calls from being optimised away.
        for (int i = 0; i < kBatch; ++i)
            found += query(scene, n++);
        perQuery.push_back(microsSince(start) / kBatch);
    }
    const double m = median(perQuery);
    state.counters["median_us"] = m;
    state.counters["budget_us"] = 5.0;
    // At least 1 in the divisor, so a run without queries does not divide by zero.
    state.counters["hits_per_query"] = static_cast<double>(found) / std::max(1, n);
    char label[160];
    std::snprintf(label, sizeof label, "%s: median %.2f us, budget 5 us: %s", what, m,
                  m <= 5.0 ? "within budget" : "OVER BUDGET");
    state.SetLabel(label);
    World::get().clear();
}

void BM_OverlapSphere(benchmark::State& state)
{
    const LayerMask strikes = LayerMask::of({"Head", "Body"});
    measureQueries(state, "strike overlap, radius 0.2",
                   [&](LevelScene& scene, int n)
                   {
                       // A fist landing on the chest or head of one opponent after another.
                       GameObject* target = scene.opponents[static_cast<std::size_t>(n) % scene.opponents.size()];
                       // Odd numbers probe the chest and even ones the head. With thirty opponents
                       // n % 30 keeps the parity of n, so a given opponent is always probed at the
                       // same spot.
                       const glm::vec3 at =
                           target->transformPoint(n % 2 ? glm::vec3(0.0f, 1.2f, 0.2f) : glm::vec3(0.0f, 1.7f, 0.1f));
                       return Physics::overlapSphere(at, 0.2f, strikes).size();
                   });
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Raycast(benchmark::State& state)
{
    measureQueries(state, "chest ray 2.8 m and ground ray",
                   [](LevelScene& scene, int n)
                   {
                       RaycastHit hit;
                       // Odd numbers cast the chest ray, and n / 2 steps through the opponents one
                       // at a time: 1 gives opponent 0, 3 gives 1, and 61 is back at 0.
                       if (n % 2)
                       {
                           // An opponent's chest ray looking for the player.
                           GameObject* o = scene.opponents[static_cast<std::size_t>(n / 2) % scene.opponents.size()];
                           // Both returns are cast to one type, as the lambda's return type is
                           // deduced; a hit counts as 1 and a miss as 0.
                           return static_cast<std::size_t>(
                               Physics::raycast(o->position() + o->up() * 0.7f, o->forward(), 2.8f, hit));
                       }
                       // The player's ground test: straight down from its centre.
                       return static_cast<std::size_t>(
                           Physics::raycast(scene.player->position() + glm::vec3(0, 0.9f, 0), {0, -1, 0}, 1.0f, hit));
                   });
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond)->Iterations(2000);
} // namespace

namespace
{
void BM_HitVolumeSwitching(benchmark::State& state)
{
    // The player's fourteen hit volumes, half of them armed and disarmed on alternate steps, as
    // the punch and kick buttons do; the level step is timed with and without the switching.
    prepareWorld();
    LevelScene scene;
    scene.build();
    std::vector<Collider*> volumes;
    for (int i = 0; i < 14; ++i)
    {
        GameObject* v = spawn(
            {{"name", "HitVolume" + std::to_string(i)},
             {"tag", "Hit"},
             {"position", {0.3 * (i % 2 ? 1 : -1), 0.2 + 0.1 * i, 0.3}},
             {"components", {{{"type", "CapsuleCollider"}, {"radius", 0.08}, {"height", 0.3}, {"isTrigger", true}}}}});
        v->setParent(scene.player, false);
        volumes.push_back(v->getComponent<Collider>());
    }
    PhysicsWorld& physics = PhysicsWorld::get();
    // The volumes are attached before this warm-up, so the cost of adding them stays out of the
    // samples.
    for (int i = 0; i < 150; ++i)
        physics.physicsStep(kDt);
    std::vector<double> still;
    std::vector<double> switching;
    int n = 0;
    for (auto _ : state)
    {
        // Alternate steps switch; every step has the opponents walking.
        scene.angle += 0.01f;
        scene.walk();
        // Even steps leave the volumes alone. Of the odd ones, n = 1 arms, n = 3 disarms, n = 5
        // arms again.
        const bool doSwitch = n % 2 == 1;
        const bool armed = (n / 2) % 2 == 0;
        ++n;
        // Walking is done before the clock starts. The switching is inside it, so its cost counts
        // whether it falls in setEnabled or in the step that follows.
        const auto start = Clock::now();
        // Every second volume, indices 0 to 12, makes the seven that the cost is divided by below.
        if (doSwitch)
            for (std::size_t i = 0; i < volumes.size(); i += 2)
                volumes[i]->setEnabled(armed);
        physics.physicsStep(kDt);
        (doSwitch ? switching : still).push_back(microsSince(start));
    }
    // Medians of 107 and 100 us give 1 us per switch. Noise larger than the effect can make this
    // negative.
    const double perSwitch = (median(switching) - median(still)) / 7.0;
    state.counters["step_us"] = median(still);
    state.counters["step_switching_us"] = median(switching);
    state.counters["per_switch_us"] = perSwitch;
    char label[160];
    std::snprintf(label, sizeof label,
                  "7 volumes switched a step: %.2f us each (step %.1f us, %.1f us while switching)", perSwitch,
                  median(still), median(switching));
    state.SetLabel(label);
    World::get().clear();
}
BENCHMARK(BM_HitVolumeSwitching)->Unit(benchmark::kMicrosecond)->Iterations(1000);
} // namespace
