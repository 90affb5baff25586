// Agents walking the navigation mesh: arriving, refusing bad destinations, going around what is in the
// way, stopping, letting go of their object, and freezing with the world.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/geometric.hpp>

#include "NavFixture.h"
#include "engine/core/MathUtil.h"

using namespace zorvel;
using namespace nav_test;

namespace
{
class NavMeshAgentTest : public NavFixture
{
};

// Three conditions must hold together. Without hasPath an idle agent could pass, and without the
// speed check one that is still braking inside its stopping distance would count. The extra 0.06 m
// allows for coming to rest slightly early: with a stoppingDistance of 2, anything up to 2.06 m
// left counts as there.
bool arrived(const NavMeshAgent* a)
{
    return a->hasPath() && a->remainingDistance() <= a->stoppingDistance + 0.06f && glm::length(a->velocity()) < 0.01f;
}

/// Ground an agent must keep clear of: a box across x and z (a wall's footprint, the missing part of
/// a floor) and the clearance its centre keeps from it, a little under its radius for the mesh's cells.
struct Keepout
{
    // World-space bounds of the rectangle in metres. Height plays no part in the test.
    float minX, maxX, minZ, maxZ;
    float clearance;
    // Measures the flat distance from p to the rectangle. It is 0 anywhere inside, so an inside
    // point is a breach for any positive clearance. With x from -11 to 4, z from -4 to 11 and
    // clearance 0.3, the point (4.2, -4.1) gives dx 0.2 and dz 0.1, about 0.22 m away and
    // therefore breached.
    bool breached(glm::vec3 p) const
    {
        // At most one of the two differences is positive. The 0 in the list wins when p lies
        // between the bounds, so only the outside overshoot is left.
        const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
        const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
        return std::hypot(dx, dz) < clearance;
    }
};
} // namespace

TEST_F(NavMeshAgentTest, an_agent_walks_to_a_reachable_point_and_comes_to_rest_at_its_stopping_distance)
{
    struct Case
    {
        float stop;
        glm::vec3 target;
        float frameDt; ///< s a frame: the last case is a game hitching at a few frames a second
    };
    // The cases vary stopping distance, direction and frame length. The one with 0.25 s frames
    // checks that a large step does not carry the agent past its stopping point.
    const Case cases[] = {
        {0.0f, {6, 0, 6}, 1.0f / 60.0f},
        {2.0f, {6, 0, -7}, 1.0f / 60.0f},
        {0.5f, {-8, 0, 3}, 1.0f / 60.0f},
        {1.0f, {8, 0, 8}, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("stoppingDistance " + std::to_string(c.stop) + ", frames of " + std::to_string(c.frameDt));
        // Every case starts from an empty world. Otherwise the floor and agent of the case before
        // would still be there and share the mesh.
        World::get().clear();
        spawn(floorJson("Floor", 0, 0, 20, 20));
        NavMeshAgent* a = spawnAgent(-2, -1, R"(, "stoppingDistance": )" + std::to_string(c.stop));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->setDestination(c.target));
        EXPECT_TRUE(runUntil([&] { return arrived(a); }, 15.0f, c.frameDt));
        const glm::vec3 p = a->gameObject()->position();
        // At rest near the stopping distance: not short of it, and not run on much past it.
        EXPECT_LE(flatDistance(p, c.target), c.stop + 0.1f);
        // A stop of 2 must end between 1.65 and 2.1 m from the target. For a stop of 0 this lower
        // bound is negative and always holds, so the upper bound alone decides.
        EXPECT_GE(flatDistance(p, c.target), c.stop - 0.35f);
        EXPECT_NEAR(p.y, 0.0f, 0.06f) << "stands on the floor's top";
        // Sixty more frames catch an agent that creeps or jitters after it has been judged to be
        // at rest.
        frames(60);
        EXPECT_LT(glm::distance(a->gameObject()->position(), p), 1e-3f) << "stays put once there";
        EXPECT_TRUE(a->hasPath());
    }
}

