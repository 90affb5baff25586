#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Registry.h"

namespace zorvel
{
/// A triangle mesh for static level geometry, read from assets/meshes/NAME.json:
///   {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]}
/// Loading checks everything a collider relies on, so a loaded mesh is always usable.
struct Mesh
{
    static constexpr const char* folder = "meshes";
    static constexpr const char* extension = ".json";

    std::vector<glm::vec3> vertices;      ///< m, in the mesh's own space
    std::vector<std::uint32_t> triangles; ///< three vertex indices a triangle, counter-clockwise seen from outside
    glm::vec3 boundsMin{0.0f};            ///< m, smallest corner of the vertices' box (filled by validate)
    glm::vec3 boundsMax{0.0f};            ///< m, largest corner

    std::size_t triangleCount() const { return triangles.size() / 3; }

    /// Checks the data (finite vertices, whole triangles, indices in range, at least one triangle)
    /// and fills the bounds. False with `err` naming the first problem.
    bool validate(std::string& err);

    /// Reads the JSON form; false with `err` when it is malformed or fails validate().
    static bool fromJson(const Json& j, Mesh& out, std::string& err);
    static std::shared_ptr<Mesh> loadFile(const std::filesystem::path& file, std::string& err);
};
} // namespace zorvel
