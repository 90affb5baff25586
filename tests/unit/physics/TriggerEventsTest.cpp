// Trigger volumes: which pairs report, when enter, stay and exit come, and what switching
// colliders off and on does.
#include "tests/unit/physics/PhysicsFixture.h"

using namespace zorvel;
using namespace zorvel::test;

namespace
{
/// A 2 m trigger box at the origin, listening.
const char* kZone = R"({"name": "Zone", "components": [
    {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsProbe"}]})";

/// A kinematic ball of radius 0.25 at x, listening.
std::string ball(float x, bool colliderEnabled = true, bool trigger = false)
{
    // std::to_string writes six fixed decimals, so ball(0.3f) puts the ball at 0.300000. The two
    // flags are written out as the words true and false because they land inside JSON text.
    return R"({"name": "Ball", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true},
        {"type": "SphereCollider", "radius": 0.25, "enabled": )" +
           (colliderEnabled ? "true" : "false") + R"(, "isTrigger": )" + (trigger ? "true" : "false") +
           R"(}, {"type": "PhysicsProbe"}]})";
}

using TriggerEvents = PhysicsTest;
} // namespace

// The ball is moved by hand from x = -3 to x = 2.9 in strides of 0.1, with one simulation step at
// each place. The box ends 1 m from the origin and the ball adds 0.25 m, so the two overlap while
// x is within 1.25 of the centre.
TEST_F(TriggerEvents, a_body_passing_through_enters_once_stays_while_inside_and_exits_once)
{
    GameObject* zone = spawn(kZone);
    GameObject* b = spawn(ball(-3.0f));
    int insideSteps = 0;
    for (int i = 0; i < 60; ++i)
    {
        // The ball is placed before the step so that the step judges the new place. Working the
        // place out from i, instead of adding 0.1 each time, keeps rounding errors from building
        // up over the 60 steps.
        b->setPosition({-3.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f});
        steps(1);
        // Places from -1.2 (i = 18) to 1.2 (i = 42) count as inside, which makes 25 steps. The
        // limit of 1.24 lies between the neighbouring places 1.2 and 1.3, so float rounding cannot
        // change the count.
        if (std::abs(b->position().x) < 1.24f)
            ++insideSteps;
    }
    for (PhysicsProbe* p : {probe(zone), probe(b)})
    {
        // An entry in heard is the event, a space and the name of the other object, so the two
        // sides expect the same story with the names swapped.
        const std::string other = p == probe(zone) ? "Ball" : "Zone";
        EXPECT_EQ(p->count("triggerEnter", other), 1);
        EXPECT_EQ(p->count("triggerExit", other), 1);
        // With 25 inside steps, 24 to 26 stays are accepted. The step that reports the enter
        // reports no stay, which accounts for 24; the rest is slack for a step at the edge of the
        // box.
        EXPECT_GE(p->count("triggerStay", other), insideSteps - 1);
        EXPECT_LE(p->count("triggerStay", other), insideSteps + 1);
        // The test has to stop here when nothing was heard, because front() and back() on an empty
        // vector are undefined.
        ASSERT_FALSE(p->heard.empty());
        EXPECT_EQ(p->heard.front(), "triggerEnter " + other);
        EXPECT_EQ(p->heard.back(), "triggerExit " + other);
        // Nothing but stays between the enter and the exit.
        for (std::size_t i = 1; i + 1 < p->heard.size(); ++i)
            EXPECT_EQ(p->heard[i], "triggerStay " + other) << i;
    }
}

// A trigger pair needs a Rigidbody on either side, and a kinematic one is enough. A collision
// between solid colliders needs a dynamic body, so the kinematic rows that expect collisionEnter
// expect none.
TEST_F(TriggerEvents, a_pair_reports_only_with_a_rigidbody_on_one_side)
{
    struct Case
    {
        const char* name;
        // Both strings hold component objects without the enclosing brackets, so that the loop can
        // put them in its own list and append a probe to the first.
        const char* first;  // components of the first object
        const char* second; // components of the second, overlapping it
        const char* event;  // what the first object hears
        int expected;
    };
    // The dynamic bodies switch gravity off so that they do not fall away from the overlap during
    // the three steps.
    const Case cases[] = {
        {"static trigger, static collider", R"({"type": "BoxCollider", "isTrigger": true})",
         R"({"type": "SphereCollider"})", "triggerEnter", 0},
        {"static trigger, static trigger", R"({"type": "BoxCollider", "isTrigger": true})",
         R"({"type": "SphereCollider", "isTrigger": true})", "triggerEnter", 0},
        {"static trigger, kinematic collider", R"({"type": "BoxCollider", "isTrigger": true})",
         R"({"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"})", "triggerEnter", 1},
        {"static trigger, kinematic trigger", R"({"type": "BoxCollider", "isTrigger": true})",
         R"({"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "isTrigger": true})", "triggerEnter",
         1},
        {"static trigger, dynamic collider", R"({"type": "BoxCollider", "isTrigger": true})",
         R"({"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"})", "triggerEnter", 1},
        {"kinematic trigger, static collider",
         R"({"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "isTrigger": true})",
         R"({"type": "SphereCollider"})", "triggerEnter", 1},
        {"static collider, kinematic collider", R"({"type": "BoxCollider"})",
         R"({"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"})", "collisionEnter", 0},
        {"kinematic collider, kinematic collider",
         R"({"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"})",
         R"({"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider"})", "collisionEnter", 0},
        {"static collider, dynamic collider", R"({"type": "BoxCollider"})",
         R"({"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"})", "collisionEnter", 1},
    };
    for (const Case& c : cases)
    {
        // Every row starts from an empty world. Otherwise the First and Second of the row before
        // would still overlap the new pair and add events of their own.
        World::get().clear();
        GameObject* first =
            spawn(std::string(R"({"name": "First", "components": [)") + c.first + R"(, {"type": "PhysicsProbe"}]})");
        // Second carries no probe, so each row is judged from the side of First alone.
        spawn(std::string(R"({"name": "Second", "position": [0.6, 0, 0], "components": [)") + c.second + "]}");
        // Three steps of a reporting pair give one enter and two stays, hence the 3 entries
        // expected below. A pair that must stay silent leaves the list empty.
        steps(3);
        EXPECT_EQ(probe(first)->count(c.event), c.expected) << c.name;
        // Whatever reported, it reported the one pair and nothing else.
        EXPECT_EQ(probe(first)->heard.size(), c.expected ? 3u : 0u) << c.name;
    }
}

