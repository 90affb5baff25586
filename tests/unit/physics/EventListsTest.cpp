// The step's begins and ends of touch as lists (Physics::contactEvents, Physics::triggerEvents):
// the same pairs, in the same order, as the components' enter and exit handlers heard.
#include "tests/unit/physics/PhysicsFixture.h"

using namespace zorvel;
using namespace zorvel::test;

namespace
{
using EventLists = PhysicsTest;

/// A floor, a ball just above it, a trigger zone and a kinematic visitor beside it, all listening.
const char* kWorld[] = {
    R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "PhysicsProbe"}]})",
    R"({"name": "Ball", "position": [0, 0.55, 0], "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "PhysicsProbe"}]})",
    R"({"name": "Zone", "position": [3, 2, 0], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}, {"type": "PhysicsProbe"}]})",
    R"({"name": "Visitor", "position": [6, 2, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.25},
        {"type": "PhysicsProbe"}]})",
};

std::string nameOf(const Ref<Collider>& c)
{
    return c ? c->gameObject()->name() : std::string("(gone)");
}

/// A list's pairs as "A B" lines (Physics::TouchPair or Physics::ContactBegin).
template <class Event> std::vector<std::string> pairs(std::span<const Event> list)
{
    std::vector<std::string> out;
    for (const Event& p : list)
        out.push_back(nameOf(p.a) + " " + nameOf(p.b));
    return out;
}

/// Every handler call of the world's probes, in order, as "event Self Other".
struct CallLog
{
    std::vector<std::string> lines;

    void listen(GameObject* o)
    {
        o->getComponent<PhysicsProbe>()->onEvent =
            [this](PhysicsProbe& self, const std::string& event, Component& other)
        { lines.push_back(event + " " + self.gameObject()->name() + " " + other.gameObject()->name()); };
    }

    /// The pairs that heard `event`: each pair's two calls come together, the older collider's first.
    std::vector<std::string> pairsThatHeard(const std::string& event) const
    {
        std::vector<std::string> calls;
        for (const std::string& line : lines)
            if (line.rfind(event + " ", 0) == 0)
                calls.push_back(line.substr(event.size() + 1));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < calls.size(); i += 2)
        {
            const std::string first = calls[i];
            const std::string second = i + 1 < calls.size() ? calls[i + 1] : "(none)";
            const std::size_t space = first.find(' ');
            EXPECT_EQ(second, first.substr(space + 1) + " " + first.substr(0, space))
                << event << ": the other side is told right after";
            out.push_back(first);
        }
        return out;
    }
};

/// The lists of the last step against the calls of that step, kind by kind and in order.
void expectListsMatchCalls(const CallLog& log, int step)
{
    const Physics::ContactEvents contacts = Physics::contactEvents();
    const Physics::TriggerEvents triggers = Physics::triggerEvents();
    EXPECT_EQ(pairs(contacts.begin), log.pairsThatHeard("collisionEnter")) << "step " << step;
    EXPECT_EQ(pairs(contacts.end), log.pairsThatHeard("collisionExit")) << "step " << step;
    EXPECT_EQ(pairs(triggers.begin), log.pairsThatHeard("triggerEnter")) << "step " << step;
    EXPECT_EQ(pairs(triggers.end), log.pairsThatHeard("triggerExit")) << "step " << step;
}

using Lines = std::vector<std::string>;
} // namespace

