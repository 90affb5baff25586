// The engine's frame and lifecycle rules that every game component relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "main/Program.h"

using namespace zorvel;

namespace
{
// Shared by every Probe, in the order the calls arrive. SetUp empties it, so a test sees only its
// own lines.
std::vector<std::string> g_trace;

// Writes each lifecycle call to g_trace as the object's name plus the call, and offers fields,
// operations and a routine for the tests to set, call and copy. update and fixedUpdate trace only
// their first call, so the expected lists stay short however many frames run.
class Probe : public Component
{
    ZV_COMPONENT(Probe)
public:
    int counter = 0;
    float speed = 1.5f;
    std::string label = "probe";
    Ref<GameObject> other;
    std::vector<int> numbers;
    int calls = 0;
    int fixedCalls = 0;
    int updateCalls = 0;

    // Searches from the newest line back and skips lifecycle lines, which share the trace with the
    // routine's. Gives an empty string when no routine has written anything.
    std::string lastRoutineStep() const
    {
        for (auto it = g_trace.rbegin(); it != g_trace.rend(); ++it)
            if (it->rfind("routine.", 0) == 0)
                return *it;
        return {};
    }
    void awake() override { g_trace.push_back(name() + ".awake"); }
    void onEnable() override { g_trace.push_back(name() + ".onEnable"); }
    void start() override { g_trace.push_back(name() + ".start"); }
    void update() override
    {
        // The counter goes up on every call, though only the first is traced, so tests can still
        // compare how many updates ran.
        if (updateCalls++ == 0)
            g_trace.push_back(name() + ".update");
    }
    void fixedUpdate() override
    {
        if (fixedCalls++ == 0)
            g_trace.push_back(name() + ".fixedUpdate");
    }
    void onDisable() override { g_trace.push_back(name() + ".onDisable"); }
    void onDestroy() override { g_trace.push_back(name() + ".onDestroy"); }
    void Ping() { ++calls; }
    void Add(int n) { counter += n; }
    // Leaves a line in the trace on each side of its two one-second waits, so the last such line
    // tells how far the routine has come.
    Routine countdown()
    {
        g_trace.push_back("routine.begin");
        co_await wait(1.0);
        g_trace.push_back("routine.after1s");
        co_await wait(1.0);
        g_trace.push_back("routine.after2s");
    }
};
ZV_DEFINE_TYPE(Probe)

void Probe::registerType(TypeBuilder<Probe>& t)
{
    t.field("counter", &Probe::counter);
    t.field("speed", &Probe::speed);
    t.field("label", &Probe::label);
    t.field("other", &Probe::other);
    t.field("numbers", &Probe::numbers);
    // Being private keeps this field out of scene data, where naming it is an unknown field, and
    // out of the copies instantiate makes.
    t.field("calls", &Probe::calls, Field::Private);
    t.operation("Ping", &Probe::Ping);
    t.operation("Add", &Probe::Add);
}

class WorldTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerAllTypes();
        // Adds the type only while its name is free, since the registry outlives the suite and
        // set-up can run again in the same process.
        if (!Registry::find("Probe"))
            Registry::add<Probe>("Probe");
    }
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        // Emptied after the world is cleared, so that lines written by probes going away at that
        // point do not reach the next test.
        g_trace.clear();
    }
    void TearDown() override { World::get().clear(); }

    static GameObject* spawn(const std::string& json)
    {
        // The check does not stop the test, because the fatal form cannot be used in a function
        // that returns a value. A refused scene is reported with its error and the caller gets
        // null.
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(json), err);
        EXPECT_NE(o, nullptr) << err;
        return o;
    }
    static void frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i)
            World::get().frame(dt);
    }
};
} // namespace

TEST_F(WorldTest, lifecycle_runs_creation_then_first_frame_before_the_first_update)
{
    spawn(R"({"name": "A", "components": [{"type": "Probe"}]})");
    // Spawning alone runs awake and onEnable. start is held back until the first frame, where it
    // comes before the physics step and the update.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"A.awake", "A.onEnable"}));
    frames(1, 0.02f); // one frame holding exactly one physics step
    EXPECT_EQ(g_trace, (std::vector<std::string>{"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update"}));
}

