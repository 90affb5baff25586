// Rigid bodies: pushes in every force mode, gravity, drag, kinematic bodies, frozen time and bad input.
#include "engine/core/TypeBuilder.h"
#include "tests/unit/physics/PhysicsFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace zorvel;
using namespace zorvel::test;

namespace
{
using RigidbodyTest = PhysicsTest;

constexpr float kDt = 0.02f;

/// A free-floating ball (no gravity, no drag) of the given mass and radius 0.5.
std::string floatingBall(float mass, const char* extra = "")
{
    return R"({"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false, "angularDrag": 0, "mass": )" +
           std::to_string(mass) + extra + R"(}, {"type": "SphereCollider", "radius": 0.5}]})";
}
} // namespace

TEST_F(RigidbodyTest, an_impulse_changes_the_speed_by_impulse_over_mass)
{
    for (float mass : {1.0f, 50.0f, 1000.0f, 20000.0f})
    {
        World::get().clear();
        GameObject* o = spawn(floatingBall(mass));
        auto* rb = get<Rigidbody>(o);
        steps(1);
        rb->addForce({20000.0f, 0.0f, 0.0f}, ForceMode::Impulse);
        EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)) << "pushes act at the next step";
        steps(1);
        EXPECT_NEAR(rb->velocity().x, 20000.0f / mass, 20000.0f / mass * 1e-5f) << mass;
        EXPECT_NEAR(o->position().x, 20000.0f / mass * kDt, 20000.0f / mass * kDt * 1e-4f) << mass;
        steps(5); // an impulse is a one-off: the speed stays
        EXPECT_NEAR(rb->velocity().x, 20000.0f / mass, 20000.0f / mass * 1e-5f) << mass;
    }
}

TEST_F(RigidbodyTest, each_force_mode_changes_the_velocity_as_it_says_and_only_once)
{
    struct Case
    {
        ForceMode mode;
        float expectedDeltaV; // for a push of 10 on a 2 kg ball
    };
    const float push = 10.0f;
    const float mass = 2.0f;
    const Case cases[] = {
        {ForceMode::Force, push * kDt / mass},
        {ForceMode::Acceleration, push * kDt},
        {ForceMode::Impulse, push / mass},
        {ForceMode::VelocityChange, push},
    };
    for (const Case& c : cases)
    {
        World::get().clear();
        GameObject* o = spawn(floatingBall(mass));
        auto* rb = get<Rigidbody>(o);
        o->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        steps(1);
        rb->addForce({0.0f, 0.0f, push}, c.mode);
        rb->addRelativeForce({push, 0.0f, 0.0f}, c.mode); // local x is world -z after the turn: cancels
        rb->addForce({0.0f, push, 0.0f}, c.mode);
        steps(1);
        expectNear(rb->velocity(), {0.0f, c.expectedDeltaV, 0.0f}, c.expectedDeltaV * 1e-4f,
                   EnumNames<ForceMode>::entries()[static_cast<int>(c.mode)].second);
        steps(3);
        EXPECT_NEAR(rb->velocity().y, c.expectedDeltaV, c.expectedDeltaV * 1e-4f) << "a push acts in one step only";
    }
}

