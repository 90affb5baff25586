// Shared pieces of the animator tests: a component that records the animation events it receives,
// a stand-in rigid body when the physics folder has none, and a world fixture.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace zorvel::animtest
{
/// Receives the events of test_events.json and notes the animator's normalised time at each.
class EventProbe : public Component
{
    ZV_COMPONENT(EventProbe)
public:
    struct Call
    {
        std::string what;
        float at = 0.0f; ///< the animator's normalised time when called
    };
    std::vector<Call> calls;
    /// A state the first call puts the animator into, as a handler that starts another move would.
    std::string playOnFirstCall;

    void AttackStart() { note("AttackStart"); }
    void Step(int n) { note("Step " + std::to_string(n)); }
    void Say(std::string word) { note("Say " + word); }

private:
    void note(std::string what);
};

/// Has an operation of an event's name with the wrong arguments.
class WrongProbe : public Component
{
    ZV_COMPONENT(WrongProbe)
public:
    void AttackStart(int) {}
    void Step(int) {}
    void Say(int) {}
};

/// Registers the engine's types and the probes once; also a "Rigidbody" if physics gives none.
void registerTypes();

class AnimTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerTypes(); }
    void SetUp() override;
    void TearDown() override;

    static GameObject* spawn(const std::string& json);
    /// An object named "Actor" playing the controller, with `more` components after the animator.
    static Animator* actor(const std::string& controller, const std::string& more = "");
    static void frames(int n, float dt = kDt);
    /// Runs frames until `done` holds; returns the game time it took, or -1 after `limit` s.
    static double gameSecondsUntil(const std::function<bool()>& done, double limit = 10.0);

    /// A frame of 1/64 s is exact in binary, so sums of frames land on the times they name.
    static constexpr float kDt = 1.0f / 64.0f;
};
} // namespace zorvel::animtest