TEST_F(WorldTest, an_inactive_object_gets_no_calls_until_activated_and_deactivation_disables)
{
    GameObject* o = spawn(R"({"name": "B", "active": false, "components": [{"type": "Probe"}]})");
    frames(3);
    // Not even awake has run: the trace stays empty through three frames while the object is
    // inactive.
    EXPECT_TRUE(g_trace.empty());
    o->setActive(true);
    frames(1);
    o->setActive(false);
    auto* p = o->getComponent<Probe>();
    const int updatesWhileActive = p->updateCalls;
    frames(3);
    EXPECT_EQ(p->updateCalls, updatesWhileActive);
    EXPECT_EQ(g_trace.back(), "B.onDisable");
}

TEST_F(WorldTest, physics_steps_follow_game_time_and_stop_at_time_scale_zero)
{
    frames(60); // one real second at scale 1
    // Sixty frames of 1/60 s make one second, which is 50 steps of 0.02 s.
    EXPECT_EQ(Time::physicsSteps, 50);
    Time::timeScale = 0.0f;
    frames(60);
    EXPECT_EQ(Time::physicsSteps, 50);
    Time::timeScale = 0.5f;
    frames(60);
    // At half scale the same sixty frames are 0.5 s of game time and add 25 steps to the 50.
    EXPECT_EQ(Time::physicsSteps, 75);
    // A long hitch catches up at most 0.333 s of game time.
    Time::timeScale = 1.0f;
    frames(1, 5.0f);
    // Of the 5 s frame only 0.333 s counts, and 0.333 / 0.02 is 16.65, so 16 whole steps run.
    EXPECT_EQ(Time::physicsSteps, 75 + 16);
}

TEST_F(WorldTest, delayed_calls_count_game_time_and_overlapping_schedules_all_run)
{
    GameObject* o = spawn(R"({"name": "C", "components": [{"type": "Probe"}]})");
    auto* p = o->getComponent<Probe>();
    // Two calls with the same name and the same delay: the later one must neither replace the
    // earlier nor merge with it.
    p->invoke("Ping", 1.0f);
    p->invoke("Ping", 1.0f);
    p->invoke("Ping", 0.5f);
    Time::timeScale = 0.0f;
    frames(120);
    EXPECT_EQ(p->calls, 0);
    Time::timeScale = 1.0f;
    // 31 frames are about 0.517 s, just past the 0.5 s call. The 30 after them bring the total to
    // about 1.017 s, past both one-second calls. The spare frame keeps rounding from deciding the
    // result.
    frames(31);
    EXPECT_EQ(p->calls, 1);
    frames(30);
    EXPECT_EQ(p->calls, 3);
}

TEST_F(WorldTest, a_delayed_call_of_an_unknown_operation_is_refused_and_a_destroyed_target_drops_its_calls)
{
    GameObject* o = spawn(R"({"name": "D", "components": [{"type": "Probe"}]})");
    auto* p = o->getComponent<Probe>();
    EXPECT_FALSE(World::get().invoke(p, "NoSuchThing", 0.1f));
    // Falls due at 0.5 s, within the 60 frames that run after the target is gone.
    p->invoke("Ping", 0.5f);
    World::get().destroy(o);
    frames(1);
    EXPECT_EQ(World::get().find("D"), nullptr);
    frames(60); // must not touch the freed component
    SUCCEED();
}

TEST_F(WorldTest, handles_read_as_absent_once_the_target_is_destroyed)
{
    GameObject* o = spawn(R"({"name": "E", "components": [{"type": "Probe"}]})");
    Ref<GameObject> ro(o);
    Ref<Probe> rp(o->getComponent<Probe>());
    ASSERT_TRUE(ro);
    ASSERT_TRUE(rp);
    World::get().destroy(o);
    // Flushing directly completes the destruction without running a frame, so the handles are
    // checked right after it.
    World::get().flushDestroyed();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    // A new object reusing the slot is not reached through the old handle.
    GameObject* n = spawn(R"({"name": "F"})");
    EXPECT_NE(ro.get(), n);
    EXPECT_EQ(ro.get(), nullptr);
}