TEST_F(NavMeshAgentTest, a_destination_off_the_mesh_is_refused_and_the_agent_stays_where_it_is)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // Two finite points miss the mesh, one sideways and one by height directly above the floor.
    // The others put NaN and infinity on different axes, because a range check that covers one
    // axis or only one kind of bad number would let some of them through.
    const glm::vec3 bad[] = {{100, 0, 100}, {0, 50, 0}, {nan, 0, 0}, {0, inf, 0}, {-inf, nan, inf}};
    for (const glm::vec3& target : bad)
    {
        SCOPED_TRACE(Value(target).toString());
        World::get().clear();
        // The log check at the end of the loop needs a clean capture, or the message of an earlier
        // case would satisfy it.
        Log::clearCaptured();
        spawn(floorJson("Floor", 0, 0, 20, 20));
        NavMeshAgent* a = spawnAgent(2, 2);
        const glm::vec3 start = a->gameObject()->position();
        EXPECT_FALSE(a->setDestination(target));
        EXPECT_FALSE(a->hasPath());
        frames(60);
        const glm::vec3 p = a->gameObject()->position();
        ASSERT_TRUE(finite(p));
        EXPECT_LT(flatDistance(p, start), 1e-3f);
        // A refused target must not leak into the agent's motion: a NaN stored as velocity would
        // reach the position on a later frame.
        EXPECT_TRUE(finite(a->velocity()));
        // The refusal has to name the agent by its object path, so that a script's author can tell
        // which one was sent astray.
        EXPECT_TRUE(capturedLineContains("navigation: NavMeshAgent on /Agent: "));
    }
}

