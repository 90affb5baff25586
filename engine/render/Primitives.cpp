/*
 * Builds vertex and index lists in memory for the built-in shapes and for level meshes; nothing
 * here touches the graphics driver. Flat faces come from addQuad, while round shapes sweep a
 * profile curve about the y axis through addRevolved, and the cylinder closes its ends with
 * addDisc. These helpers append to the mesh they are given and offset their indices by the
 * vertices already in it, so one shape can be put together from several calls. flatShaded goes the
 * other way and unrolls a shared-vertex level mesh into separate triangles.
 */
#include "engine/render/Primitives.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/physics/Mesh.h"

namespace zorvel
{
namespace
{
constexpr float kPi = 3.14159265358979f;

// The corners go round the edge in order, and a to c is the diagonal both triangles share. The
// quad has four vertices of its own, so neighbouring faces keep separate normals and the edge
// between them stays hard.
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n)
{
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (glm::vec3 p : {a, b, c, d})
    {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    // For the second quad of a mesh base is 4, which gives the triangles 4 5 6 and 4 6 7.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A ring-by-ring surface of revolution around y: `profile(t)` gives (radius, y) and `slope(t)` the
/// profile's outward normal in (r, y), for t from 0 (bottom) to 1 (top).
template <class Profile, class Normal>
void addRevolved(MeshData& m, int slices, int rings, Profile profile, Normal normal)
{
    // Taken before the first vertex is pushed, as the indices below count from it.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rings; ++r)
    {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const glm::vec2 p = profile(t);
        const glm::vec2 n = normal(t);
        // The last slice repeats the first one's place at a full turn, so a row holds slices + 1
        // vertices: 17 for 16 slices. The index loop can then use i + 1 without wrapping round.
        for (int s = 0; s <= slices; ++s)
        {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
            const float c = std::cos(a), sn = std::sin(a);
            m.positions.emplace_back(p.x * c, p.y, p.x * sn);
            // The tiny y keeps normalize from dividing by zero should a profile give a zero
            // normal; a unit normal is not visibly changed.
            m.normals.push_back(glm::normalize(glm::vec3(n.x * c, n.y, n.x * sn) + glm::vec3(0.0f, 1e-7f, 0.0f)));
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < slices; ++s)
        {
            const std::uint32_t i = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            m.indices.insert(m.indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
}

// A fan round a centre vertex. The rim is made anew instead of shared with the side wall, because
// its normals point along y, not outwards.
void addDisc(MeshData& m, int slices, float y, float radius, float ny)
{
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    m.positions.emplace_back(0.0f, y, 0.0f);
    m.normals.emplace_back(0.0f, ny, 0.0f);
    for (int s = 0; s <= slices; ++s)
    {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        m.positions.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
        m.normals.emplace_back(0.0f, ny, 0.0f);
    }
    for (int s = 0; s < slices; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(s),
                                           centre + 2 + static_cast<std::uint32_t>(s)});
}
} // namespace

MeshData makeBox()
{
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    addQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    addQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    addQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    addQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    addQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

// t runs from pole to pole as an angle of -90 to 90 degrees: t = 0.5 gives radius 0.5 at y = 0. At
// the poles the radius shrinks to about zero, so those rings collapse to a point.
MeshData makeSphere(int slices, int stacks)
{
    MeshData m;
    auto point = [](float t)
    {
        const float a = kPi * (t - 0.5f);
        return glm::vec2(0.5f * std::cos(a), 0.5f * std::sin(a));
    };
    auto normal = [](float t)
    {
        const float a = kPi * (t - 0.5f);
        return glm::vec2(std::cos(a), std::sin(a));
    };
    addRevolved(m, slices, stacks, point, normal);
    return m;
}

// capStacks must be at least 1, since the cap angles divide by it.
MeshData makeCapsule(int slices, int capStacks)
{
    MeshData m;
    // Bottom cap, the straight middle (one ring pair), the top cap: one profile from y = -1 to 1.
    const int rings = 2 * capStacks + 1;
    // Turns t back into a ring number and returns the angle of the surface there. With capStacks =
    // 3 there are 7 rings: 0 to 3 are the bottom cap, 3 to 4 the straight wall, 4 to 7 the top
    // cap. If rounding puts ring 3 slightly past 3, the straight branch still gives the same point
    // and normal.
    auto angleAt = [capStacks](float t, bool& straight, float& y)
    {
        const float r = t * static_cast<float>(2 * capStacks + 1);
        if (r <= static_cast<float>(capStacks))
        {
            straight = false;
            const float a = -0.5f * kPi + 0.5f * kPi * r / static_cast<float>(capStacks);
            y = -0.5f + 0.5f * std::sin(a);
            return a;
        }
        if (r >= static_cast<float>(capStacks + 1))
        {
            straight = false;
            const float a = 0.5f * kPi * (r - static_cast<float>(capStacks + 1)) / static_cast<float>(capStacks);
            y = 0.5f + 0.5f * std::sin(a);
            return a;
        }
        straight = true;
        y = -0.5f + (r - static_cast<float>(capStacks));
        return 0.0f;
    };
    auto point = [&](float t)
    {
        bool straight = false;
        float y = 0.0f;
        const float a = angleAt(t, straight, y);
        return glm::vec2(straight ? 0.5f : 0.5f * std::cos(a), y);
    };
    auto normal = [&](float t)
    {
        bool straight = false;
        float y = 0.0f;
        const float a = angleAt(t, straight, y);
        return glm::vec2(std::cos(a), std::sin(a));
    };
    addRevolved(m, slices, rings, point, normal);
    return m;
}

MeshData makeCylinder(int slices)
{
    MeshData m;
    addRevolved(
        m, slices, 1, [](float t) { return glm::vec2(0.5f, -1.0f + 2.0f * t); },
        [](float) { return glm::vec2(1.0f, 0.0f); });
    addDisc(m, slices, 1.0f, 0.5f, 1.0f);
    addDisc(m, slices, -1.0f, 0.5f, -1.0f);
    return m;
}

MeshData makePlane()
{
    MeshData m;
    addQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
    return m;
}

// Corners are copied out per triangle, so the result has as many vertices as indices. One or two
// indices left over at the end are ignored; the others must lie within mesh.vertices, as they are
// not checked.
MeshData flatShaded(const Mesh& mesh)
{
    MeshData m;
    m.positions.reserve(mesh.triangles.size());
    m.normals.reserve(mesh.triangles.size());
    m.indices.reserve(mesh.triangles.size());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
    {
        const glm::vec3 a = mesh.vertices[mesh.triangles[t]];
        const glm::vec3 b = mesh.vertices[mesh.triangles[t + 1]];
        const glm::vec3 c = mesh.vertices[mesh.triangles[t + 2]];
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A degenerate triangle still gets a normal, so the shader never divides by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        for (glm::vec3 p : {a, b, c})
        {
            m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
            m.positions.push_back(p);
            m.normals.push_back(n);
        }
    }
    return m;
}
} // namespace zorvel