TEST_F(RigidbodyTest, a_relative_torque_turns_the_body_about_its_own_axis)
{
    const float mass = 3.0f;
    const float radius = 0.5f;
    GameObject* o = spawn(floatingBall(mass));
    auto* rb = get<Rigidbody>(o);
    o->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    steps(1);
    const float torque = 4.0f;
    rb->addRelativeTorque({torque, 0.0f, 0.0f}); // about the body's x, world -z after the turn
    steps(1);
    const float inertia = 0.4f * mass * radius * radius; // a solid ball
    const float spin = torque * kDt / inertia;
    expectNear(rb->angularVelocity(), {0.0f, 0.0f, -spin}, spin * 1e-3f);
    // Frozen rotation takes no torque at all.
    World::get().clear();
    o = spawn(floatingBall(mass, R"(, "freezeRotation": true)"));
    steps(1);
    get<Rigidbody>(o)->addTorque({0, torque, 0}, ForceMode::Impulse);
    steps(2);
    EXPECT_EQ(get<Rigidbody>(o)->angularVelocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, gravity_pulls_a_free_body_and_a_body_without_colliders_falls_too)
{
    for (const char* json : {R"({"name": "Ball", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]})",
                             R"({"name": "Bare", "components": [{"type": "Rigidbody"}]})"})
    {
        World::get().clear();
        GameObject* o = spawn(json);
        const int n = 50;
        steps(n);
        // Each step adds g dt to the speed, then moves by the new speed: x = g dt^2 n(n+1)/2.
        const float g = -9.81f;
        EXPECT_NEAR(get<Rigidbody>(o)->velocity().y, g * kDt * n, 1e-3f) << o->name();
        EXPECT_NEAR(o->position().y, g * kDt * kDt * n * (n + 1) / 2.0f, 1e-3f) << o->name();
    }
    World::get().clear();
    GameObject* still = spawn(floatingBall(1.0f));
    steps(20);
    EXPECT_EQ(still->position(), glm::vec3(0.0f));
    // Switching gravity on later is read at the next step.
    get<Rigidbody>(still)->useGravity = true;
    steps(1);
    EXPECT_NEAR(get<Rigidbody>(still)->velocity().y, -9.81f * kDt, 1e-4f);
}

TEST_F(RigidbodyTest, drag_shrinks_the_velocity_by_one_over_one_plus_drag_dt_each_step)
{
    GameObject* o = spawn(floatingBall(1.0f, R"(, "drag": 5)"));
    auto* rb = get<Rigidbody>(o);
    rb->setVelocity({10.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 5.0f * kDt), 1e-3f);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.0f + 5.0f * kDt, 2.0f), 1e-3f);
}