// Enabling a collider that already lies inside a trigger must count as an arrival, although
// nothing moved across the surface. Both sides are triggers here, and the pair reports thanks to
// the ball's kinematic body.
TEST_F(TriggerEvents, enabling_a_trigger_inside_another_fires_one_enter)
{
    GameObject* zone = spawn(kZone);
    // At x = 0.3 with radius 0.25 the ball spans 0.05 to 0.55, well within the box that ends at 1.
    // Its collider starts disabled, so the first three steps must be silent.
    GameObject* b = spawn(ball(0.3f, false, true));
    steps(3);
    EXPECT_TRUE(probe(zone)->heard.empty());
    get<Collider>(b)->setEnabled(true);
    // Of these five steps the first reports the enter and the other four report stays.
    steps(5);
    EXPECT_EQ(probe(zone)->count("triggerEnter", "Ball"), 1);
    EXPECT_EQ(probe(zone)->count("triggerStay", "Ball"), 4);
    EXPECT_EQ(probe(b)->count("triggerEnter", "Zone"), 1);
    EXPECT_EQ(probe(b)->count("triggerStay", "Zone"), 4);
}

// An exit means that a collider moved out, not that it was switched off. The pair is forgotten
// while the collider takes no part, so its return to the same place is a fresh enter.
TEST_F(TriggerEvents, leaving_the_simulation_sends_no_exit_and_coming_back_inside_enters_again)
{
    // Each way a collider stops taking part: its own flag, its object, a parent object.
    const std::vector<std::pair<const char*, std::function<void(GameObject*, bool)>>> ways = {
        {"collider disabled", [](GameObject* b, bool on) { b->getComponent<Collider>()->setEnabled(on); }},
        {"object deactivated", [](GameObject* b, bool on) { b->setActive(on); }},
        {"parent deactivated", [](GameObject* b, bool on) { b->parent()->setActive(on); }},
    };
    for (const auto& [name, setTakingPart] : ways)
    {
        World::get().clear();
        GameObject* zone = spawn(kZone);
        // The ball gets a parent in all three cases, though one case alone switches it, so that
        // the setup is the same whichever way is tried.
        GameObject* holder = spawn(R"({"name": "Holder"})");
        GameObject* b = spawn(ball(0.3f));
        b->setParent(holder);
        // Two steps give the enter and one stay. That stay is the one still counted after the
        // collider has been switched off.
        steps(2);
        ASSERT_EQ(probe(zone)->count("triggerEnter", "Ball"), 1) << name;
        setTakingPart(b, false);
        steps(3);
        EXPECT_EQ(probe(zone)->count("triggerExit"), 0) << name;
        EXPECT_EQ(probe(zone)->count("triggerStay"), 1) << name; // only the step before it left
        setTakingPart(b, true);
        // The first of these steps brings the second enter; the exit count must still be 0, so the
        // missing exit was not merely delayed.
        steps(2);
        EXPECT_EQ(probe(zone)->count("triggerEnter", "Ball"), 2) << name;
        EXPECT_EQ(probe(zone)->count("triggerExit"), 0) << name;
    }
}