TEST_F(NavMeshAgentTest, a_refused_destination_leaves_the_current_path_in_place)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-6, 0);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    // Half a second of walking puts the agent well under way, so the refusal arrives in the middle
    // of a path and not before the first step.
    frames(30);
    EXPECT_FALSE(a->setDestination({300, 0, 0}));
    // The stored destination still reads as the old one, so the refused call may not write it
    // before its checks are done. The 5 cm leaves room for fitting the target to the mesh.
    EXPECT_NEAR(a->destination().x, 6.0f, 0.05f);
    EXPECT_TRUE(runUntil([&] { return arrived(a); }, 10.0f));
    EXPECT_LT(flatDistance(a->gameObject()->position(), {6, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, a_path_around_what_is_in_the_way_stays_on_the_mesh)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> objects;
        glm::vec3 start, target;
        Keepout keepout;
    };
    // Both layouts block the straight line. On the L, Near covers z from -10 to -4 and Far covers
    // x from 4 to 10, so the direct line from (-8, -7) to (7, 8) passes (0, 1), where there is no
    // floor. The wall reaches from z = -7 to 7, which leaves 3 m of floor at either end. The L's
    // keepout extends 1 m past the floor's outer edges to cover the outside as well.
    const Case cases[] = {
        {"L-shaped floor",
         {floorJson("Near", 0, -7, 20, 6), floorJson("Far", 7, 3, 6, 14)},
         {-8, 0, -7},
         {7, 0, 8},
         {-11, 4, -4, 11, 0.3f}},
        {"wall on the floor",
         {R"({"name": "Yard", "walkable": true, "position": [0, -0.1, 0],
              "components": [{"type": "BoxCollider", "size": [20, 0.2, 20]}],
              "children": [{"name": "Wall", "position": [0, 1.1, 0],
                            "components": [{"type": "BoxCollider", "size": [1, 2, 14]}]}]})"},
         {-6, 0, 0},
         {6, 0, 0},
         {-0.5f, 0.5f, -7, 7, 0.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World::get().clear();
        for (const std::string& o : c.objects)
            spawn(o);
        NavMeshAgent* a = spawnAgent(c.start.x, c.start.z);
        ASSERT_TRUE(a->setDestination(c.target));
        // Fetched after setDestination, since that call can rebuild the mesh when the ground has
        // changed. The raw pointer is then used throughout the walk, so no ground may be spawned
        // before the run ends.
        const NavMesh* mesh = Navigation::get().mesh();
        ASSERT_NE(mesh, nullptr);
        // Both flags latch. The predicate looks at the agent again and again, and one bad position
        // among many must still fail the test after the agent has returned to good ground.
        bool leftMesh = false, enteredKeepout = false;
        const bool done = runUntil(
            [&]
            {
                const glm::vec3 p = a->gameObject()->position();
                glm::vec3 onMesh;
                // The search box is narrow sideways but half a metre tall, so small height
                // differences between object and mesh are forgiven while a sideways slip of more
                // than 1 cm is not.
                if (!mesh->closestPoint(p, {0.05f, 0.5f, 0.05f}, onMesh) || flatDistance(onMesh, p) > 0.01f)
                    leftMesh = true;
                enteredKeepout = enteredKeepout || c.keepout.breached(p);
                return arrived(a);
            },
            20.0f);
        EXPECT_TRUE(done);
        EXPECT_FALSE(leftMesh);
        EXPECT_FALSE(enteredKeepout);
        EXPECT_LT(flatDistance(a->gameObject()->position(), c.target), 0.1f);
    }
}

TEST_F(NavMeshAgentTest, an_unreachable_destination_brings_the_agent_as_near_as_it_gets_and_no_further)
{
    // Two floors with a 3 m gap between them: x from -10 to -1.5, and from 1.5 to 10.
    spawn(floorJson("Left", -5.75f, 0, 8.5f, 10));
    spawn(floorJson("Right", 5.75f, 0, 8.5f, 10));
    NavMeshAgent* a = spawnAgent(-7, 0);
    ASSERT_TRUE(a->setDestination({6, 0, 0})); // on the mesh, just not this part of it
    // Starts far left of both floors so that the first sampled position replaces it.
    float furthest = -100.0f;
    // The x > -3 condition is what makes this wait meaningful: at the start the agent also stands
    // still at x = -7, possibly with a path already, and would end the run at once.
    EXPECT_TRUE(runUntil(
        [&]
        {
            furthest = std::max(furthest, a->gameObject()->position().x);
            return a->hasPath() && glm::length(a->velocity()) < 0.01f && a->gameObject()->position().x > -3.0f;
        },
        10.0f));
    // Tests the largest x seen on the way, not the final one, so an agent that stepped over the
    // edge and came back would still be caught.
    EXPECT_LT(furthest, -1.5f) << "never over the gap";
    EXPECT_GT(a->gameObject()->position().x, -3.0f) << "went as far as the edge";
}

TEST_F(NavMeshAgentTest, stopping_halts_the_agent_on_its_path_and_resuming_carries_on)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-8, 0);
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    // Long enough to reach walking speed with most of the 16 m still ahead, so the stop acts on a
    // moving agent and leaves a path worth resuming.
    frames(60);
    a->setIsStopped(true);
    EXPECT_TRUE(a->isStopped());
    frames(60); // braking
    // Taken only after the braking second. Measuring from the moment of the stop would count the
    // slowing-down distance as movement.
    const glm::vec3 held = a->gameObject()->position();
    frames(60);
    EXPECT_LT(glm::distance(a->gameObject()->position(), held), 1e-3f);
    EXPECT_LT(glm::length(a->velocity()), 1e-3f);
    EXPECT_TRUE(a->hasPath());
    // Stopping must pause the path and not shorten or finish it. The resumed walk below depends on
    // this, as it sets no new destination.
    EXPECT_GT(a->remainingDistance(), 1.0f);
    a->setIsStopped(false);
    EXPECT_TRUE(runUntil([&] { return arrived(a); }, 10.0f));
    EXPECT_LT(flatDistance(a->gameObject()->position(), {8, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, a_disabled_agent_lets_go_of_its_object_and_starts_from_there_when_enabled)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-8, 0);
    GameObject* o = a->gameObject();
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    frames(30);
    // Disabling has to release the agent at once: the checks that follow run before any frame has
    // passed.
    a->setEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_EQ(Navigation::get().agentCount(), 0u);
    // The height of 0.3 is deliberate. An agent still in control would pull the object back down
    // to the floor, and the exact comparison after 60 frames would show it.
    o->setPosition({-5, 0.3f, 5});
    frames(60);
    EXPECT_EQ(o->position(), glm::vec3(-5, 0.3f, 5)) << "a hand move is kept";
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(a->setDestination({0, 0, 0}));

    // Enabling joins the mesh from the object's present position and does not restore the old
    // route, so a new destination is needed before it walks.
    a->setEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath()) << "the old path went with the disable";
    ASSERT_TRUE(a->setDestination({-5, 0, -5}));
    frames(1);
    // One frame at the default top speed of 3.5 m/s covers about 0.06 m, well inside 0.2. An agent
    // that resumed from its old place near x = -8 would be metres away.
    EXPECT_LT(flatDistance(o->position(), {-5, 0, 5}), 0.2f) << "sets off from where the object was put";
    EXPECT_NEAR(o->position().y, 0.0f, 0.06f) << "on the mesh";
    EXPECT_TRUE(runUntil([&] { return arrived(a); }, 10.0f));
    EXPECT_LT(flatDistance(o->position(), {-5, 0, -5}), 0.1f);
}

