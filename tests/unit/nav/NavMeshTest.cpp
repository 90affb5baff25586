// The navigation mesh: what it is built from, what comes out, and what is refused.
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "NavFixture.h"
#include "engine/core/Assets.h"
#include "engine/nav/NavMesh.h"

using namespace zorvel;
using namespace nav_test;

namespace
{
glm::mat4 at(glm::vec3 p)
{
    return glm::translate(glm::mat4(1.0f), p);
}

/// A floor box whose top is at y = 0.
NavGeometry floor(float sizeX, float sizeZ, glm::vec3 center = glm::vec3(0.0f))
{
    NavGeometry g;
    // The box is 0.2 m thick and centred 0.1 m below the given point, which brings its top level
    // with that point.
    g.addBox(at(center + glm::vec3(0, -0.1f, 0)), glm::vec3(0.0f), {sizeX, 0.2f, sizeZ});
    return g;
}

// Builds with the default settings. The message is copied out even when a mesh comes back, because
// a successful build can still report triangles it left out.
std::unique_ptr<NavMesh> build(const NavGeometry& g, std::string* errOut = nullptr)
{
    std::string err;
    auto m = NavMesh::build(g, NavMeshSettings{}, err);
    if (errOut)
        *errOut = err;
    return m;
}

// Sums the straight pieces between neighbouring corners. An empty list or a single corner gives 0.
float pathLength(const std::vector<glm::vec3>& corners)
{
    float len = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        len += glm::distance(corners[i - 1], corners[i]);
    return len;
}

// How far from a query point the mesh may lie and still be found: little sideways, more in height.
// A point 0.5 m above the floor is found, one 5 m above is not.
const glm::vec3 kNear{0.5f, 1.0f, 0.5f};

class NavMeshTest : public NavFixture
{
};
} // namespace

TEST(NavMeshBuild, a_floor_becomes_a_mesh_shrunk_by_the_agent_radius_at_the_height_of_its_top)
{
    const auto m = build(floor(20, 20));
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->polygonCount(), 0);
    const float r = NavMeshSettings{}.agentRadius;
    const float cell = NavMeshSettings{}.cellSize;
    // Axes 0 and 2 are x and z. With a radius of 0.5, for example, the 20 m floor would give a
    // mesh from -9.5 to 9.5; one cell of slack covers rounding to the grid.
    for (int axis : {0, 2})
    {
        EXPECT_NEAR(m->boundsMin()[axis], -10.0f + r, cell + 0.01f);
        EXPECT_NEAR(m->boundsMax()[axis], 10.0f - r, cell + 0.01f);
    }
    glm::vec3 p;
    ASSERT_TRUE(m->closestPoint({3, 0.5f, -4}, kNear, p));
    // The point is already above the mesh, so x and z come back unchanged and only the height is
    // fitted.
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, -4.0f, 1e-4f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_LE(p.y, NavMeshSettings{}.cellHeight + 1e-3f) << "no more than a cell above the ground";
    EXPECT_FALSE(m->closestPoint({30, 0, 0}, kNear, p));
    EXPECT_FALSE(m->closestPoint({0, 5, 0}, kNear, p)) << "too far above";
}