// This is the pattern of an attack volume that is switched on for single steps. Each enabled step
// follows a disabled one, or is the first, so it counts as a new enter and no step is left to
// report a stay.
TEST_F(TriggerEvents, a_hit_volume_switched_every_step_enters_each_time_and_never_exits)
{
    GameObject* zone = spawn(kZone);
    GameObject* b = spawn(ball(0.3f, true, true));
    auto* volume = get<Collider>(b);
    int enabledSteps = 0;
    for (int i = 0; i < 20; ++i)
    {
        // Even steps are enabled, so 20 steps hold 10 enabled ones and 10 enters are expected. The
        // last step, i = 19, leaves the collider off, which the object count at the end relies on.
        volume->setEnabled(i % 2 == 0);
        enabledSteps += i % 2 == 0;
        steps(1);
    }
    EXPECT_EQ(probe(zone)->count("triggerEnter", "Ball"), enabledSteps);
    EXPECT_EQ(probe(zone)->count("triggerStay"), 0);
    EXPECT_EQ(probe(zone)->count("triggerExit"), 0);
    // Switching does not pile up simulation objects.
    EXPECT_EQ(PhysicsWorld::get().stats().bulletObjects, 1u + 0u + 1u); // zone, ball body (collider off)
}

TEST_F(TriggerEvents, events_reach_the_collider_object_and_its_body_object_once_each)
{
    GameObject* zone = spawn(kZone);
    // The hand sits at 5 - 4.5 = 0.5 in world space, inside the zone, while the body object itself
    // is at 5, outside it. The body has no collider of its own, so what it hears must come through
    // the hand.
    GameObject* body = spawn(R"({"name": "Body", "position": [5, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "PhysicsProbe"}],
        "children": [{"name": "Hand", "position": [-4.5, 0, 0], "components": [
            {"type": "SphereCollider", "radius": 0.2, "isTrigger": true}, {"type": "PhysicsProbe"}]}]})");
    GameObject* hand = body->findChild("Hand");
    // The ball spans 0.6 to 1.0 in height, inside the zone, and is about 0.94 m from the hand, so
    // the two do not touch and add no events between them.
    GameObject* single = spawn(R"({"name": "Single", "position": [0, 0.8, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.2},
        {"type": "PhysicsProbe"}]})");
    steps(1);
    // The hand has no Rigidbody and is attached to the one on its parent, which is the link that
    // carries the event up to the body.
    EXPECT_EQ(get<Collider>(hand)->attachedRigidbody(), get<Rigidbody>(body));
    EXPECT_EQ(probe(hand)->count("triggerEnter", "Zone"), 1);
    EXPECT_EQ(probe(body)->count("triggerEnter", "Zone"), 1);
    EXPECT_EQ(probe(single)->count("triggerEnter", "Zone"), 1); // collider and body on one object: once
    EXPECT_EQ(probe(zone)->count("triggerEnter", "Hand"), 1);   // the zone hears the collider, not the body
    EXPECT_EQ(probe(zone)->count("triggerEnter", "Single"), 1);
}