TEST_F(RigidbodyTest, a_kinematic_body_ignores_forces_follows_its_transform_and_pushes_others)
{
    GameObject* k = spawn(R"({"name": "Pusher", "position": [-2, 0, 0], "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]})");
    GameObject* crate = spawn(R"({"name": "Crate", "position": [0, 0, 0], "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]})");
    auto* rb = get<Rigidbody>(k);
    steps(1);
    rb->addForce({1000, 0, 0}, ForceMode::Impulse);
    rb->addTorque({0, 1000, 0}, ForceMode::Impulse);
    rb->setVelocity({50, 0, 0});
    steps(3);
    EXPECT_EQ(k->position(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(k->rotation(), glm::quat(1, 0, 0, 0));
    // Moved by code, it reports the speed of the move and shoves the crate along.
    for (int i = 1; i <= 30; ++i)
    {
        rb->movePosition({-2.0f + 0.05f * static_cast<float>(i), 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_NEAR(rb->velocity().x, 0.05f / kDt, 1e-3f);
    EXPECT_NEAR(k->position().x, -2.0f + 1.5f, 1e-5f);
    EXPECT_GT(crate->position().x, 0.45f);
    EXPECT_GT(get<Rigidbody>(crate)->velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, a_prop_made_non_kinematic_and_pushed_in_one_frame_flies_at_the_next_step)
{
    GameObject* prop = spawn(R"({"name": "Prop", "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false, "mass": 4}, {"type": "BoxCollider"}]})");
    auto* rb = get<Rigidbody>(prop);
    steps(2);
    rb->isKinematic = false;
    rb->addForce({0, 0, 400}); // default mode: a force for one step
    steps(1);
    EXPECT_NEAR(rb->velocity().z, 400.0f * kDt / 4.0f, 1e-4f);
    // And back to kinematic: it stops where it is.
    rb->isKinematic = true;
    steps(1);
    const glm::vec3 at = prop->position();
    steps(5);
    EXPECT_EQ(prop->position(), at);
}

TEST_F(RigidbodyTest, nothing_moves_while_the_time_scale_is_zero)
{
    GameObject* ball = spawn(R"({"name": "Ball", "position": [0, 3, 0], "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider"}]})");
    GameObject* kicked = spawn(floatingBall(1.0f));
    Time::timeScale = 0.0f;
    get<Rigidbody>(kicked)->addForce({0, 0, 10}, ForceMode::VelocityChange);
    const auto stepsBefore = Time::physicsSteps;
    for (int i = 0; i < 120; ++i)
        World::get().frame(1.0f / 60.0f);
    EXPECT_EQ(Time::physicsSteps, stepsBefore);
    EXPECT_EQ(ball->position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(kicked->position(), glm::vec3(0.0f));
    EXPECT_EQ(get<Rigidbody>(ball)->velocity(), glm::vec3(0.0f));
    Time::timeScale = 1.0f;
    World::get().frame(1.0f / 60.0f);
    World::get().frame(1.0f / 60.0f);
    EXPECT_LT(ball->position().y, 3.0f);
    EXPECT_NEAR(get<Rigidbody>(kicked)->velocity().z, 10.0f, 1e-4f); // the push waited for the step
}

TEST_F(RigidbodyTest, pushes_and_poses_that_are_not_numbers_are_refused_and_never_reach_a_transform)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameObject* o = spawn(floatingBall(1.0f));
    auto* rb = get<Rigidbody>(o);
    steps(1);
    for (glm::vec3 bad : {glm::vec3(nan, 0, 0), glm::vec3(0, inf, 0), glm::vec3(0, 0, -inf)})
        for (ForceMode mode :
             {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange})
        {
            rb->addForce(bad, mode);
            rb->addTorque(bad, mode);
        }
    rb->setVelocity({nan, 1, 1});
    rb->setAngularVelocity({inf, 0, 0});
    rb->addForce({1, 0, 0}, ForceMode::VelocityChange); // a good push among the bad ones still counts
    steps(3);
    EXPECT_TRUE(isFinite(o->position()));
    EXPECT_TRUE(isFinite(o->rotation()));
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_EQ(logLinesWith("Rigidbody on /Ball: ignoring"), 1);
    // A transform made NaN by game code is put back rather than handed to the simulation.
    o->setPosition({nan, 0, 0});
    steps(2);
    EXPECT_TRUE(isFinite(o->position()));
    EXPECT_TRUE(isFinite(rb->velocity()));
    // Mass zero or negative: a tiny mass, said once.
    rb->mass = -5.0f;
    rb->addForce({0, 1, 0}, ForceMode::VelocityChange);
    steps(3);
    EXPECT_TRUE(isFinite(o->position()));
    EXPECT_EQ(logLinesWith("mass -5 is not positive"), 1);
}

TEST_F(RigidbodyTest, the_same_scene_run_twice_ends_in_the_same_state)
{
    // A pile of crates and balls tumbling onto a floor and each other, hashed after each run. The
    // second run comes after the first scene is torn down, as after a level reload.
    const auto run = [this]()
    {
        World::get().clear();
        Time::reset();
        spawn(
            R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})");
        std::vector<GameObject*> pile;
        for (int i = 0; i < 12; ++i)
        {
            const std::string x = std::to_string(0.3f * static_cast<float>(i % 3));
            const std::string y = std::to_string(1.0f + 0.9f * static_cast<float>(i));
            const char* shape = i % 2 ? R"({"type": "SphereCollider", "radius": 0.4})"
                                      : R"({"type": "BoxCollider", "size": [0.8, 0.8, 0.8]})";
            pile.push_back(spawn(R"({"name": "P", "position": [)" + x + ", " + y + R"(, 0.1], "rotation": [10, )" +
                                 std::to_string(17 * i) + R"(, 0], "components": [{"type": "Rigidbody"}, )" + shape +
                                 "]}"));
        }
        steps(150);
        std::uint64_t hash = 1469598103934665603ull;
        for (GameObject* o : pile)
        {
            const glm::vec3 p = o->position();
            const glm::quat q = o->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            {
                std::uint32_t bits;
                std::memcpy(&bits, &f, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        }
        return hash;
    };
    const std::uint64_t first = run();
    EXPECT_EQ(run(), first);
}