TEST_F(WorldTest, routines_wait_in_game_time_and_stop_with_their_object)
{
    GameObject* o = spawn(R"({"name": "G", "components": [{"type": "Probe"}]})");
    auto* p = o->getComponent<Probe>();
    p->startRoutine(p->countdown());
    // startRoutine runs the body up to its first wait at once, so this line is there before any
    // frame.
    EXPECT_EQ(p->lastRoutineStep(), "routine.begin");
    Time::timeScale = 0.5f;
    // 61 frames at half scale are about 0.508 s, short of the one-second wait. The next 60 bring
    // it to about 1.008 s, just past.
    frames(61); // 0.5 s of game time
    EXPECT_EQ(p->lastRoutineStep(), "routine.begin");
    frames(60);
    EXPECT_EQ(p->lastRoutineStep(), "routine.after1s");
    o->setActive(false);
    // 240 frames at half scale are two seconds of game time, enough to end the second wait if the
    // routine were still running.
    frames(240);
    EXPECT_EQ(p->lastRoutineStep(), "routine.after1s");
}

TEST_F(WorldTest, instantiate_copies_fields_and_points_inner_references_at_the_copies)
{
    // The path in "other" starts at the object's own name, so the reference points inside the
    // template and has to be moved to the copy's own child.
    GameObject* t = spawn(R"({"name": "bullet_normal", "active": false,
        "components": [{"type": "Probe", "counter": 7, "other": "bullet_normal/Tip"}],
        "children": [{"name": "Tip"}]})");
    GameObject* c = World::get().instantiate(t);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "bullet_normal(Clone)");
    auto* p = c->getComponent<Probe>();
    EXPECT_EQ(p->counter, 7);
    ASSERT_TRUE(p->other);
    EXPECT_EQ(p->other.get(), c->findChild("Tip"));
    EXPECT_FALSE(c->activeSelf());
}