TEST_F(NavMeshAgentTest, a_hand_move_while_enabled_is_followed_and_the_destination_kept)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-8, -8);
    GameObject* o = a->gameObject();
    ASSERT_TRUE(a->setDestination({8, 0, 8}));
    frames(30);
    // Moves the object directly, not through warp. A hand move keeps the destination, while warp
    // drops the path.
    o->setPosition({6, 0, -6});
    frames(1);
    EXPECT_LT(flatDistance(o->position(), {6, 0, -6}), 0.2f);
    // No second setDestination is made. From (6, -6) the target is about 14.1 m away, roughly four
    // seconds at 3.5 m/s, so 10 s leaves room for speeding up and turning.
    EXPECT_TRUE(runUntil([&] { return arrived(a); }, 10.0f));
    EXPECT_LT(flatDistance(o->position(), {8, 0, 8}), 0.1f);
}

TEST_F(NavMeshAgentTest, warp_moves_the_agent_onto_the_mesh_and_drops_its_path)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-8, 0);
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    // The point is 1.5 m above the floor. Warp keeps its x and z to within a millimetre and drops
    // only the height to the mesh.
    EXPECT_TRUE(a->warp({3, 1.5f, 3}));
    EXPECT_LT(flatDistance(a->gameObject()->position(), {3, 0, 3}), 1e-3f);
    EXPECT_NEAR(a->gameObject()->position().y, 0.0f, 0.06f);
    EXPECT_FALSE(a->hasPath());
    // A warp that finds no mesh must change nothing. The frames after it also show that the path
    // dropped by the first warp no longer pulls the agent.
    EXPECT_FALSE(a->warp({50, 0, 50}));
    frames(30);
    EXPECT_LT(flatDistance(a->gameObject()->position(), {3, 0, 3}), 1e-3f);
}

TEST_F(NavMeshAgentTest, a_world_at_time_scale_zero_freezes_every_agent)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-8, 0);
    NavMeshAgent* b = spawnAgent(0, -8);
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    ASSERT_TRUE(b->setDestination({0, 0, 8}));
    frames(30);
    // timeScale is global state. Only EXPECTs stand between here and the line that restores it, so
    // a failed check cannot leave the function early with time still frozen.
    Time::timeScale = 0.0f;
    const glm::vec3 pa = a->gameObject()->position(), pb = b->gameObject()->position();
    const glm::quat ra = a->gameObject()->rotation();
    frames(120);
    // Compared exactly, with no tolerance: a frame of zero length may not even rewrite the
    // position with a rounding difference.
    EXPECT_EQ(a->gameObject()->position(), pa);
    EXPECT_EQ(b->gameObject()->position(), pb);
    EXPECT_EQ(a->gameObject()->rotation(), ra);
    Time::timeScale = 1.0f;
    frames(30);
    // Movement after the thaw shows that the paths survived the freeze, since no destination is
    // given again.
    EXPECT_GT(glm::distance(a->gameObject()->position(), pa), 0.5f);
    EXPECT_GT(glm::distance(b->gameObject()->position(), pb), 0.5f);
}

TEST_F(NavMeshAgentTest, the_object_turns_toward_where_it_goes_no_faster_than_the_angular_speed)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(6, 0, R"(, "angularSpeed": 90)");
    GameObject* o = a->gameObject();
    ASSERT_TRUE(a->setDestination({-6, 0, 0})); // a half turn from facing +z to facing -x
    // Matches an object that faces +z, so the turn made in the very first frame is measured too.
    float previousYaw = 0.0f;
    float worstStep = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        frames(1);
        // With x as the first argument, yaw is 0 when facing +z and 90 when facing +x.
        const float yaw = glm::degrees(std::atan2(o->forward().x, o->forward().z));
        // remainder brings the difference into -180 to 180. A step from 179 to -179 degrees then
        // counts as 2 and not 358, which would look like a jump.
        worstStep = std::max(worstStep, std::abs(std::remainder(yaw - previousYaw, 360.0f)));
        previousYaw = yaw;
    }
    // At 90 degrees a second, one frame of 1/60 s may turn at most 1.5 degrees.
    EXPECT_LE(worstStep, 90.0f / 60.0f + 1e-3f);
    // In two seconds at 3.5 m/s the agent covers at most 7 of its 12 m, so the facing is checked
    // while it still walks.
    EXPECT_NEAR(glm::dot(o->forward(), glm::vec3(-1, 0, 0)), 1.0f, 1e-3f) << "faces the way it walks";
    EXPECT_NEAR(o->up().y, 1.0f, 1e-4f) << "turns about the vertical only";
}