// A null result must come with a reason, whether the geometry has nothing to stand on, holds
// unusable numbers, or the settings cannot describe a grid.
TEST(NavMeshBuild, geometry_with_nothing_walkable_or_bad_numbers_gives_no_mesh_and_says_why)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* name;
        NavGeometry geometry;
        NavMeshSettings settings;
    };
    auto tris = [](std::vector<glm::vec3> v, std::vector<int> t)
    {
        NavGeometry g;
        g.vertices = std::move(v);
        g.triangles = std::move(t);
        return g;
    };
    NavGeometry wall;
    wall.addBox(at({0, 1.5f, 0}), glm::vec3(0.0f), {0.2f, 3, 10}); // only its thin top faces up
    NavGeometry steep;
    steep.addBox(glm::rotate(glm::mat4(1.0f), glm::radians(60.0f), glm::vec3(0, 0, 1)), glm::vec3(0.0f),
                 {10, 0.1f, 10});
    // Two small floors thousands of kilometres apart. Each would be fine alone, but a grid over
    // their common bounds would be enormous, so the build must refuse instead of trying to
    // allocate it.
    NavGeometry farApart = floor(4, 4);
    farApart.addBox(at({5e6f, 0, 5e6f}), glm::vec3(0.0f), {4, 0.2f, 4});
    NavMeshSettings zeroCells;
    zeroCells.cellSize = 0.0f;
    NavMeshSettings nanRadius;
    nanRadius.agentRadius = nan;
    NavMeshSettings noDetail;
    noDetail.detailSampleDistance = 0.0f;

    std::vector<Case> cases;
    cases.push_back({"no triangles", NavGeometry{}, {}});
    cases.push_back({"only a thin wall", wall, {}});
    cases.push_back({"a slope steeper than an agent climbs", steep, {}});
    cases.push_back({"a table top smaller than an agent", floor(0.8f, 0.8f), {}});
    // One NaN corner spoils the only triangle, which leaves nothing to build from.
    cases.push_back({"every corner not a number", tris({{nan, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1}), {}});
    // The first triangle reaches past the end with index 7 and the second goes below zero with -1,
    // so both ends of the range check are needed.
    cases.push_back({"indices past the vertices", tris({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 7, -1, 0, 1}), {}});
    cases.push_back({"a triangle squashed to a point", tris({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, {0, 1, 2}), {}});
    cases.push_back({"a level spread over thousands of kilometres", farApart, {}});
    cases.push_back({"cells of no size", floor(20, 20), zeroCells});
    cases.push_back({"an agent radius not a number", floor(20, 20), nanRadius});
    cases.push_back({"no height samples", floor(20, 20), noDetail});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(NavMesh::build(c.geometry, c.settings, err), nullptr);
        EXPECT_FALSE(err.empty());
    }
}

TEST(NavMeshBuild, triangles_with_bad_numbers_are_left_out_and_the_rest_still_builds)
{
    NavGeometry g = floor(10, 10);
    // Taken before the bad vertices are added, so base, base + 1 and base + 2 name exactly those
    // three.
    const int base = static_cast<int>(g.vertices.size());
    g.vertices.push_back({std::nanf(""), 0, 0});
    g.vertices.push_back({1, 0, 0});
    g.vertices.push_back({0, INFINITY, 1});
    // The first triangle uses the NaN and infinite vertices. The second starts with good corners,
    // but 99 is past the end of the list.
    g.triangles.insert(g.triangles.end(), {base, base + 2, base + 1, 0, 1, 99});
    std::string err;
    const auto m = build(g, &err);
    ASSERT_NE(m, nullptr);
    // The mesh is still built, yet the message counts both dropped triangles, so level data that
    // is partly broken does not pass unnoticed.
    EXPECT_NE(err.find("2 triangle(s)"), std::string::npos) << err;
    glm::vec3 p;
    EXPECT_TRUE(m->closestPoint({0, 0, 0}, kNear, p));
}

TEST(NavMeshBuild, a_mirrored_box_still_has_its_top_facing_up)
{
    NavGeometry g;
    // A scale of -1 on x reverses the winding of every triangle. Unless addBox makes up for that,
    // the top would face down and not count as ground.
    g.addBox(glm::scale(at({0, -0.1f, 0}), {-1, 1, 1}), glm::vec3(0.0f), {10, 0.2f, 10});
    const auto m = build(g);
    ASSERT_NE(m, nullptr);
    glm::vec3 p;
    EXPECT_TRUE(m->closestPoint({1, 0, 1}, kNear, p));
}

