// Sphere overlaps and ray casts: layers, triggers, order, what a ray meets and what it does not.
#include "tests/unit/physics/PhysicsFixture.h"

#include <limits>

#include "engine/core/Assets.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;
using namespace zorvel::test;

namespace
{
using QueriesTest = PhysicsTest;

// Keeps the order of the query's result, so comparing the names also checks order and duplicates.
std::vector<std::string> namesOf(const std::vector<Collider*>& cs)
{
    std::vector<std::string> out;
    for (Collider* c : cs)
        out.push_back(c->gameObject()->name());
    return out;
}
} // namespace

TEST_F(QueriesTest, a_sphere_overlap_finds_what_it_touches_on_the_masked_layers_in_creation_order)
{
    // An opponent: a head and a body on their layers, a trigger hit volume, a far-away foot.
    spawn(R"({"name": "Enemy", "components": [{"type": "Rigidbody", "isKinematic": true}], "children": [
        {"name": "Head", "layer": "Head", "position": [0, 0.3, 0], "components": [{"type": "SphereCollider", "radius": 0.1}]},
        {"name": "Chest", "layer": "Body", "position": [0.3, 0, 0], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]},
        {"name": "Fist", "layer": "Body", "position": [-0.2, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.1, "isTrigger": true}]},
        {"name": "Foot", "layer": "Body", "position": [0, -5, 0], "components": [{"type": "SphereCollider", "radius": 0.1}]}]})");
    // The wall's near face is at 0.28 - 0.05 = 0.23, just within the query's radius of 0.25. It
    // names no layer, so only the row that asks for all layers finds it.
    spawn(
        R"({"name": "Wall", "position": [0, 0, 0.28], "components": [{"type": "BoxCollider", "size": [4, 4, 0.1]}]})");
    struct Case
    {
        LayerMask mask;
        bool includeTriggers;
        std::vector<std::string> expected;
    };
    // The head and the chest both begin 0.2 from the origin and so are in reach, while the foot, 5
    // below, must be absent from each row. Leaving out triggers drops the fist, the one trigger in
    // the scene.
    const Case cases[] = {
        {LayerMask::of({"Head"}), true, {"Head"}},
        {LayerMask::of({"Body"}), true, {"Chest", "Fist"}},
        {LayerMask::of({"Body"}), false, {"Chest"}},
        {LayerMask::of({"Head", "Body"}), true, {"Head", "Chest", "Fist"}},
        {Physics::allLayers(), true, {"Head", "Chest", "Fist", "Wall"}},
        {LayerMask::of({"Water"}), true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(Physics::overlapSphere({0, 0, 0}, 0.25f, c.mask, c.includeTriggers)), c.expected)
            << c.mask.bits << " " << c.includeTriggers;
}

// No physics step runs in this test. Enabling, disabling and activating must therefore show in
// queries by themselves, while a changed position stays unseen until syncTransforms is called.
TEST_F(QueriesTest, an_overlap_sees_colliders_switched_on_or_off_at_once_and_moves_after_a_sync)
{
    GameObject* a = spawn(R"({"name": "A", "components": [{"type": "SphereCollider", "radius": 0.5}]})");
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.1f).size(), 1u) << "a collider created this frame";
    get<Collider>(a)->setEnabled(false);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.1f).empty());
    // Enabled again before the object is switched off, so the empty result that follows is due to
    // the inactive object alone.
    get<Collider>(a)->setEnabled(true);
    a->setActive(false);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.1f).empty());
    a->setActive(true);
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    a->setPosition({10, 0, 0});
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.1f).size(), 1u) << "moves reach queries at the step";
    // Hands the new position to the queries without running a step. Afterwards the old place must
    // be empty and the new one filled.
    Physics::syncTransforms();
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.1f).empty());
    // The distance of 0.55 is less than the two radii together, 0.5 + 0.1 = 0.6.
    EXPECT_EQ(Physics::overlapSphere({10, 0, 0.55f}, 0.1f).size(), 1u);
    // Touching counts; a gap does not.
    EXPECT_EQ(Physics::overlapSphere({10, 0, 0.6f}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::overlapSphere({10, 0, 0.61f}, 0.1f).empty());
    // Bad radii find nothing.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(Physics::overlapSphere({10, 0, 0}, bad).empty()) << bad;
}

