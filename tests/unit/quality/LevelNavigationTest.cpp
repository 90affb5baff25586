// On every level of the shipped level scene the navigation mesh goes around what stands in the way:
// each guard's, zombie's and armed guard's path to the hero's spawn and to every goal of the level
// is found in full, and no stretch of it runs through a static collider (a wall, a prop, a parked
// car). Objects that opt out of the mesh are left out of the check as well: they opt out because
// they move (a swinging gate) or are walked over (a hint mat).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/FightingPed.h"
#include "game/combat/ShooterControler.h"
#include "game/state/CheckPoint.h"
#include "tests/soak/SoakKit.h"

using namespace zorvel;

namespace
{
const glm::vec3 kNear{2.0f, 2.0f, 2.0f};

/// A collider a fighter must walk around: not a trigger, not on anything that moves, not opted out.
bool blocks(const Collider& c)
{
    if (c.isTrigger || c.attachedRigidbody())
        return false;
    for (const GameObject* o = c.gameObject(); o; o = o->parent())
        if (o->navIgnore() || o->getComponent<NavMeshAgent>())
            return false;
    return true;
}

/// The first blocking collider a stretch of path passes through at chest height, or null.
const Collider* wallOn(glm::vec3 a, glm::vec3 b)
{
    a.y += 1.0f;
    b.y += 1.0f;
    glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-3f)
        return nullptr;
    d /= length;
    // Step past what the ray meets when it does not block (a trigger of a level, a body).
    glm::vec3 from = a;
    float left = length;
    for (int guard = 0; guard < 32 && left > 0.0f; ++guard)
    {
        RaycastHit hit;
        if (!Physics::raycast(from, d, left, hit, Physics::allLayers(), false))
            return nullptr;
        if (blocks(*hit.collider))
            return hit.collider;
        const float step = hit.distance + 0.05f;
        from += d * step;
        left -= step;
    }
    return nullptr;
}

void walk(GameObject* o, std::vector<GameObject*>& fighters, std::vector<GameObject*>& goals)
{
    if (o->getComponent<FightingPed>() || o->getComponent<ShooterControler>())
        fighters.push_back(o);
    if (o->getComponent<CheckPoint>())
        goals.push_back(o);
    for (GameObject* c : o->children())
        walk(c, fighters, goals);
}

GameObject* find(const std::string& path)
{
    return World::get().find(path);
}
} // namespace

TEST(LevelNavigation, no_fighters_path_to_the_hero_or_a_goal_runs_through_a_wall_on_any_level)
{
    soak::Game game;
    std::string err;
    ASSERT_TRUE(game.open(1, err)) << err;
    for (int level = 0; level < soak::levelCount; ++level)
    {
        SCOPED_TRACE("level index " + std::to_string(level));
        game.reset(1);
        ASSERT_TRUE(soak::loadLevel(level, err)) << err;
        for (int i = 0; i < 3; ++i)
            soak::runFrame();
        GameObject* group = find("/Levels/L" + std::to_string(level));
        GameObject* spawn = find("/Spawns/S" + std::to_string(level));
        ASSERT_NE(group, nullptr);
        ASSERT_NE(spawn, nullptr);
        Navigation::get().rebuild();
        const NavMesh* mesh = Navigation::get().mesh();
        ASSERT_NE(mesh, nullptr);
        Physics::syncTransforms();

        std::vector<GameObject*> fighters, goals;
        walk(group, fighters, goals);
        goals.push_back(spawn);
        if (level >= 3)
        {
            EXPECT_FALSE(fighters.empty()) << "a level with a fight has its fighters";
        }
        for (GameObject* f : fighters)
            for (GameObject* g : goals)
            {
                std::vector<glm::vec3> corners;
                bool partial = false;
                ASSERT_TRUE(mesh->findPath(f->position(), g->position(), kNear, corners, &partial))
                    << f->path() << " to " << g->path();
                EXPECT_FALSE(partial) << f->path() << " cannot reach " << g->path();
                for (std::size_t k = 1; k < corners.size(); ++k)
                    if (const Collider* wall = wallOn(corners[k - 1], corners[k]))
                        ADD_FAILURE() << f->path() << " to " << g->path() << " runs through "
                                      << wall->gameObject()->path();
            }
    }
}