TEST(NavMeshBuild, paths_go_around_walls_and_end_as_near_as_they_can_to_unreachable_points)
{
    NavGeometry g = floor(20, 20);
    g.addBox(at({0, 1, 0}), glm::vec3(0.0f), {1, 2, 14});        // a wall from z = -7 to 7
    g.addBox(at({8, -0.1f, 25}), glm::vec3(0.0f), {4, 0.2f, 4}); // an island out of reach
    const auto m = build(g);
    ASSERT_NE(m, nullptr);

    std::vector<glm::vec3> corners;
    // Starts as true so that the false expected below must have been written by findPath.
    bool partial = true;
    ASSERT_TRUE(m->findPath({-6, 0, 0}, {6, 0, 0}, kNear, corners, &partial));
    EXPECT_FALSE(partial);
    ASSERT_GE(corners.size(), 3u) << "turns at the end of the wall";
    EXPECT_NEAR(corners.front().x, -6.0f, 1e-3f);
    EXPECT_NEAR(corners.back().x, 6.0f, 1e-3f);
    // A corner may have a small x only beyond the wall's ends, or a small z only beside its faces.
    // The 0.1 m added to the wall's half sizes keeps corners from touching it.
    for (const glm::vec3& c : corners)
        EXPECT_TRUE(std::abs(c.x) > 0.6f || std::abs(c.z) > 7.1f) << "corner in the wall at " << c.x << ", " << c.z;
    // Even hugging the wall's corners at z = 7 would take about 18.8 m, so 14 is a loose lower
    // bound.
    EXPECT_GT(pathLength(corners), 12.0f + 2.0f) << "longer than the straight line through the wall";
    EXPECT_FALSE(m->raycast({-6, 0, 0}, {6, 0, 0}, kNear)) << "no straight walk through the wall";
    // The line at z = -9 runs between the wall's end at -7 and the floor's edge at -10.
    EXPECT_TRUE(m->raycast({-6, 0, -9}, {6, 0, -9}, kNear)) << "past its end, in plain sight";

    // The island is on the mesh but not connected, so the call succeeds and marks the path as
    // partial. That differs from a target off the mesh, which fails outright.
    ASSERT_TRUE(m->findPath({0, 0, -9}, {8, 0, 25}, kNear, corners, &partial));
    EXPECT_TRUE(partial);
    EXPECT_LT(corners.back().z, 10.0f) << "ends on the floor it started on";
    EXPECT_GT(corners.back().z, 5.0f) << "on the side nearest the island";

    EXPECT_FALSE(m->findPath({0, 0, 0}, {50, 0, 50}, kNear, corners));
    // A failed search must empty the list, which still held the corners of the search before.
    EXPECT_TRUE(corners.empty());
}

// Walls 4 m wide stand every 16 m with 12 m gaps between them, each from z = -15 to 15. The
// diagonal runs into the ones at x = -8 and 8, so a path has to bend around them as well as cross
// tile borders.
TEST(NavMeshBuild, a_large_level_builds_in_tiles_that_paths_cross)
{
    NavGeometry g = floor(100, 100);
    for (int i = 0; i < 6; ++i)
        g.addBox(at({-40.0f + 16.0f * static_cast<float>(i), 1, 0}), glm::vec3(0.0f), {4, 2, 30});
    const auto m = build(g);
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->tileCount(), 1);
    std::vector<glm::vec3> corners;
    bool partial = true;
    ASSERT_TRUE(m->findPath({-48, 0, -48}, {48, 0, 48}, kNear, corners, &partial));
    EXPECT_FALSE(partial);
    const float straight = std::sqrt(2.0f) * 96.0f;
    // The straight line is about 135.8 m. No path can be shorter, apart from rounding, and more
    // than 15 m extra would mean a needless detour.
    EXPECT_GE(pathLength(corners), straight - 0.01f);
    EXPECT_LE(pathLength(corners), straight + 15.0f) << "round the walls, not a tour of the level";
}

