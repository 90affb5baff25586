#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace zorvel
{
namespace
{
bool finite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

void NavGeometry::addBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size)
{
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i)
    {
        const glm::vec3 corner = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(glm::vec3(localToWorld * glm::vec4(corner, 1.0f)));
    }
    // Corners are numbered by bits (x = 1, y = 2, z = 4); every face points out of the box, so the top
    // reads as floor and the bottom never does.
    static const int faces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                     {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    // A mirroring transform turns every face inside out; swap the winding back.
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    for (const auto& f : faces)
    {
        triangles.push_back(base + f[0]);
        triangles.push_back(base + (mirrored ? f[2] : f[1]));
        triangles.push_back(base + (mirrored ? f[1] : f[2]));
    }
}

void NavGeometry::addMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& localVertices,
                          const std::vector<int>& localTriangles)
{
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& v : localVertices)
        vertices.push_back(glm::vec3(localToWorld * glm::vec4(v, 1.0f)));
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    for (std::size_t i = 0; i + 2 < localTriangles.size(); i += 3)
    {
        triangles.push_back(base + localTriangles[i]);
        triangles.push_back(base + localTriangles[i + (mirrored ? 2 : 1)]);
        triangles.push_back(base + localTriangles[i + (mirrored ? 1 : 2)]);
    }
}

bool NavMeshAsset::parseText(const std::string& text, NavMeshAsset& out, std::string& err)
{
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        err = "not a JSON object";
        return false;
    }
    const auto verts = j.find("vertices");
    const auto tris = j.find("triangles");
    if (verts == j.end() || !verts->is_array() || tris == j.end() || !tris->is_array())
    {
        err = "needs a \"vertices\" list and a \"triangles\" list";
        return false;
    }
    NavMeshAsset m;
    m.vertices.reserve(verts->size());
    for (std::size_t i = 0; i < verts->size(); ++i)
    {
        const Json& v = (*verts)[i];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        {
            err = "vertices[" + std::to_string(i) + "] is not [x, y, z]";
            return false;
        }
        const glm::vec3 p(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        if (!finite(p))
        {
            err = "vertices[" + std::to_string(i) + "] is not finite";
            return false;
        }
        m.vertices.push_back(p);
    }
    if (tris->size() % 3 != 0)
    {
        err = "\"triangles\" holds " + std::to_string(tris->size()) + " indices, not a multiple of 3";
        return false;
    }
    m.triangles.reserve(tris->size());
    for (std::size_t i = 0; i < tris->size(); ++i)
    {
        const Json& t = (*tris)[i];
        if (!t.is_number_integer() || t.get<std::int64_t>() < 0 ||
            t.get<std::int64_t>() >= static_cast<std::int64_t>(m.vertices.size()))
        {
            err = "triangles[" + std::to_string(i) + "] is not the index of a vertex";
            return false;
        }
        m.triangles.push_back(static_cast<int>(t.get<std::int64_t>()));
    }
    out = std::move(m);
    return true;
}

namespace
{
/// The mesh files are read once a run, like every other asset.
struct CachedMesh
{
    static constexpr const char* folder = NavMeshAsset::folder;
    static constexpr const char* extension = NavMeshAsset::extension;
    NavMeshAsset mesh;