TEST_F(EventLists, a_tiny_world_lists_each_begin_and_end_of_both_kinds_as_its_handlers_heard_them)
{
    std::vector<GameObject*> objects;
    for (const char* json : kWorld)
        objects.push_back(spawn(json));
    GameObject* ball = objects[1];
    GameObject* visitor = objects[3];
    CallLog log;
    for (GameObject* o : objects)
        log.listen(o);

    // Steps until `listed` says something, each step's lists checked against that step's calls.
    int step = 0;
    const auto stepUntil = [&](const std::function<bool()>& listed)
    {
        for (int tries = 0; tries < 50; ++tries)
        {
            log.lines.clear();
            steps(1);
            expectListsMatchCalls(log, ++step);
            if (listed())
                return true;
        }
        return false;
    };

    // The ball lands: one contact begins, older collider (the floor) first.
    ASSERT_TRUE(stepUntil([] { return !Physics::contactEvents().begin.empty(); }));
    ASSERT_EQ(pairs(Physics::contactEvents().begin), Lines{"Floor Ball"});
    const Physics::ContactBegin landed = Physics::contactEvents().begin[0];
    EXPECT_NEAR(landed.contact.point.y, 0.0f, 0.02f);
    expectNear(landed.contact.normal, {0, -1, 0}, 1e-3f, "from the ball (b) towards the floor (a)");
    EXPECT_TRUE(Physics::contactEvents().end.empty());
    EXPECT_TRUE(Physics::triggerEvents().begin.empty());

    // The visitor steps into the zone while the ball rests: a trigger begins; the ball's stays
    // reach its handlers only.
    visitor->setPosition({3, 2, 0});
    const int staysBefore = probe(ball)->count("collisionStay", "Floor");
    ASSERT_TRUE(stepUntil([] { return !Physics::triggerEvents().begin.empty(); }));
    EXPECT_EQ(pairs(Physics::triggerEvents().begin), Lines{"Zone Visitor"});
    EXPECT_TRUE(Physics::contactEvents().begin.empty());
    EXPECT_EQ(probe(ball)->count("collisionStay", "Floor"), staysBefore + 1);

    // The ball is lifted away: the contact ends.
    ball->setPosition({0, 5, 0});
    ASSERT_TRUE(stepUntil([] { return !Physics::contactEvents().end.empty(); }));
    EXPECT_EQ(pairs(Physics::contactEvents().end), Lines{"Floor Ball"});
    EXPECT_TRUE(Physics::triggerEvents().end.empty());

    // The visitor walks out: the trigger ends.
    visitor->setPosition({6, 2, 0});
    ASSERT_TRUE(stepUntil([] { return !Physics::triggerEvents().end.empty(); }));
    EXPECT_EQ(pairs(Physics::triggerEvents().end), Lines{"Zone Visitor"});
    EXPECT_TRUE(Physics::triggerEvents().begin.empty());
    EXPECT_TRUE(Physics::contactEvents().end.empty());

    // A frame without a step keeps the lists; the next step replaces them.
    World::get().frame(0.0f);
    EXPECT_EQ(pairs(Physics::triggerEvents().end), Lines{"Zone Visitor"});
    log.lines.clear();
    steps(1);
    expectListsMatchCalls(log, ++step);
    EXPECT_TRUE(Physics::triggerEvents().end.empty());
    // Every begin and end of the run was heard by both sides.
    for (const auto& [object, event] : std::vector<std::pair<GameObject*, const char*>>{{objects[0], "collisionEnter"},
                                                                                        {objects[0], "collisionExit"},
                                                                                        {objects[2], "triggerEnter"},
                                                                                        {objects[2], "triggerExit"}})
        EXPECT_EQ(probe(object)->count(event), 1) << object->name() << " " << event;
}

TEST_F(EventLists, a_collider_destroyed_by_a_handler_stays_listed_by_a_handle_that_names_nothing)
{
    // The zone's handler destroys the visitor at once (the whole world goes) in the middle of the
    // delivery; the list still holds the pair, by handles.
    GameObject* zone = spawn(kWorld[2]);
    spawn(R"({"name": "Visitor", "position": [3, 2, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.25}]})");
    probe(zone)->onEvent = [](PhysicsProbe&, const std::string&, Component&) { World::get().clear(); };
    steps(1);
    ASSERT_EQ(Physics::triggerEvents().begin.size(), 1u);
    EXPECT_FALSE(Physics::triggerEvents().begin[0].a);
    EXPECT_FALSE(Physics::triggerEvents().begin[0].b);
}

#if defined(ZORVEL_ASSERTS)
TEST_F(EventLists, a_handler_that_steps_the_world_it_is_being_told_about_breaks_an_invariant)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* zone = spawn(kWorld[2]);
    spawn(kWorld[3]);
    probe(zone)->onEvent = [](PhysicsProbe&, const std::string&, Component&)
    { PhysicsWorld::get().physicsStep(0.02f); };
    World::get().find("Visitor")->setPosition({3, 2, 0});
    EXPECT_DEATH(steps(1), "delivering");
}
#endif