TEST(NavMeshAsset, mesh_files_parse_and_bad_ones_name_the_entry)
{
    NavMeshAsset m;
    std::string err;
    ASSERT_TRUE(NavMeshAsset::parseText(R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0,2,1]})", m, err))
        << err;
    EXPECT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1}));

    struct Case
    {
        const char* text;
        const char* mentions;
    };
    // Each text breaks one rule and must be reported by the place where it breaks. With a single
    // vertex only index 0 is valid, so [0,0,1] is blamed on triangles[2] and [0,-1,0] on
    // triangles[1].
    const Case bad[] = {
        {"not json", "JSON"},
        {R"({"vertices": []})", "triangles"},
        {R"({"vertices": [[0,0]], "triangles": []})", "vertices[0]"},
        {R"({"vertices": [[0,0,0],[1,"a",0]], "triangles": []})", "vertices[1]"},
        {R"({"vertices": [[0,0,0]], "triangles": [0,0]})", "multiple of 3"},
        {R"({"vertices": [[0,0,0]], "triangles": [0,0,1]})", "triangles[2]"},
        {R"({"vertices": [[0,0,0]], "triangles": [0,-1,0]})", "triangles[1]"},
    };
    for (const Case& c : bad)
    {
        SCOPED_TRACE(c.text);
        // Cleared so that a message from the previous case cannot match.
        err.clear();
        EXPECT_FALSE(NavMeshAsset::parseText(c.text, m, err));
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST_F(NavMeshTest, walkable_ground_and_the_static_colliders_beside_it_give_their_shapes_and_nothing_else_does)
{
    struct Case
    {
        const char* name;
        const char* object;
        std::size_t triangles;
    };
    // A box gives 12 triangles, so the counts tell how many shapes were taken. The nested walkable
    // case expects 24, where visiting the inner box twice would give 36. In the level with bodies,
    // the guard, its hand and the crate are left out and only Ground's 12 remain. A wall beside
    // walkable ground counts because it blocks the way, while the same box alone in the world
    // gives 0.
    const Case cases[] = {
        {"a walkable box", R"({"name": "A", "walkable": true, "components": [{"type": "BoxCollider"}]})", 12},
        {"a box not marked walkable", R"({"name": "A", "components": [{"type": "BoxCollider"}]})", 0},
        {"the children of a walkable object",
         R"({"name": "A", "walkable": true, "children": [{"name": "B", "components": [{"type": "BoxCollider"}]},
             {"name": "C", "children": [{"name": "D", "components": [{"type": "BoxCollider"}]}]}]})",
         24},
        {"a walkable object inside a walkable one counts once",
         R"({"name": "A", "walkable": true, "components": [{"type": "BoxCollider"}],
             "children": [{"name": "B", "walkable": true, "components": [{"type": "BoxCollider"}]}]})",
         24},
        {"an inactive child", R"({"name": "A", "walkable": true, "children": [{"name": "B", "active": false,
             "components": [{"type": "BoxCollider"}]}]})",
         0},
        {"a disabled collider",
         R"({"name": "A", "walkable": true, "components": [{"type": "BoxCollider", "enabled": false}]})", 0},
        {"a trigger volume",
         R"({"name": "A", "walkable": true, "components": [{"type": "BoxCollider", "isTrigger": true}]})", 0},
        {"agents and bodies inside a walkable level",
         R"({"name": "A", "walkable": true, "children": [
             {"name": "Guard", "components": [{"type": "NavMeshAgent"}, {"type": "BoxCollider"}],
              "children": [{"name": "Hand", "components": [{"type": "BoxCollider"}]}]},
             {"name": "Crate", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
             {"name": "Ground", "components": [{"type": "BoxCollider"}]}]})",
         12},
        {"a sphere, as its box",
         R"({"name": "A", "walkable": true, "components": [{"type": "SphereCollider", "radius": 2}]})", 12},
        {"a wall standing apart from walkable ground",
         R"({"name": "L", "children": [{"name": "Ground", "walkable": true, "components": [{"type": "BoxCollider"}]},
             {"name": "Wall", "components": [{"type": "BoxCollider"}]}]})",
         24},
        {"a wall that opts out, with its children",
         R"({"name": "L", "children": [{"name": "Ground", "walkable": true, "components": [{"type": "BoxCollider"}]},
             {"name": "Curtain", "navIgnore": true, "components": [{"type": "BoxCollider"}],
              "children": [{"name": "Rod", "components": [{"type": "BoxCollider"}]}]}]})",
         12},
        {"ground that opts out", R"({"name": "A", "walkable": true, "navIgnore": true,
             "components": [{"type": "BoxCollider"}]})",
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World::get().clear();
        spawn(c.object);
        // A fresh geometry for each case keeps the counts separate, and no mesh is built, so they
        // are exact.
        NavGeometry g;
        collectWalkableGeometry(g);
        EXPECT_EQ(g.triangleCount(), c.triangles);
    }
}