TEST_F(NavMeshAgentTest, scripts_reach_the_agent_through_its_registered_fields_and_properties)
{
    spawn(floorJson("Floor", 0, 0, 20, 20));
    NavMeshAgent* a = spawnAgent(-8, 0);
    const TypeInfo* t = Registry::find("NavMeshAgent");
    ASSERT_NE(t, nullptr);
    // Reads by name, the way a script would. The pointer is cast to Component first because the
    // registry's accessors work on the base type. An unknown name is reported and yields an empty
    // Value; ASSERT cannot be used here because the lambda returns something.
    auto get = [&](const char* name)
    {
        const FieldInfo* f = t->field(name);
        EXPECT_NE(f, nullptr) << name;
        return f ? f->get(static_cast<const Component*>(a)) : Value();
    };
    // Writes by name and fails the test, with the registry's own message, when the field is
    // unknown or refuses the value.
    auto set = [&](const char* name, Value v)
    {
        const FieldInfo* f = t->field(name);
        std::string err;
        EXPECT_TRUE(f && f->set(static_cast<Component*>(a), v, err)) << name << ": " << err;
    };
    struct Default
    {
        const char* name;
        double value;
    };
    // These defaults are a contract with scenes that leave the fields out, so changing one changes
    // how existing agents behave.
    for (const Default& d : {Default{"speed", 3.5},
                             {"stoppingDistance", 0},
                             {"acceleration", 8},
                             {"angularSpeed", 120},
                             {"radius", 0.5},
                             {"height", 2}})
        EXPECT_NEAR(get(d.name).asNumber(), d.value, 1e-6) << d.name;
    EXPECT_EQ(get("enabled").asBool(), true);
    EXPECT_EQ(get("isStopped").asBool(), false);

    set("speed", Value(1.5));
    set("destination", Value(glm::vec3(8, 0, 0)));
    // Writing destination acts as a call to setDestination, and reading it back gives the point
    // now being walked to.
    EXPECT_NEAR(get("destination").asVec3().x, 8.0f, 0.05f);
    // At an acceleration of 8, reaching 1.5 m/s takes about 0.2 s, so after 1.5 s the agent should
    // be at its new top speed.
    frames(90);
    const float speedNow = glm::length(get("velocity").asVec3());
    EXPECT_GT(speedNow, 1.0f);
    EXPECT_LE(speedNow, 1.5f + 1e-3f) << "a speed written by a script is the new top speed";

    set("velocity", Value(glm::vec3(0.0f)));
    // Read back with no frame in between, so the write itself must take effect and not wait for
    // the next update.
    EXPECT_EQ(get("velocity").asVec3(), glm::vec3(0.0f)) << "brakes at once";
    set("isStopped", Value(true));
    frames(60);
    EXPECT_LT(glm::length(get("velocity").asVec3()), 1e-3f);
    set("isStopped", Value(false));
    set("enabled", Value(false));
    // The property has to go through the same switch as setEnabled: the agent leaves the mesh as
    // well as reading as disabled.
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(a->isOnNavMesh());

    std::string err;
    EXPECT_FALSE(t->field("hasPath")->set(static_cast<Component*>(a), Value(true), err)) << "read-only";
}

TEST_F(NavMeshAgentTest, walkable_ground_spawned_later_joins_the_mesh_before_it_is_needed)
{
    spawn(floorJson("West", -5, 0, 10, 10));
    NavMeshAgent* a = spawnAgent(-7, 0);
    ASSERT_TRUE(a->isOnNavMesh());
    const auto builds = Navigation::get().buildCount();
    frames(10);
    EXPECT_EQ(Navigation::get().buildCount(), builds) << "nothing changed, nothing rebuilt";
    glm::vec3 onMesh;
    // Shows that there is no ground at x = 7 yet, so the later walk there can succeed only through
    // the new floor.
    EXPECT_FALSE(Navigation::get().mesh()->closestPoint({7, 0, 0}, {0.5f, 1, 0.5f}, onMesh));

    spawn(floorJson("East", 5, 0, 10, 10)); // joins the west floor along x = 0
    ASSERT_TRUE(a->setDestination({7, 0, 0}));
    // Spawning marks the mesh as out of date and setDestination brings it up to date before
    // searching. Exactly one build is expected, with no frame run in between.
    EXPECT_EQ(Navigation::get().buildCount(), builds + 1);
    EXPECT_TRUE(runUntil([&] { return arrived(a); }, 10.0f));
    EXPECT_LT(flatDistance(a->gameObject()->position(), {7, 0, 0}), 0.1f);
}

