// Colliders: registration and defaults, which body a collider rides on, bounds, bad sizes, mesh
// geometry and the clean-up when a scene goes.
#include "tests/unit/physics/PhysicsFixture.h"

#include <cmath>
#include <limits>

#include "engine/core/Assets.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;
using namespace zorvel::test;

namespace
{
using ColliderTest = PhysicsTest;

/// A flat 20 x 20 m square at y = 0, two triangles facing up.
std::shared_ptr<Mesh> floorMesh()
{
    auto m = std::make_shared<Mesh>();
    std::string err;
    // The index order makes both faces look up: for 0, 2, 1 the edges (20, 0, 20) and (20, 0, 0)
    // have the cross product (0, 400, 0), along +Y. The check is an EXPECT because gtest's ASSERT
    // macros need a function that returns void.
    EXPECT_TRUE(Mesh::fromJson(Json::parse(R"({"vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]],
                                              "triangles": [0, 2, 1, 0, 3, 2]})"),
                               *m, err))
        << err;
    return m;
}
} // namespace

TEST_F(ColliderTest, every_type_is_registered_with_the_defaults_scene_files_rely_on)
{
    struct Case
    {
        const char* type;
        const char* field;
        // Its kind picks the comparison below: floats by tolerance, the rest by their text.
        Value expected;
    };
    const Case cases[] = {
        {"Rigidbody", "mass", 1.0},
        {"Rigidbody", "useGravity", true},
        {"Rigidbody", "isKinematic", false},
        {"Rigidbody", "drag", 0.0},
        {"Rigidbody", "angularDrag", 0.05},
        {"Rigidbody", "velocity", glm::vec3(0.0f)},
        {"Rigidbody", "angularVelocity", glm::vec3(0.0f)},
        {"Collider", "center", glm::vec3(0.0f)},
        {"Collider", "isTrigger", false},
        {"BoxCollider", "size", glm::vec3(1.0f)},
        {"BoxCollider", "center", glm::vec3(0.0f)},
        {"SphereCollider", "radius", 0.5},
        {"SphereCollider", "isTrigger", false},
        {"CapsuleCollider", "radius", 0.5},
        {"CapsuleCollider", "height", 2.0},
        {"CapsuleCollider", "direction", 1},
        {"MeshCollider", "mesh", Value()},
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        // Only the type is given, so whatever is read back from the component is its default.
        GameObject* o = spawn(std::string(R"({"name": "O", "components": [{"type": ")") + c.type + R"("}]})");
        const TypeInfo* t = Registry::find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        Component* comp = o->getComponent(*t);
        ASSERT_NE(comp, nullptr) << c.type;
        const FieldInfo* f = t->field(c.field);
        ASSERT_NE(f, nullptr) << c.type << "." << c.field;
        const Value v = f->get(comp);
        // A default such as 0.05 has no exact binary form and may pass through a float, hence the
        // 1e-6. Integers, booleans, vectors and the null mesh compare as text, which covers them
        // all with one branch.
        if (c.expected.isFloat())
            EXPECT_NEAR(v.asNumber(), c.expected.asNumber(), 1e-6) << c.type << "." << c.field;
        else
            EXPECT_EQ(v.toString(), c.expected.toString()) << c.type << "." << c.field;
        if (std::string(c.type).find("Collider") != std::string::npos)
        {
            // The plain Collider rows come here too, so isA has to hold for a type against itself.
            EXPECT_TRUE(comp->isA(*Registry::find("Collider"))) << c.type;
        }
    }
    // Scripts write a body's velocity through its property; it reaches the body at the next step.
    World::get().clear();
    GameObject* o =
        spawn(R"({"name": "O", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]})");
    std::string err;
    // The write goes through the registered field and not the C++ member, the route a script
    // takes. Neither gravity nor the default drag of 0 changes the speed, so one 0.02 s step moves
    // the object 3 * 0.02 = 0.06 m.
    ASSERT_TRUE(Registry::find("Rigidbody")->field("velocity")->set(get<Rigidbody>(o), Value(glm::vec3(0, 0, 3)), err))
        << err;
    steps(1);
    EXPECT_NEAR(o->position().z, 3.0f * 0.02f, 1e-5f);
}

TEST_F(ColliderTest, colliders_ride_on_the_nearest_body_above_them)
{
    // Three cases in one tree: Arm has its body one level up, Hand has it two levels up past
    // another collider, and Drone has a body of its own that must win over Root's.
    GameObject* root = spawn(R"({"name": "Root", "position": [0, 5, 0], "components": [{"type": "Rigidbody"}],
        "children": [
            {"name": "Arm", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}],
             "children": [{"name": "Hand", "position": [0.5, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.2}]}]},
            {"name": "Drone", "position": [-3, 0, 0], "components": [
                {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2}]}]})");
    GameObject* arm = root->findChild("Arm");
    GameObject* hand = root->findChild("Arm/Hand");
    GameObject* drone = root->findChild("Drone");
    EXPECT_EQ(get<Collider>(arm)->attachedRigidbody(), get<Rigidbody>(root));
    EXPECT_EQ(get<Collider>(hand)->attachedRigidbody(), get<Rigidbody>(root));
    EXPECT_EQ(get<Collider>(drone)->attachedRigidbody(), get<Rigidbody>(drone));
    // Half a second at 0.02 s a step. Free fall at 9.81 m/s² covers about 1.2 m in that time, more
    // than the 1 m needed to get from 5 to below 4.
    steps(25);
    // The child colliders fall with the body, and the simulation finds them where they are.
    EXPECT_LT(hand->position().y, 4.0f);
    // Hand is 0.5 m from Arm, whose box reaches 0.25 m along that line, so a 0.05 m query at the
    // hand's centre can't touch the arm and exactly one hit is expected.
    auto found = Physics::overlapSphere(hand->position(), 0.05f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], get<Collider>(hand));
    // Without its body the arm is static geometry: it stays put.
    get<Rigidbody>(root)->setEnabled(false);
    // No step has run since the body was disabled: the answer has to change at once.
    EXPECT_EQ(get<Collider>(arm)->attachedRigidbody(), nullptr);
    const glm::vec3 armAt = arm->position();
    steps(5);
    // Compared exactly, as static geometry must not drift by even a rounding error.
    EXPECT_EQ(arm->position(), armAt);
    EXPECT_EQ(Physics::overlapSphere(armAt, 0.05f).size(), 1u);
}