TEST_F(NavMeshTest, colliders_are_placed_by_their_objects_world_transform)
{
    // A 10 x 2 strip, turned a quarter round and scaled along its length, under a moved parent.
    spawn(R"({"name": "Level", "walkable": true, "position": [5, 0, 0], "children": [
        {"name": "Strip", "position": [0, -0.1, 0], "rotation": [0, 90, 0], "scale": [2, 1, 1],
         "components": [{"type": "BoxCollider", "center": [0, 0, 0.5], "size": [10, 0.2, 2]}]}]})");
    const NavMesh* m = Navigation::get().mesh();
    ASSERT_NE(m, nullptr);
    // Turned, the strip's 20 m length runs along z, centred on x = 5 + 0.5.
    glm::vec3 p;
    EXPECT_TRUE(m->closestPoint({5.5f, 0, 8}, {0.1f, 1, 0.1f}, p));
    EXPECT_TRUE(m->closestPoint({5.5f, 0, -8}, {0.1f, 1, 0.1f}, p));
    // The turned strip ends at x = 6.5. Without the rotation it would lie along x and cover this
    // point.
    EXPECT_FALSE(m->closestPoint({9, 0, 0}, {0.1f, 1, 0.1f}, p));
    // The strip reaches z = -10, and taking off a radius of about 0.5 leaves -9.5. In the same way
    // its 2 m width shrinks to about 1 m.
    EXPECT_NEAR(m->boundsMin().z, -9.5f, 0.3f);
    EXPECT_NEAR(m->boundsMax().x - m->boundsMin().x, 1.0f, 0.3f);
}

TEST_F(NavMeshTest, a_mesh_collider_gives_the_triangles_of_its_mesh_file)
{
    const auto dir = std::filesystem::temp_directory_path() / "zorvel-nav-mesh-assets";
    std::filesystem::create_directories(dir / "meshes");
    {
        // A 12 x 12 m square of two triangles, wound to face up.
        std::ofstream out(dir / "meshes" / "nav_test_square.json");
        // The corner order sets the facing. For 0, 3, 2 the edges from corner 0 are (0, 0, 12) and
        // (12, 0, 12), whose cross product points along +y; the reverse order would face down.
        out << R"({"vertices": [[-6,0,-6],[6,0,-6],[6,0,6],[-6,0,6]], "triangles": [0,3,2, 0,2,1]})";
    }
    const auto oldRoot = Assets::root();
    // The asset root is shared by the whole process, so it is pointed at the temporary folder only
    // while the collider's mesh is needed.
    Assets::setRoot(dir);
    spawn(R"({"name": "Court", "walkable": true, "position": [20, 1, 0],
              "components": [{"type": "MeshCollider", "mesh": "nav_test_square"}]})");
    // Must come before the root is restored and the folder removed, because the mesh file is
    // looked up by name under that root.
    const NavMesh* m = Navigation::get().mesh();
    // Restored ahead of the ASSERT, which could otherwise leave the test with the wrong root still
    // set.
    Assets::setRoot(oldRoot);
    std::filesystem::remove_all(dir);
    ASSERT_NE(m, nullptr);
    glm::vec3 p;
    // The object sits at x = 20 and y = 1, so the square covers x from 14 to 26 at height 1. The
    // origin would be inside it only if the object's position were ignored.
    ASSERT_TRUE(m->closestPoint({24, 1, 4}, {0.1f, 1, 0.1f}, p));
    EXPECT_NEAR(p.y, 1.0f, 0.06f);
    EXPECT_FALSE(m->closestPoint({0, 0, 0}, {0.1f, 1, 0.1f}, p));
}
