// Shared set-up for the physics tests: a cleared world, a probe component that records every
// physics event it hears, and helpers that step the real frame loop.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "main/Program.h"

namespace zorvel::test
{
/// Records physics events as "triggerEnter Other" / "collisionStay Other" lines.
class PhysicsProbe : public Component
{
    ZV_COMPONENT(PhysicsProbe)
public:
    std::vector<std::string> heard;
    std::vector<Collision> collisions; ///< every Collision received, in order
    /// Runs after recording, so a test can act inside a handler.
    std::function<void(PhysicsProbe& self, const std::string& event, Component& other)> onEvent;

    int count(const std::string& event) const
    {
        int n = 0;
        for (const auto& line : heard)
            if (line.rfind(event + " ", 0) == 0)
                ++n;
        return n;
    }
    int count(const std::string& event, const std::string& other) const
    {
        int n = 0;
        for (const auto& line : heard)
            if (line == event + " " + other)
                ++n;
        return n;
    }

    void onTriggerEnter(Component& o) override { record("triggerEnter", o); }
    void onTriggerStay(Component& o) override { record("triggerStay", o); }
    void onTriggerExit(Component& o) override { record("triggerExit", o); }
    void onCollisionEnter(const Collision& c) override { recordCollision("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { recordCollision("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { recordCollision("collisionExit", c); }

private:
    void record(const std::string& event, Component& other)
    {
        heard.push_back(event + " " + other.gameObject()->name());
        if (onEvent)
            onEvent(*this, event, other);
    }
    void recordCollision(const std::string& event, const Collision& c)
    {
        collisions.push_back(c);
        record(event, *c.collider);
    }
};

class PhysicsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override
    {
        World::get().clear();
        Time::reset();
        Physics::setGravity({0.0f, -9.81f, 0.0f});
        Log::setEcho(false);
        Log::clearCaptured();
    }
    void TearDown() override
    {
        World::get().clear();
        Time::reset();
        Log::setEcho(true);
    }

    static GameObject* spawn(const std::string& json)
    {
        std::string err;
        GameObject* o = Scenes::get().spawn(Json::parse(json), err);
        EXPECT_NE(o, nullptr) << err;
        return o;
    }
    /// Runs frames of the real loop until n more physics steps have run.
    static void steps(int n)
    {
        const auto target = Time::physicsSteps + n;
        while (Time::physicsSteps < target)
            World::get().frame(0.02f);
    }
    template <class T> static T* get(GameObject* o) { return o ? o->getComponent<T>() : nullptr; }
    static PhysicsProbe* probe(GameObject* o) { return get<PhysicsProbe>(o); }

    /// Log lines captured since the test began that contain `text`.
    static int logLinesWith(const std::string& text)
    {
        int n = 0;
        for (const auto& line : Log::captured())
            if (line.find(text) != std::string::npos)
                ++n;
        return n;
    }
};

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
} // namespace zorvel::test
