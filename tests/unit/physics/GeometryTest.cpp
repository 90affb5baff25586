// The exact shape tests behind the queries, and how scene sizes become shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/Geometry.h"

using namespace zorvel;

namespace
{
const glm::quat kNoTurn(1, 0, 0, 0);
const glm::quat kQuarterZ = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

// Takes half extents, the form the shape tests work in, while scene data gives full sizes. Fields
// that don't belong to the kind keep their defaults, and the scaling test compares those too.
ScaledShape box(glm::vec3 half)
{
    ScaledShape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = half;
    return s;
}
ScaledShape sphere(float r)
{
    ScaledShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = r;
    return s;
}
// halfSegment runs from the centre to the centre of a cap, so the caps add the radius beyond it:
// capsule(0.5, 1, 1) reaches 1.5 each way along y. The axis is 0, 1 or 2 for x, y or z.
ScaledShape capsule(float r, float halfSegment, int axis)
{
    ScaledShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = r;
    s.halfSegment = halfSegment;
    s.axis = axis;
    return s;
}
} // namespace

// Each row casts one ray at one posed shape. A ray that starts inside a shape must report no hit
// at all, not a hit at distance 0 or at the far side.
TEST(Geometry, rays_enter_each_shape_where_the_surface_is_and_never_from_inside)
{
    struct Case
    {
        const char* what;
        ScaledShape shape;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 origin;
        glm::vec3 dir;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    // The off-centre ray passes 0.6 from the middle of a unit sphere, so it enters sqrt(1 - 0.36)
    // = 0.8 before the centre, at 5 - 0.8 = 4.2. The quarter turn swaps the box's x and y half
    // extents, so its near face is at 10 - 1 = 9 instead of 10 - 2 = 8. The edge-on ray runs
    // exactly along the box's lower face and still counts as a hit.
    const Case cases[] = {
        {"sphere head on", sphere(1), {5, 0, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, true, 4, {-1, 0, 0}},
        {"sphere off centre",
         sphere(1),
         {5, 0.6f, 0},
         kNoTurn,
         {0, 0, 0},
         {1, 0, 0},
         true,
         5 - 0.8f,
         {-0.8f, -0.6f, 0}},
        {"sphere missed", sphere(1), {5, 1.01f, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"sphere behind", sphere(1), {-5, 0, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"from inside a sphere", sphere(1), {0.5f, 0, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"box face", box({1, 2, 3}), {0, 10, 0}, kNoTurn, {0, 0, 0}, {0, 1, 0}, true, 8, {0, -1, 0}},
        {"turned box", box({1, 2, 3}), {0, 10, 0}, kQuarterZ, {0, 0, 0}, {0, 1, 0}, true, 9, {0, -1, 0}},
        {"box edge on", box({1, 1, 1}), {3, 1, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, true, 2, {-1, 0, 0}},
        {"from inside a box", box({1, 1, 1}), {0.5f, 0, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"capsule side", capsule(0.5f, 1, 1), {4, 0.7f, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, true, 3.5f, {-1, 0, 0}},
        {"capsule cap", capsule(0.5f, 1, 1), {0, 5, 0}, kNoTurn, {0, 0, 0}, {0, 1, 0}, true, 3.5f, {0, -1, 0}},
        {"capsule along x", capsule(0.5f, 1, 0), {5, 0, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, true, 3.5f, {-1, 0, 0}},
        {"from inside a capsule", capsule(0.5f, 1, 1), {0, 0.9f, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"too short", sphere(1), {5, 0, 0}, kNoTurn, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
    };
    for (const Case& c : cases)
    {
        RayEntry e;
        // This row repeats the first one but stops at 3.9, just short of the surface at 4. The
        // limit is picked by the row's name, so renaming the row would give it 100 and make it
        // hit.
        const float maxDistance = std::string(c.what) == "too short" ? 3.9f : 100.0f;
        // Stops the test on a wrong answer, because distance and normal mean nothing without a
        // hit.
        ASSERT_EQ(rayShape(c.origin, c.dir, maxDistance, c.shape, c.position, c.rotation, e), c.hit) << c.what;
        if (!c.hit)
            continue;
        EXPECT_NEAR(e.distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(e.normal.x, c.normal.x, 1e-4f) << c.what;
        EXPECT_NEAR(e.normal.y, c.normal.y, 1e-4f) << c.what;
        EXPECT_NEAR(e.normal.z, c.normal.z, 1e-4f) << c.what;
    }
}

TEST(Geometry, a_ball_overlaps_a_shape_when_it_touches_or_enters_it)
{
    struct Case
    {
        const char* what;
        ScaledShape shape;
        glm::quat rotation;
        glm::vec3 center;
        bool overlaps;
    };
    // The limits follow from the ball's radius of 0.5. Beside the capsule the gap to the axis is
    // 0.9, under 0.5 + 0.5; past its cap the gap is 2.1 - 1.5 = 0.6, which is too far. The turned
    // box has its long side on y, so 1.9 up is inside it while 1.9 along x is 1.7 away from its
    // face.
    const Case cases[] = {
        {"touching a sphere", sphere(1), kNoTurn, {1.5f, 0, 0}, true},
        {"clear of a sphere", sphere(1), kNoTurn, {1.51f, 0, 0}, false},
        {"inside a box", box({1, 1, 1}), kNoTurn, {0.2f, 0.2f, 0.2f}, true},
        {"near a box corner", box({1, 1, 1}), kNoTurn, {1.25f, 1.25f, 1.25f}, true}, // 0.43 from the corner
        {"off a box corner", box({1, 1, 1}), kNoTurn, {1.3f, 1.3f, 1.3f}, false},    // 0.52 from it
        {"beside a turned box", box({2, 0.2f, 0.2f}), kQuarterZ, {0, 1.9f, 0}, true},
        {"off a turned box", box({2, 0.2f, 0.2f}), kQuarterZ, {1.9f, 0, 0}, false},
        {"by a capsule's side", capsule(0.5f, 1, 1), kNoTurn, {0.9f, 0.8f, 0}, true},
        {"past a capsule's cap", capsule(0.5f, 1, 1), kNoTurn, {0, 2.1f, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sphereOverlapsShape(c.center, 0.5f, c.shape, {0, 0, 0}, c.rotation), c.overlaps) << c.what;
}

TEST(Geometry, scene_sizes_take_the_objects_scale_and_bad_sizes_become_tiny)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        ShapeDesc desc;
        glm::vec3 scale;
        ScaledShape expected;
        bool problem;
    };
    ShapeDesc boxDesc;
    boxDesc.kind = ShapeKind::Box;
    boxDesc.size = {2, 4, 6};
    // A zero and a NaN in one box: both must be replaced by the minimum size, and the good x size
    // must survive.
    ShapeDesc flatBox = boxDesc;
    flatBox.size = {2, 0, nan};
    ShapeDesc ballDesc;
    ballDesc.kind = ShapeKind::Sphere;
    ballDesc.radius = 0.5f;
    ShapeDesc capsuleDesc;
    capsuleDesc.kind = ShapeKind::Capsule;
    capsuleDesc.radius = 0.5f;
    capsuleDesc.height = 2.0f;
    capsuleDesc.direction = 2;
    ShapeDesc stubby = capsuleDesc;
    stubby.height = 0.5f;
    // A mirrored axis counts by its absolute value. The ball uses 0.5 * 3 = 1.5. The capsule's
    // radius takes the larger scale across its axis, 0.5 * 2 = 1, and its height the scale along
    // it, 2 * 3 = 6, which leaves a half segment of 6 / 2 - 1 = 2. A height below the diameter
    // clamps the half segment to 0 and is not reported as a problem.
    const Case cases[] = {
        {"box", boxDesc, {1, -1, 2}, box({1, 2, 6}), false},
        {"flat box", flatBox, {1, 1, 1}, box({1, kMinShapeSize / 2, kMinShapeSize / 2}), true},
        {"ball takes the largest axis", ballDesc, {1, 3, -2}, sphere(1.5f), false},
        {"squashed ball", ballDesc, {0, 0, 0}, sphere(kMinShapeSize), true},
        {"capsule along z", capsuleDesc, {2, 1, 3}, capsule(1, 2, 2), false},
        {"capsule shorter than its width is a ball", stubby, {1, 1, 1}, capsule(0.5f, 0, 2), false},
    };
    for (const Case& c : cases)
    {
        std::string problem;
        const ScaledShape s = scaleShape(c.desc, c.scale, problem);
        EXPECT_EQ(problem.empty(), !c.problem) << c.what << ": " << problem;
        EXPECT_EQ(s.kind, c.expected.kind) << c.what;
        // A NaN that slipped through would fail here as well, since it is never within a
        // tolerance.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(s.halfExtents[i], c.expected.halfExtents[i], 1e-6f) << c.what;
        EXPECT_NEAR(s.radius, c.expected.radius, 1e-6f) << c.what;
        EXPECT_NEAR(s.halfSegment, c.expected.halfSegment, 1e-6f) << c.what;
        EXPECT_EQ(s.axis, c.expected.axis) << c.what;
    }
}