TEST_F(ColliderTest, the_part_of_a_body_that_touches_is_the_collider_reported)
{
    // The zone spans x from 1.5 to 2.5. Right spans 1 to 2 and overlaps it by half a metre; Left
    // spans -2 to -1 and stays clear.
    spawn(R"({"name": "Zone", "position": [2, 0, 0], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}, {"type": "PhysicsProbe"}]})");
    GameObject* body =
        spawn(R"({"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "PhysicsProbe"}],
        "children": [
            {"name": "Left", "position": [-1.5, 0, 0], "components": [{"type": "BoxCollider"}]},
            {"name": "Right", "position": [1.5, 0, 0], "components": [{"type": "BoxCollider"}]}]})");
    steps(1);
    PhysicsProbe* zone = probe(World::get().find("Zone"));
    // Comparing the whole list also rules out an event for Left or a second one for Right. The
    // zone hears the child's name, while the probe on Body, which has no collider itself, hears
    // for its children.
    EXPECT_EQ(zone->heard, (std::vector<std::string>{"triggerEnter Right"}));
    EXPECT_EQ(probe(body)->heard, (std::vector<std::string>{"triggerEnter Zone"}));
    // Turning the body round brings the other side in.
    body->setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    steps(1);
    EXPECT_EQ(zone->count("triggerEnter", "Left"), 1);
    EXPECT_EQ(zone->count("triggerExit", "Right"), 1);
}

