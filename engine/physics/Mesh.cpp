/*
 * Loads triangle meshes from JSON files and rejects malformed ones with a message. loadFile reads
 * and parses the text, fromJson checks its structure and converts the numbers, and validate checks
 * the indices and works out the bounds. The first failure ends the chain with the reason in err.
 * The bounds hold good for the geometry validate last accepted, so it must run again after
 * vertices or triangles change.
 */
#include "engine/physics/Mesh.h"
#include "engine/core/TypeBuilder.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <glm/common.hpp>

namespace zorvel
{
bool Mesh::validate(std::string& err)
{
    if (triangles.empty())
    {
        err = "a mesh needs at least one triangle";
        return false;
    }
    if (triangles.size() % 3 != 0)
    {
        err = "\"triangles\" holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
        return false;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const glm::vec3 v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            err = "vertex " + std::to_string(i) + " is not a finite point";
            return false;
        }
    }
    // This must come before the bounds, which look vertices up without a check. An empty vertex
    // list fails here as well, since even index 0 is out of range.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] >= vertices.size())
        {
            err = "triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(triangles[i]) + " of " +
                  std::to_string(vertices.size());
            return false;
        }
    // The box starts at a vertex in use, not at zero, which could stretch it to the origin.
    // Vertices that no triangle names do not widen it.
    boundsMin = boundsMax = vertices[triangles[0]];
    for (std::uint32_t index : triangles)
    {
        boundsMin = glm::min(boundsMin, vertices[index]);
        boundsMax = glm::max(boundsMax, vertices[index]);
    }
    return true;
}

bool Mesh::fromJson(const Json& j, Mesh& out, std::string& err)
{
    if (!j.is_object())
    {
        err = "a mesh is a JSON object with \"vertices\" and \"triangles\"";
        return false;
    }
    const auto vs = j.find("vertices");
    const auto ts = j.find("triangles");
    if (vs == j.end() || !vs->is_array())
    {
        err = "\"vertices\" must be a list of [x, y, z]";
        return false;
    }
    if (ts == j.end() || !ts->is_array())
    {
        err = "\"triangles\" must be a list of vertex indices";
        return false;
    }
    // Everything is built in a local mesh, so a failure part way leaves out as it was.
    Mesh m;
    m.vertices.reserve(vs->size());
    for (std::size_t i = 0; i < vs->size(); ++i)
    {
        const Json& v = (*vs)[i];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        {
            err = "vertex " + std::to_string(i) + " must be [x, y, z]";
            return false;
        }
        glm::vec3 p;
        for (int k = 0; k < 3; ++k)
        {
            const double d = v[static_cast<std::size_t>(k)].get<double>();
            // The range is checked before narrowing, because a value such as 1e39 is finite as a
            // double but does not fit a float.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            {
                err = "vertex " + std::to_string(i) + " is not a finite point";
                return false;
            }
            p[k] = static_cast<float>(d);
        }
        m.vertices.push_back(p);
    }
    m.triangles.reserve(ts->size());
    for (std::size_t i = 0; i < ts->size(); ++i)
    {
        const Json& t = (*ts)[i];
        // A number written as 1.0 is not an integer to the parser and is refused. The upper limit
        // is the largest 32-bit index, so the cast below loses nothing.
        if (!t.is_number_integer() || t.get<std::int64_t>() < 0 || t.get<std::int64_t>() > 0xffffffffLL)
        {
            err = "triangle index " + std::to_string(i) + " must be a whole number from 0";
            return false;
        }
        m.triangles.push_back(static_cast<std::uint32_t>(t.get<std::int64_t>()));
    }
    if (!m.validate(err))
        return false;
    out = std::move(m);
    return true;
}

std::shared_ptr<Mesh> Mesh::loadFile(const std::filesystem::path& file, std::string& err)
{
    std::ifstream in(file);
    if (!in)
    {
        err = "cannot read the file";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off; bad text comes back as a discarded value, which is
    // tested next.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded())
    {
        err = "not valid JSON";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    if (!fromJson(j, *mesh, err))
        return nullptr;
    return mesh;
}
} // namespace zorvel