TEST_F(TriggerEvents, events_come_in_the_order_the_colliders_were_created)
{
    // Created A, B, C but placed so that space and the broadphase would suggest another order.
    for (const char* json :
         {R"({"name": "A", "position": [0.4, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})",
          R"({"name": "B", "position": [-0.4, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})",
          R"({"name": "C", "position": [0, 0.4, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})"})
        spawn(json);
    // The ball is the one listener, and its kinematic body lets the three static triggers report.
    // They overlap one another too, but a static pair is silent.
    GameObject* b = spawn(ball(0.0f));
    // A single step yields enters without stays, so the whole list can be compared, order
    // included.
    steps(1);
    EXPECT_EQ(probe(b)->heard, (std::vector<std::string>{"triggerEnter A", "triggerEnter B", "triggerEnter C"}));
}

TEST_F(TriggerEvents, handlers_may_deactivate_and_destroy_what_the_step_reported)
{
    // The ball enters two zones in one step; the first zone's handler takes the ball out and asks
    // for its own object's destruction, the ball must then not reach the second zone.
    GameObject* first = spawn(R"({"name": "First", "components": [
        {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsProbe"}]})");
    GameObject* second = spawn(R"({"name": "Second", "components": [
        {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsProbe"}]})");
    GameObject* b = spawn(ball(0.2f));
    // The record is kept outside the probe because First, and its probe with it, is gone by the
    // time the list is checked.
    std::vector<std::string> firstHeard;
    // First was created before Second, so its pair is delivered first and this handler runs while
    // the ball's other events are still waiting.
    probe(first)->onEvent = [&firstHeard](PhysicsProbe& self, const std::string& event, Component& other)
    {
        firstHeard.push_back(event + " " + other.gameObject()->name());
        other.gameObject()->setActive(false);
        World::get().destroy(self.gameObject());
    };
    steps(1); // the frame ends with First destroyed
    EXPECT_EQ(firstHeard, (std::vector<std::string>{"triggerEnter Ball"}));
    EXPECT_EQ(World::get().find("First"), nullptr);
    EXPECT_TRUE(probe(second)->heard.empty());
    EXPECT_TRUE(probe(b)->heard.empty()) << "deactivated before its own side was told";
    // Back in the simulation inside Second, the ball enters as if new. First no longer exists, so
    // Second is the one zone left to report.
    b->setActive(true);
    steps(1);
    EXPECT_EQ(probe(second)->heard, (std::vector<std::string>{"triggerEnter Ball"}));
    // A handler that tears the whole world down in the middle of a delivery.
    World::get().clear();
    GameObject* zone = spawn(kZone);
    spawn(ball(0.0f));
    spawn(R"({"name": "Other", "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "SphereCollider", "radius": 0.3}]})");
    // The handler clears the world that holds the probe running it, while the event for Other may
    // still be waiting. The second step then has to run on an empty world.
    probe(zone)->onEvent = [](PhysicsProbe&, const std::string&, Component&) { World::get().clear(); };
    steps(2);
    EXPECT_EQ(PhysicsWorld::get().stats().bulletObjects, 0u);
}