TEST_F(WorldTest, instantiate_takes_plain_fields_as_they_are_and_leaves_outer_references_and_private_fields)
{
    GameObject* target = spawn(R"({"name": "Target"})");
    GameObject* t = spawn(R"({"name": "Spark", "components": [{"type": "Probe", "speed": 2.25,
        "label": "a label longer than any short string", "numbers": [4, 5, 6], "other": "Target"}]})");
    auto* original = t->getComponent<Probe>();
    // Makes the original's private count 1, so a copy that took it over would show 1 instead of 0.
    original->Ping();
    GameObject* first = World::get().instantiate(t);
    original->numbers.push_back(7); // the copies own their lists
    // Made after the push, so this copy has four numbers and the first has three. The quaternion
    // takes w first, so this one is no rotation.
    GameObject* second = World::get().instantiate(t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    for (GameObject* c : {first, second})
    {
        auto* p = c->getComponent<Probe>();
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->speed, 2.25f);
        EXPECT_EQ(p->label, "a label longer than any short string");
        EXPECT_EQ(p->other.get(), target) << "a reference out of the template keeps its target";
        EXPECT_EQ(p->calls, 0) << "private fields are the copy's own";
    }
    EXPECT_EQ(first->getComponent<Probe>()->numbers, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(second->getComponent<Probe>()->numbers, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(second->position(), glm::vec3(1, 2, 3));
}

TEST_F(WorldTest, operations_are_called_by_name_with_typed_arguments)
{
    GameObject* o = spawn(R"({"name": "H", "components": [{"type": "Probe"}]})");
    auto* p = o->getComponent<Probe>();
    const OperationInfo* add = p->type().operation("Add");
    ASSERT_NE(add, nullptr);
    std::string err;
    EXPECT_TRUE(add->call(p, {Value(5)}, err)) << err;
    EXPECT_EQ(p->counter, 5);
    // A wrong argument type and a missing argument both fail before the method runs, so the
    // counter checked below is still 5.
    EXPECT_FALSE(add->call(p, {Value("five")}, err));
    EXPECT_FALSE(add->call(p, {}, err));
    EXPECT_EQ(p->counter, 5);
}

TEST_F(WorldTest, bad_scene_data_is_refused_with_the_place_named)
{
    struct Case
    {
        const char* json;
        const char* mustMention;
    };
    // Each entry is one mistake and a part of the message that must point at it. The large
    // integers are chosen for what wrapping would hide: 4294967324 is 2^32 + 28 and would become a
    // harmless-looking 28, while 18446744073709551615 is 2^64 - 1 and would become -1. 2147483648
    // is one above the largest int, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {R"({"name": "X", "components": [{"type": "Probe", "countr": 1}]})", "unknown field \"countr\""},
        {R"({"name": "X", "components": [{"type": "Probe", "counter": "1"}]})", "Probe.counter"},
        {R"({"name": "X", "components": [{"type": "Probe", "other": "Missing/Path"}]})", "no object at"},
        {R"({"name": "X", "components": [{"type": "Probe", "calls": 3}]})", "unknown field \"calls\""},
        {R"({"name": "X", "children": [{"nam": "Y"}]})", "children[0]"},
        {R"({"name": "X", "position": [1, 2]})", "\"position\""},
        // A trigger volume's bindings are checked as a button's are.
        {R"({"name": "X", "components": [{"type": "TriggerBinding", "onEnter": [{"target": "X", "operation": "Nope"}]}]})",
         "onEnter[0]"},
        // Numbers a field cannot hold are refused, not wrapped or cut.
        {R"({"name": "X", "components": [{"type": "Probe", "counter": 2147483648}]})",
         "expected an int from -2147483648 to 2147483647, got 2147483648"},
        {R"({"name": "X", "components": [{"type": "Probe", "counter": -2147483649}]})", "got -2147483649"},
        {R"({"name": "X", "components": [{"type": "Probe", "counter": 4294967324}]})", "got 4294967324"},
        {R"({"name": "X", "components": [{"type": "Probe", "counter": 18446744073709551615}]})",
         "got 18446744073709551615"},
        {R"({"name": "X", "components": [{"type": "Probe", "counter": 3e45}]})", "got 3e+45"},
        {R"({"name": "X", "components": [{"type": "Probe", "counter": 2.5}]})", "got 2.5"},
        {R"({"name": "X", "components": [{"type": "Probe", "speed": 1e39}]})", "a float can hold"},
        {R"({"name": "X", "components": [{"type": "Probe", "numbers": [1, 2147483648]}]})", "Probe.numbers"},
    };
    for (const Case& c : cases)
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(c.json), err);
        EXPECT_EQ(o, nullptr) << c.json;
        EXPECT_NE(err.find(c.mustMention), std::string::npos) << "error was: " << err;
    }
    // A refused object leaves nothing behind, not even when the mistake is in a child or a later
    // component field.
    EXPECT_TRUE(World::get().roots().empty());
}

TEST_F(WorldTest, numbers_at_the_edges_of_a_field_load_exactly)
{
    std::string err;
    // The float is just inside the type's range of about 3.4028e38. 7.0 and -0.0 are written as
    // fractions but are whole numbers, so an int list takes them, as 7 and 0.
    GameObject* o = Scenes::get().spawn(
        Json::parse(R"({"name": "X", "components": [{"type": "Probe", "counter": -2147483648, "speed": -3.4e38,
                                                     "numbers": [2147483647, 7.0, -0.0]}]})"),
        err);
    ASSERT_NE(o, nullptr) << err;
    const Probe* p = o->getComponent<Probe>();
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int.
    EXPECT_EQ(p->counter, -2147483647 - 1);
    EXPECT_FLOAT_EQ(p->speed, -3.4e38f);
    EXPECT_EQ(p->numbers, (std::vector<int>{2147483647, 7, 0}));
}

TEST_F(WorldTest, a_scene_file_that_is_not_json_names_the_line)
{
    std::string name, err;
    std::vector<GameObject*> roots;
    EXPECT_FALSE(SceneLoader::parseText("{\n \"name\": \"S\",\n \"objects\": [ {\"name\": } ]\n}", "broken.json", name,
                                        roots, err));
    EXPECT_NE(err.find("broken.json: line 3"), std::string::npos) << err;
    EXPECT_TRUE(roots.empty());
}