TEST_F(ColliderTest, bounds_are_the_world_box_around_the_shape_as_its_object_stands)
{
    struct Case
    {
        const char* json;
        glm::vec3 center;
        // Half sizes: a box of size (2, 4, 6) has extents (1, 2, 3).
        glm::vec3 extents;
    };
    // A quarter turn about Y swaps the box's x and z extents, (1, 2, 3) to (3, 2, 1). A sphere
    // stays round under uneven scale by taking the largest factor, 0.5 * 3 = 1.5, while its centre
    // is scaled axis by axis, (0, 1, 0) to (0, 3, 0). A capsule's height includes its caps: height
    // 3 along x gives 1.5, and height 2 turned from y to z gives 1. The flat mesh keeps an extent
    // of 0 in y.
    const Case cases[] = {
        {R"({"name": "O", "position": [1, 2, 3], "components": [{"type": "BoxCollider", "size": [2, 4, 6]}]})",
         {1, 2, 3},
         {1, 2, 3}},
        {R"({"name": "O", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [{"type": "BoxCollider", "size": [2, 4, 6]}]})",
         {1, 2, 3},
         {3, 2, 1}},
        {R"({"name": "O", "scale": [1, 3, 2], "components": [{"type": "SphereCollider", "radius": 0.5, "center": [0, 1, 0]}]})",
         {0, 3, 0},
         {1.5, 1.5, 1.5}},
        {R"({"name": "O", "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0}]})",
         {0, 0, 0},
         {1.5, 0.5, 0.5}},
        {R"({"name": "O", "rotation": [90, 0, 0], "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 2}]})",
         {0, 0, 0},
         {0.25, 0.25, 1}},
        {R"({"name": "O", "position": [0, 1, 0], "components": [{"type": "MeshCollider", "mesh": "test_floor"}]})",
         {0, 1, 0},
         {10, 0, 10}},
    };
    // Stored before the loop because the last case names the mesh in its JSON; clearing the world
    // for each case leaves the asset in place.
    Assets::put<Mesh>("test_floor", floorMesh());
    for (const Case& c : cases)
    {
        World::get().clear();
        GameObject* o = spawn(c.json);
        // Read without a step, so the bounds have to follow from the object's placement and not
        // from a simulation result.
        const Bounds b = get<Collider>(o)->bounds();
        expectNear(b.center, c.center, 1e-4f, c.json);
        expectNear(b.extents, c.extents, 1e-4f, c.json);
        // A disabled collider still has its place.
        get<Collider>(o)->setEnabled(false);
        expectNear(get<Collider>(o)->bounds().center, c.center, 1e-4f, c.json);
    }
}

TEST_F(ColliderTest, a_size_that_is_not_positive_becomes_tiny_with_one_log_line)
{
    struct Case
    {
        const char* collider;
        const char* logged;
    };
    // The capsule with two bad values expects one line naming both, not a line for each.
    const Case cases[] = {
        {R"({"type": "BoxCollider", "size": [0, 1, 1]})", "BoxCollider on /Prop: size (0, 1, 1)"},
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "BoxCollider on /Prop: size (1, -2, 1)"},
        {R"({"type": "SphereCollider", "radius": -1})", "SphereCollider on /Prop: radius -1"},
        {R"({"type": "SphereCollider", "radius": 0})", "SphereCollider on /Prop: radius 0"},
        {R"({"type": "CapsuleCollider", "height": 0, "radius": 0})", "CapsuleCollider on /Prop: radius 0 and height 0"},
        {R"({"type": "CapsuleCollider", "direction": 7})", "CapsuleCollider on /Prop: direction 7"},
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        // Lines are counted per case, so those of the previous prop must be gone.
        Log::clearCaptured();
        GameObject* prop =
            spawn(std::string(R"({"name": "Prop", "position": [0, 2, 0], "components": [{"type": "Rigidbody"}, )") +
                  c.collider + "]}");
        spawn(
            R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]})");
        // Two seconds, enough to fall 2 m and settle, and enough to show that the message isn't
        // repeated with every step.
        steps(100);
        EXPECT_TRUE(isFinite(prop->position())) << c.collider;
        EXPECT_TRUE(isFinite(prop->rotation())) << c.collider;
        EXPECT_TRUE(isFinite(get<Rigidbody>(prop)->velocity())) << c.collider;
        // The floor's top is at y = 0. A tiny shape rests with its centre almost on it, so no half
        // size can be asked for; a prop that fell through would be many metres down by now.
        EXPECT_GT(prop->position().y, -0.5f) << c.collider << ": it still rests on the floor";
        EXPECT_EQ(logLinesWith(c.logged), 1) << c.collider;
        const Bounds b = get<Collider>(prop)->bounds();
        EXPECT_TRUE(isFinite(b.extents)) << c.collider;
        EXPECT_GT(std::min({b.extents.x, b.extents.y, b.extents.z}), 0.0f) << c.collider;
    }
    // Scale zero flattens a shape the same way; a size made NaN by code too.
    World::get().clear();
    Log::clearCaptured();
    GameObject* flat = spawn(R"({"name": "Flat", "scale": [1, 0, 1], "components": [{"type": "BoxCollider"}]})");
    // Set straight on the member after loading, so the value has to be caught when the shape is
    // built or updated. Together with the zero y scale there are two bad axes, still with one
    // line.
    get<BoxCollider>(flat)->size.x = std::numeric_limits<float>::quiet_NaN();
    steps(3);
    EXPECT_EQ(logLinesWith("BoxCollider on /Flat"), 1);
    // The repaired box still takes part: even a 0.01 m query at its centre finds it.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.01f).size(), 1u);
}

