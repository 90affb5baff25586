// The mesh asset: what a good file holds and how a bad one is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Mesh.h"

using namespace zorvel;

// Writes a small mesh to disk and reads it back through the file loader. Six indices make two
// triangles, and the lowest y comes from the last vertex, so bounds taken from the first vertices
// alone would be wrong.
TEST(Mesh, a_good_mesh_loads_with_its_bounds)
{
    const auto dir = std::filesystem::temp_directory_path() / "zorvel-mesh-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "ramp.json";
    {
        // The inner block closes the stream, so the text is flushed to disk before the loader
        // opens the file.
        std::ofstream out(file);
        out << R"({"vertices": [[0, 0, 0], [4, 0, 0], [4, 2, 3], [0, -1, 3]], "triangles": [0, 2, 1, 0, 3, 2]})";
    }
    std::string err;
    auto mesh = Mesh::loadFile(file, err);
    // Cleans up before the first assertion, so that a failed load leaves no directory behind.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(mesh) << err;
    EXPECT_EQ(mesh->triangleCount(), 2u);
    EXPECT_EQ(mesh->boundsMin, glm::vec3(0, -1, 0));
    EXPECT_EQ(mesh->boundsMax, glm::vec3(4, 2, 3));
}

TEST(Mesh, bad_data_is_refused_naming_the_problem)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // Each text is valid JSON, so the refusal has to come from the mesh's own checks. Indices
    // count from 0, which makes 3 the first bad one for three vertices. 1e39 fits a double but is
    // beyond the largest float, about 3.4e38, so it stops being finite once stored as a float.
    const Case cases[] = {
        {R"([1, 2])", "a mesh is a JSON object"},
        {R"({"triangles": [0, 1, 2]})", "\"vertices\" must be a list"},
        {R"({"vertices": [[0, 0, 0]]})", "\"triangles\" must be a list"},
        {R"({"vertices": [[0, 0]], "triangles": [0, 0, 0]})", "vertex 0 must be [x, y, z]"},
        {R"({"vertices": [[0, 0, 0], [1, "a", 0]], "triangles": [0, 1, 0]})", "vertex 1 must be [x, y, z]"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": []})", "at least one triangle"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]})", "not a multiple of 3"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 3]})", "names vertex 3 of 3"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, -2]})", "whole number from 0"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1.5, 2]})", "whole number from 0"},
        {R"({"vertices": [[0, 0, 0], [1e39, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]})",
         "vertex 1 is not a finite point"},
    };
    for (const Case& c : cases)
    {
        // A fresh mesh and message for each row, so no earlier error can satisfy the search below.
        Mesh m;
        std::string err;
        EXPECT_FALSE(Mesh::fromJson(Json::parse(c.json), m, err)) << c.json;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.json << " gave: " << err;
    }
    std::string err;
    EXPECT_FALSE(Mesh::loadFile("/nonexistent/zorvel/mesh.json", err));
    EXPECT_EQ(err, "cannot read the file");
}
