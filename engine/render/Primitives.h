#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace zorvel
{
struct Mesh;

/// Triangles ready for drawing: one normal a vertex, three indices a triangle.
struct MeshData
{
    std::vector<glm::vec3> positions; ///< m, in the shape's own space
    std::vector<glm::vec3> normals;   ///< unit length, one a position
    std::vector<std::uint32_t> indices;
};

// The built-in shapes have the sizes their colliders default to, so a unit-scaled object looks as
// big as it collides: the box is 1 m on a side, the sphere 1 m across, the capsule and the cylinder
// 1 m across and 2 m tall along y, and the plane 10 m x 10 m on the x-z plane facing +y. All are
// centred on the origin.
MeshData makeBox();
MeshData makeSphere(int slices = 16, int stacks = 10);
MeshData makeCapsule(int slices = 12, int capStacks = 3);
MeshData makeCylinder(int slices = 16);
MeshData makePlane();

/// A level mesh with one normal a face, so walls and ramps read as flat surfaces under the light.
MeshData flatShaded(const Mesh& mesh);
} // namespace zorvel