    static std::shared_ptr<CachedMesh> loadFile(const std::filesystem::path& path, std::string& err)
    {
        std::ifstream in(path);
        if (!in)
        {
            err = "cannot be read";
            return nullptr;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto m = std::make_shared<CachedMesh>();
        if (!NavMeshAsset::parseText(text.str(), m->mesh, err))
            return nullptr;
        return m;
    }
};

/// The type, or the nearest base type, carrying one of the collider names we understand. Kept per
/// type: the per-frame look at the level asks it of every component.
const TypeInfo* colliderShape(const Component& c)
{
    struct Known
    {
        const TypeInfo* type;
        const TypeInfo* shape;
    };
    static std::vector<Known> known;
    const TypeInfo* self = &c.type();
    for (const Known& k : known)
        if (k.type == self)
            return k.shape;
    const TypeInfo* shape = nullptr;
    for (const TypeInfo* t = self; t && !shape; t = t->base)
        if (t->name == "BoxCollider" || t->name == "MeshCollider" || t->name == "SphereCollider" ||
            t->name == "CapsuleCollider")
            shape = t;
    known.push_back({self, shape});
    return shape;
}

Value fieldOf(const Component& c, const char* name)
{
    const FieldInfo* f = c.type().field(name);
    if (!f || f->isStatic || !f->get)
        return Value();
    return f->get(static_cast<const void*>(&c));
}

glm::vec3 vecField(const Component& c, const char* name, glm::vec3 fallback)
{
    const Value v = fieldOf(c, name);
    return v.isVec3() && finite(v.asVec3()) ? v.asVec3() : fallback;
}

float floatField(const Component& c, const char* name, float fallback)
{
    const Value v = fieldOf(c, name);
    return v.isNumber() && std::isfinite(v.asNumber()) ? static_cast<float>(v.asNumber()) : fallback;
}

void addCollider(const Component& c, const TypeInfo& shape, NavGeometry& out)
{
    const Value trigger = fieldOf(c, "isTrigger");
    if (trigger.isBool() && trigger.asBool())
        return; // trigger volumes are not ground
    const GameObject* o = c.gameObject();
    const glm::mat4 m = o->localToWorld();
    const glm::vec3 center = vecField(c, "center", glm::vec3(0.0f));
    if (shape.name == "BoxCollider")
    {
        out.addBox(m, center, vecField(c, "size", glm::vec3(1.0f)));
    }
    else if (shape.name == "MeshCollider")
    {
        const Value name = fieldOf(c, "mesh");
        if (!name.isText() || name.asText().empty())
            return;
        std::string err;
        const auto asset = Assets::load<CachedMesh>(name.asText(), err);
        if (!asset)
        {
            log("navigation: " + o->path() + " MeshCollider left out of the navigation mesh: " + err);
            return;
        }
        out.addMesh(m, asset->mesh.vertices, asset->mesh.triangles);
    }
    else if (shape.name == "SphereCollider")
    {
        // Round shapes go in as their bounding boxes: as part of a level they mostly stand in the
        // way (pillars, rocks), and a box blocks the same ground.
        const float r = std::abs(floatField(c, "radius", 0.5f));
        out.addBox(m, center, glm::vec3(2.0f * r));
    }
    else
    {
        const float r = std::abs(floatField(c, "radius", 0.5f));
        const float h = std::max(std::abs(floatField(c, "height", 2.0f)), 2.0f * r);
        const Value dir = fieldOf(c, "direction");
        const int axis = dir.isNumber() || dir.isEnum() ? static_cast<int>(dir.asInt()) : 1;
        glm::vec3 size(2.0f * r);
        if (axis >= 0 && axis <= 2)
            size[axis] = h;
        out.addBox(m, center, size);
    }
}

/// Things that move: a level marked walkable as a whole still has its characters and loose props in
/// it, and baking them in would leave holes where they stood at load.
bool moves(const GameObject& o)
{
    for (const auto& c : o.components())
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (t->name == "NavMeshAgent" || t->name == "Rigidbody")
                return true;
    return false;
}

bool isTrigger(const Component& c)
{
    const Value trigger = fieldOf(c, "isTrigger");
    return trigger.isBool() && trigger.asBool();
}

/// Whether an object stands in the mesh: walkable itself, or holding a collider that blocks.
bool contributes(const GameObject& o)
{
    if (o.walkable())
        return true;
    for (const auto& c : o.components())
        if (!c->isDestroyed() && c->enabled() && colliderShape(*c) && !isTrigger(*c))
            return true;
    return false;
}

/// Objects out of the mesh with all their children: inactive ones, things that move, and those
/// that opt out.
bool leftOut(const GameObject& o)
{
    return o.isDestroyed() || !o.activeSelf() || o.navIgnore() || moves(o);
}

void collectFrom(const GameObject* o, NavGeometry& out)
{
    if (leftOut(*o))
        return;
    for (const auto& c : o->components())
        if (!c->isDestroyed() && c->enabled())
            if (const TypeInfo* shape = colliderShape(*c))
                addCollider(*c, *shape, out);
    for (const GameObject* ch : o->children())
        collectFrom(ch, out);
}

void walkableIds(const GameObject* o, WalkableSet& out)
{
    // Active itself along the whole chain: a scene being loaded asks before its objects are activated.
    if (leftOut(*o))
        return;
    if (contributes(*o))
    {
        out.ids.push_back(static_cast<std::uint64_t>(o->slotId().index) << 32 | o->slotId().gen);
        if (o->walkable())
            ++out.walkable;
    }
    for (const GameObject* ch : o->children())
        walkableIds(ch, out);
}
} // namespace

void collectWalkableGeometry(NavGeometry& out)
{
    // Walls alone make no ground: without a walkable object there is nothing to cut.
    if (currentWalkableSet().walkable == 0)
        return;
    for (const GameObject* r : World::get().roots())
        collectFrom(r, out);
}

void currentWalkableSet(WalkableSet& out)
{
    out.ids.clear();
    out.walkable = 0;
    World::get().visitRoots(
        [&](const GameObject* r)
        {
            walkableIds(r, out);
            return false;
        });
}

WalkableSet currentWalkableSet()
{
    WalkableSet s;
    currentWalkableSet(s);
    return s;
}
} // namespace zorvel