TEST_F(ColliderTest, a_ball_lands_on_a_mesh_floor_and_a_mesh_never_rides_on_a_body)
{
    Assets::put<Mesh>("test_floor", floorMesh());
    // The body sits on the same object as the mesh, the nearest place it could be, and the
    // collider must still report none.
    GameObject* level = spawn(R"({"name": "Level", "components": [{"type": "Rigidbody", "isKinematic": true},
        {"type": "MeshCollider", "mesh": "test_floor"}, {"type": "PhysicsProbe"}]})");
    // With x equal to z the ball comes down on the diagonal the two triangles share. The contact
    // must neither count twice nor have its normal tilted by that edge.
    GameObject* ball = spawn(R"({"name": "Ball", "position": [3, 2, 3], "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "PhysicsProbe"}]})");
    EXPECT_EQ(get<Collider>(level)->attachedRigidbody(), nullptr);
    steps(150);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f);
    EXPECT_EQ(probe(ball)->count("collisionEnter", "Level"), 1);
    ASSERT_FALSE(probe(ball)->collisions.empty());
    expectNear(probe(ball)->collisions.front().contacts.at(0).normal, {0, 1, 0}, 1e-3f);
    // A collider with no mesh takes no part, said once.
    spawn(R"({"name": "Empty", "components": [{"type": "MeshCollider"}]})");
    steps(2);
    // Two steps with one line: the message isn't tied to the step.
    EXPECT_EQ(logLinesWith("MeshCollider on /Empty: it has no mesh"), 1);
}

TEST_F(ColliderTest, a_scene_unload_leaves_nothing_in_the_simulation)
{
    const int scene = World::get().activeScene();
    Assets::put<Mesh>("test_floor", floorMesh());
    spawn(R"({"name": "Level", "components": [{"type": "MeshCollider", "mesh": "test_floor"}]})");
    // Off is disabled, so it must be missing from the counts below; the other two join the level
    // to make three colliders.
    spawn(R"({"name": "Ball", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}],
        "children": [{"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true}]},
                     {"name": "Off", "components": [{"type": "BoxCollider", "enabled": false}]}]})");
    // The ball's underside starts 0.5 m above the level, about a third of a second of fall, so
    // after 0.6 s both of its shapes touch the mesh.
    steps(30);
    auto s = PhysicsWorld::get().stats();
    EXPECT_EQ(s.bodies, 1u);
    EXPECT_EQ(s.colliders, 3u);
    EXPECT_EQ(s.bulletObjects, 3u); // the level, the ball's body, its trigger
    // The ball and its own trigger overlap as well but belong to one body, so they don't make a
    // third pair.
    EXPECT_EQ(s.touchingPairs, 2u); // the ball and its trigger both on the level
    World::get().unloadScene(scene);
    // Taken with no step in between: the unload itself has to empty the simulation.
    s = PhysicsWorld::get().stats();
    EXPECT_EQ(s.bodies, 0u);
    EXPECT_EQ(s.colliders, 0u);
    EXPECT_EQ(s.bulletObjects, 0u);
    EXPECT_EQ(s.touchingPairs, 0u);
    EXPECT_EQ(s.records, 0u);
}