TEST_F(NavMeshAgentTest, without_walkable_ground_there_is_no_mesh_and_agents_stay_put)
{
    struct Case
    {
        const char* name;
        std::string ground;
        const char* logged;
    };
    // The three cases fail at different stages. An unmarked or deactivated floor leaves no
    // walkable ground at all, while a marked object without a collider is found but has no shape
    // to build from, hence its own message.
    const Case cases[] = {
        {"ground not marked walkable",
         R"({"name": "Floor", "components": [{"type": "BoxCollider", "size": [20, 0.2, 20]}]})", "no navigation mesh"},
        {"walkable object without a collider", R"({"name": "Floor", "walkable": true})", "carry no colliders"},
        {"walkable object deactivated",
         R"({"name": "Floor", "walkable": true, "active": false,
             "components": [{"type": "BoxCollider", "size": [20, 0.2, 20]}]})",
         "no navigation mesh"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World::get().clear();
        Log::clearCaptured();
        spawn(c.ground);
        NavMeshAgent* a = spawnAgent(1, 1);
        EXPECT_EQ(Navigation::get().mesh(), nullptr);
        EXPECT_FALSE(a->isOnNavMesh());
        EXPECT_FALSE(a->setDestination({3, 0, 3}));
        frames(30);
        // Exact equality: with no mesh to stand on, the agent may not adjust even the object's
        // height.
        EXPECT_EQ(a->gameObject()->position(), glm::vec3(1, 0, 1));
        EXPECT_TRUE(capturedLineContains(c.logged));
    }
}

TEST_F(NavMeshAgentTest, a_scene_load_builds_the_mesh_before_its_agents_are_enabled)
{
    const auto file = std::filesystem::temp_directory_path() / "zorvel-nav-scene-test.json";
    {
        // The inner scope closes the stream, which flushes the file to disk before the loader
        // opens it.
        std::ofstream out(file);
        out << R"({"name": "NavYard", "objects": [)" << floorJson("Floor", 0, 0, 20, 20) << ", "
            << agentJson("Guard", 4, 4) << "]}";
    }
    const auto builds = Navigation::get().buildCount();
    std::string err;
    ASSERT_TRUE(Scenes::get().loadFileNow(file, -1, err)) << err;
    std::filesystem::remove(file);
    // One build for the whole load, even though both a floor and an agent arrive with it.
    EXPECT_EQ(Navigation::get().buildCount(), builds + 1);
    GameObject* guard = World::get().find("Guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->getComponent<NavMeshAgent>()->isOnNavMesh());
    // An agent enabled ahead of the mesh would find nothing to stand on, so silence in the log
    // confirms the order.
    EXPECT_FALSE(capturedLineContains("navigation:"));
}

TEST_F(NavMeshAgentTest, agents_on_a_crowded_floor_pass_each_other_and_all_arrive)
{
    // More agents than the crowd first makes room for, walking through each other's paths.
    spawn(floorJson("Floor", 0, 0, 40, 40));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i)
    {
        // Twenty rows 1.5 m apart, from z = -15 to 13.5. Agents i and i + 20 share a row and swap
        // ends, so i = 3 and i = 23 meet head-on at z = -10.5.
        const float z = -15.0f + static_cast<float>(i % 20) * 1.5f;
        const bool west = i < 20;
        NavMeshAgent* a = spawnAgent(west ? -12.0f : 12.0f, z);
        ASSERT_TRUE(a->isOnNavMesh()) << i;
        ASSERT_TRUE(a->setDestination({west ? 12.0f : -12.0f, 0, z}));
        agents.push_back(a);
    }
    // Uses a looser test than arrived(): neighbours may nudge an agent near its goal, so 0.6 m
    // left is close enough and no standstill is required.
    EXPECT_TRUE(runUntil(
        [&]
        {
            for (const NavMeshAgent* a : agents)
                if (a->remainingDistance() > 0.6f)
                    return false;
            return true;
        },
        40.0f));
    // Checks each pair once, 780 in all. The limit of 0.5 m is half the sum of two default radii,
    // so slight overlap is tolerated but stacking is not.
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(glm::distance(agents[i]->gameObject()->position(), agents[j]->gameObject()->position()), 0.5f)
                << i << " and " << j << " ended on top of each other";
}