TEST_F(QueriesTest, a_ray_stops_at_the_nearest_collider_on_its_layers)
{
    spawn(R"({"name": "Near", "layer": "Body", "position": [2, 0, 0], "components": [{"type": "BoxCollider"}]})");
    spawn(
        R"({"name": "Middle", "position": [5, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}]})");
    // Turned a quarter about z, the capsule lies along the ray, and its near end is at 8 - 3 / 2 =
    // 6.5.
    spawn(
        R"({"name": "Far", "position": [8, 0, 0], "rotation": [0, 0, 90], "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 3}]})");
    // The closest collider of all, with its face at 0.9, so a default ray that forgot to skip this
    // layer would report it first.
    spawn(
        R"({"name": "Hidden", "layer": "Ignore Raycast", "position": [1, 0, 0], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})");
    struct Case
    {
        const char* what;
        LayerMask mask;
        bool includeTriggers;
        float maxDistance;
        const char* expected; // null: no hit
        float distance;
    };
    // Clears the single Body bit from the default mask, which leaves Ignore Raycast excluded as
    // before.
    const LayerMask notBody{Physics::defaultRaycastLayers().bits & ~(1u << Layers::index("Body"))};
    const Case cases[] = {
        {"the nearest, skipping Ignore Raycast", Physics::defaultRaycastLayers(), true, 100.0f, "Near", 1.5f},
        {"Ignore Raycast when asked for", Physics::allLayers(), true, 100.0f, "Hidden", 0.9f},
        {"past a masked layer", notBody, true, 100.0f, "Middle", 4.5f},
        {"past a trigger too, to the end of a lying capsule", notBody, false, 100.0f, "Far", 6.5f},
        {"not beyond its length", notBody, false, 6.4f, nullptr, 0.0f},
    };
    for (const Case& c : cases)
    {
        RaycastHit hit;
        // The direction has length 3 on purpose: distances must come back in world units, 1.5 for
        // the first row and not 0.5. The length limit is in world units too, so 6.4 stops just
        // short of the capsule at 6.5.
        const bool met = Physics::raycast({0, 0, 0}, {3, 0, 0}, c.maxDistance, hit, c.mask, c.includeTriggers);
        ASSERT_EQ(met, c.expected != nullptr) << c.what;
        if (!met)
        {
            // A miss must leave the collider null, so callers can test the hit itself.
            EXPECT_EQ(hit.collider, nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        expectNear(hit.point, {c.distance, 0, 0}, 1e-4f, c.what);
        expectNear(hit.normal, {-1, 0, 0}, 1e-4f, c.what);
    }
}

TEST_F(QueriesTest, a_ray_meets_nothing_from_bad_input_or_inside_a_collider_or_behind_a_mesh)
{
    GameObject* body = spawn(
        R"({"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider"}]})");
    spawn(
        R"({"name": "Ground", "position": [0, -1.5, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]})");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        glm::vec3 origin;
        glm::vec3 dir;
        float maxDistance;
    };
    // The rows with a bad length aim straight down at the body from 5 above it, so only the length
    // can be the cause of the miss.
    const Case misses[] = {
        {"zero direction", {0, 5, 0}, {0, 0, 0}, 100.0f},
        {"NaN direction", {0, 5, 0}, {nan, -1, 0}, 100.0f},
        {"infinite direction", {0, 5, 0}, {0, -inf, 0}, 100.0f},
        {"NaN origin", {nan, 5, 0}, {0, -1, 0}, 100.0f},
        {"zero length", {0, 5, 0}, {0, -1, 0}, 0.0f},
        {"negative length", {0, 5, 0}, {0, -1, 0}, -3.0f},
        {"NaN length", {0, 5, 0}, {0, -1, 0}, nan},
        {"pointing away", {0, 5, 0}, {0, 1, 0}, inf},
    };
    for (const Case& c : misses)
    {
        RaycastHit hit;
        EXPECT_FALSE(Physics::raycast(c.origin, c.dir, c.maxDistance, hit)) << c.what;
        EXPECT_EQ(hit.collider, nullptr) << c.what;
    }
    // A body's own ground test: from its centre, straight down, it meets the ground, not itself.
    RaycastHit hit;
    // The ground's top is at -1.5 + 0.5 = -1, so a reach of 1.1 meets it and the 0.9 tried below
    // does not. That shorter ray would still report a hit if the body's own capsule counted from
    // inside.
    ASSERT_TRUE(Physics::raycast(body->position(), {0, -1, 0}, 1.1f, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::raycast(body->position(), {0, -1, 0}, 0.9f, hit));

    // A mesh is met from the side its triangles face, not from behind.
    World::get().clear();
    // A flat square of two triangles. The order 0, 2, 1 gives edges (2, 0, 2) and (2, 0, 0), whose
    // cross product (0, 4, 0) points up, and 0, 3, 2 gives the same. Reversing either triple would
    // turn that half over and make the downward ray pass through it.
    auto mesh = std::make_shared<Mesh>();
    std::string err;
    ASSERT_TRUE(Mesh::fromJson(Json::parse(R"({"vertices": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]],
                                             "triangles": [0, 2, 1, 0, 3, 2]})"),
                               *mesh, err))
        << err;
    // Stored before the spawn, because the collider refers to its mesh by this name.
    Assets::put<Mesh>("test_tile", mesh);
    spawn(R"({"name": "Tile", "position": [0, 1, 0], "components": [{"type": "MeshCollider", "mesh": "test_tile"}]})");
    ASSERT_TRUE(Physics::raycast({0.3f, 3, 0.2f}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Tile");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    expectNear(hit.normal, {0, 1, 0}, 1e-4f);
    // The same spot from below, where the triangles face away from the ray.
    EXPECT_FALSE(Physics::raycast({0.3f, -3, 0.2f}, {0, 1, 0}, 10.0f, hit));
    // The point lies over the diagonal that both triangles share, so the ball touches the two of
    // them, yet the collider must be listed once. The tile is at height 1, which puts the ball's
    // centre 0.05 above it here and 0.2 above, out of reach, in the last check.
    EXPECT_EQ(Physics::overlapSphere({0.5f, 1.05f, 0.5f}, 0.1f).size(), 1u);
    EXPECT_EQ(Physics::overlapSphere({0.5f, 1.1f, 0.5f}, 0.1f).size(), 1u) << "touching counts";
    EXPECT_TRUE(Physics::overlapSphere({0.5f, 1.2f, 0.5f}, 0.1f).empty());
}
