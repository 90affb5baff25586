// Contacts between solid colliders: what a Collision carries and how enter, stay and exit come.
#include "tests/unit/physics/PhysicsFixture.h"

using namespace zorvel;
using namespace zorvel::test;

namespace
{
using CollisionEvents = PhysicsTest;

// Centred at -0.5 and 1 m high, so its top is the plane y = 0; a ball of radius 0.5 rests at y =
// 0.5.
const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [10, 1, 10]}, {"type": "PhysicsProbe"}]})";
const char* kBall = R"({"name": "Ball", "position": [0, 1, 0], "components": [
    {"type": "Rigidbody", "mass": 2}, {"type": "SphereCollider", "radius": 0.5}, {"type": "PhysicsProbe"}]})";
} // namespace

TEST_F(CollisionEvents, a_falling_ball_enters_the_floor_once_rests_on_it_and_exits_once_when_lifted)
{
    GameObject* floor = spawn(kFloor);
    GameObject* ball = spawn(kBall);
    int stepsToLand = 0;
    // The bound of 200 steps turns a missed contact into a failure instead of an endless loop.
    while (probe(ball)->count("collisionEnter") == 0 && stepsToLand < 200)
    {
        steps(1);
        ++stepsToLand;
    }
    ASSERT_LT(stepsToLand, 200);
    // A copy, since later steps add to the probe's list and could move its elements.
    const Collision hit = probe(ball)->collisions.front();
    EXPECT_EQ(hit.collider, get<Collider>(floor));
    EXPECT_EQ(hit.gameObject, floor);
    // The floor has no Rigidbody, so the other side's body is null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    expectNear(hit.contacts[0].normal, {0, 1, 0}, 1e-3f, "the ball's normal points from the floor to it");
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
    // Seen from the ball the floor comes up at the speed the ball fell.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);

    const Collision seenByFloor = probe(floor)->collisions.front();
    EXPECT_EQ(seenByFloor.collider, get<Collider>(ball));
    EXPECT_EQ(seenByFloor.rigidbody, get<Rigidbody>(ball));
    ASSERT_FALSE(seenByFloor.contacts.empty());
    expectNear(seenByFloor.contacts[0].normal, {0, -1, 0}, 1e-3f, "the floor's normal points to it");
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);

    steps(100);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f);
    EXPECT_EQ(probe(ball)->count("collisionEnter"), 1);
    EXPECT_EQ(probe(ball)->count("collisionExit"), 0);
    // The loop above stopped on the step of the enter, which brings no stay with it, so each of
    // these 100 steps accounts for exactly one.
    EXPECT_EQ(probe(ball)->count("collisionStay"), 100);
    EXPECT_EQ(probe(floor)->count("collisionStay", "Ball"), 100);

    ball->setPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(probe(ball)->count("collisionExit", "Floor"), 1);
    EXPECT_EQ(probe(floor)->count("collisionExit", "Ball"), 1);
    // An exit still delivers a Collision, the last one recorded, but with no contact points.
    EXPECT_TRUE(probe(ball)->collisions.back().contacts.empty());
}

TEST_F(CollisionEvents, two_child_colliders_of_one_body_touching_one_prop_report_two_pairs)
{
    // A prop knocked by two hit volumes at once hears two contacts.
    GameObject* prop = spawn(R"({"name": "Prop", "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "PhysicsProbe"}]})");
    // The prop's side faces are at x = -0.5 and 0.5. Each hand, 0.1 in radius and centred 0.55
    // out, reaches in to 0.45, so both overlap by 0.05 on the first step.
    spawn(R"({"name": "Fighter", "components": [{"type": "Rigidbody", "isKinematic": true}],
        "children": [
            {"name": "LeftHand", "position": [-0.55, 0.3, 0], "components": [{"type": "SphereCollider", "radius": 0.1}]},
            {"name": "RightHand", "position": [0.55, -0.3, 0], "components": [{"type": "SphereCollider", "radius": 0.1}]}]})");
    steps(1);
    EXPECT_EQ(probe(prop)->count("collisionEnter", "LeftHand"), 1);
    EXPECT_EQ(probe(prop)->count("collisionEnter", "RightHand"), 1);
    // Nothing further is heard under the name Fighter: pairs are made of colliders, not bodies.
    EXPECT_EQ(probe(prop)->heard.size(), 2u);
}

TEST_F(CollisionEvents, a_resting_body_keeps_its_stays_while_asleep_and_exits_when_its_floor_goes)
{
    GameObject* floor = spawn(kFloor);
    GameObject* ball = spawn(kBall);
    steps(400); // long enough to fall asleep
    EXPECT_TRUE(get<Rigidbody>(ball)->isSleeping());
    const int before = probe(ball)->count("collisionStay");
    steps(5);
    // A sleeping body isn't being moved by the solver, yet its pair must go on being reported once
    // per step.
    EXPECT_EQ(probe(ball)->count("collisionStay"), before + 5);
    // Moving the floor away: the contact ends (no exit only when a side stops taking part).
    floor->setPosition({0, -20, 0});
    steps(2);
    EXPECT_EQ(probe(ball)->count("collisionExit", "Floor"), 1);
    // ...and the ball, woken, falls.
    steps(20);
    EXPECT_FALSE(get<Rigidbody>(ball)->isSleeping());
    // From 0.5 m up, 20 steps of free fall cover about 0.8 m, which takes the ball below the old
    // floor's top.
    EXPECT_LT(ball->position().y, 0.0f);
}
