// Shared set-up of the navigation tests: the component types they need and small scene helpers.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

namespace nav_test
{
/// Registers every type, plus stand-ins named BoxCollider, SphereCollider, MeshCollider and Rigidbody
/// when the physics code has not registered its own, so the tests read them by name either way.
void registerTypes();

/// A walkable floor: a box 0.2 m thick whose top is at height `top`, centred on (x, z).
std::string floorJson(const std::string& name, float x, float z, float sizeX, float sizeZ, float top = 0.0f);
/// An object with an agent; `agentFields` is a JSON fragment of extra fields (", \"speed\": 5").
std::string agentJson(const std::string& name, float x, float z, const std::string& agentFields = "");

class NavFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registerTypes(); }
    void SetUp() override;
    void TearDown() override;

    static zorvel::GameObject* spawn(const std::string& json);
    static zorvel::NavMeshAgent* spawnAgent(float x, float z, const std::string& agentFields = "");
    static void frames(int n, float dt = 1.0f / 60.0f);
    /// Runs frames of dt until `done` holds or `seconds` of real time passed; true when it held.
    template <class F> static bool runUntil(F done, float seconds, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i)
        {
            if (done())
                return true;
            zorvel::World::get().frame(dt);
        }
        return done();
    }
    static bool capturedLineContains(const std::string& part);
};

/// Distance across the ground, ignoring height.
float flatDistance(glm::vec3 a, glm::vec3 b);
bool finite(glm::vec3 v);
} // namespace nav_test