TEST_F(NavMeshAgentTest, odd_agent_values_from_a_script_never_turn_into_bad_numbers)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*apply)(NavMeshAgent&);
        bool moves;
    };
    // The two cases that expect no movement hold finite values that simply allow none. Where a
    // value is NaN, infinite, zero or far too large, the agent must still walk, so one bad field
    // cannot strand it.
    const Case cases[] = {
        {"speed not a number", [](NavMeshAgent& a) { a.speed = std::nanf(""); }, true},
        {"negative speed", [](NavMeshAgent& a) { a.speed = -4.0f; }, false},
        {"no acceleration", [](NavMeshAgent& a) { a.acceleration = 0.0f; }, false},
        {"radius zero", [](NavMeshAgent& a) { a.radius = 0.0f; }, true},
        {"radius of a house", [](NavMeshAgent& a) { a.radius = 40.0f; }, true},
        {"height not a number", [](NavMeshAgent& a) { a.height = INFINITY; }, true},
        {"stopping distance not a number", [](NavMeshAgent& a) { a.stoppingDistance = std::nanf(""); }, true},
        {"angular speed not a number", [](NavMeshAgent& a) { a.angularSpeed = std::nanf(""); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World::get().clear();
        spawn(floorJson("Floor", 0, 0, 20, 20));
        NavMeshAgent* a = spawnAgent(-6, 0);
        const glm::vec3 start = a->gameObject()->position();
        c.apply(*a);
        // The result is left unchecked; what counts is how the agent behaves afterwards.
        a->setDestination({6, 0, 0});
        frames(120);
        const glm::vec3 p = a->gameObject()->position();
        ASSERT_TRUE(finite(p));
        EXPECT_TRUE(finite(a->velocity()));
        EXPECT_TRUE(std::isfinite(a->remainingDistance()));
        EXPECT_TRUE(std::isfinite(glm::dot(a->gameObject()->forward(), glm::vec3(1, 0, 0))));
        // Compares two truths, so it fails both when an agent that should walk stays and when one
        // that should stay walks.
        EXPECT_EQ(flatDistance(p, start) > 1.0f, c.moves);
    }
}

TEST_F(NavMeshAgentTest, an_agent_waiting_for_its_path_search_does_not_take_its_old_destination_for_the_new)
{
    // Path searches wait in line when many start together. The last in line here reaches its old,
    // nearby destination while it waits; it must still set off for the new one.
    spawn(R"({"name": "Yard", "walkable": true, "position": [0, -0.1, 0],
              "components": [{"type": "BoxCollider", "size": [30, 0.2, 30]}],
              "children": [{"name": "Wall", "position": [0, 1.1, 0],
                            "components": [{"type": "BoxCollider", "size": [1, 2, 22]}]}]})");
    std::vector<NavMeshAgent*> others;
    // Three columns 1.2 m apart from x = -13.5, and fifteen rows from z = -9.5 to 7.3. Integer
    // division makes i / 3 the row number.
    for (int i = 0; i < 45; ++i)
        others.push_back(
            spawnAgent(-13.5f + 1.2f * static_cast<float>(i % 3), -9.5f + 1.2f * static_cast<float>(i / 3)));
    NavMeshAgent* last = spawnAgent(-8, 8.5f);
    // Only 8 cm away, so this destination is reached almost at once. The single frame lets it take
    // effect before the rush of searches begins.
    ASSERT_TRUE(last->setDestination({-7.92f, 0, 8.5f}));
    frames(1);
    for (NavMeshAgent* a : others) // each to its own spot across the wall, one column over
        ASSERT_TRUE(a->setDestination(a->gameObject()->position() + glm::vec3(20.1f, 0, 0)));
    // Asked for after the other 45, which puts this search behind theirs.
    ASSERT_TRUE(last->setDestination({9, 0, 8.5f}));
    // arrived() alone could be true at the old spot near x = -7.92 while the search waits.
    // Requiring x > 8 accepts only the new destination.
    EXPECT_TRUE(runUntil([&] { return arrived(last) && last->gameObject()->position().x > 8.0f; }, 20.0f));
    EXPECT_LT(flatDistance(last->gameObject()->position(), {9, 0, 8.5f}), 0.1f);
}
