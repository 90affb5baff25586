/*
 * Builds small worlds for navigation tests out of JSON text and runs them frame by frame. Collider
 * and body types are registered under the names the scene text uses, then the JSON helpers write
 * floors and agents that spawn turns into objects. The world, clock, log and navigation settings
 * are shared by the whole process, so SetUp puts them in a known state before each test.
 * registerTypes has to run before anything is spawned, since a scene naming an unknown component
 * type is refused.
 */
#include "NavFixture.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "main/Program.h"

using namespace zorvel;

namespace nav_test
{
namespace
{
/// Stand-ins with the fields the navigation reader looks for.
class StandInBox : public Component
{
    ZV_COMPONENT(StandInBox)
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
};
ZV_DEFINE_TYPE(StandInBox)
void StandInBox::registerType(TypeBuilder<StandInBox>& t)
{
    // These names are what scene text must use: floorJson sets "size" and leaves the other two at
    // their defaults.
    t.field("center", &StandInBox::center);
    t.field("size", &StandInBox::size);
    t.field("isTrigger", &StandInBox::isTrigger);
}

class StandInSphere : public Component
{
    ZV_COMPONENT(StandInSphere)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;
};
ZV_DEFINE_TYPE(StandInSphere)
void StandInSphere::registerType(TypeBuilder<StandInSphere>& t)
{
    t.field("center", &StandInSphere::center);
    t.field("radius", &StandInSphere::radius);
    t.field("isTrigger", &StandInSphere::isTrigger);
}

class StandInMesh : public Component
{
    ZV_COMPONENT(StandInMesh)
public:
    std::string mesh;
};
ZV_DEFINE_TYPE(StandInMesh)
void StandInMesh::registerType(TypeBuilder<StandInMesh>& t)
{
    t.field("mesh", &StandInMesh::mesh);
}
// Has no fields: only its presence on an object can matter.
class StandInBody : public Component
{
    ZV_COMPONENT(StandInBody)
};
ZV_DEFINE_TYPE(StandInBody)
void StandInBody::registerType(TypeBuilder<StandInBody>&) {}
} // namespace

void registerTypes()
{
    // Runs first, so that a real type already registered under one of the names below is found and
    // kept.
    registerAllTypes();
    if (!Registry::find("BoxCollider"))
        Registry::add<StandInBox>("BoxCollider");
    if (!Registry::find("SphereCollider"))
        Registry::add<StandInSphere>("SphereCollider");
    if (!Registry::find("MeshCollider"))
        Registry::add<StandInMesh>("MeshCollider");
    if (!Registry::find("Rigidbody"))
        Registry::add<StandInBody>("Rigidbody");
}

std::string floorJson(const std::string& name, float x, float z, float sizeX, float sizeZ, float top)
{
    // The position is the box's centre, half its 0.2 thickness below the top: a top of 1 puts the
    // centre at 0.9 and the box from 0.8 to 1.0. The name goes in unescaped, so it must not
    // contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "walkable": true, "position": [)" + std::to_string(x) + ", " +
           std::to_string(top - 0.1f) + ", " + std::to_string(z) +
           R"(], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(sizeX) + ", 0.2, " +
           std::to_string(sizeZ) + "]}]}";
}

std::string agentJson(const std::string& name, float x, float z, const std::string& agentFields)
{
    // The extra fields follow the type's closing quote directly, so a non-empty fragment has to
    // begin with a comma.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "NavMeshAgent")" + agentFields + "}]}";
}

void NavFixture::SetUp()
{
    World::get().clear();
    Time::reset();
    Log::setEcho(false);
    Log::clearCaptured();
    // Returns to default settings, so that values set by one test do not shape the next one's
    // navigation.
    Navigation::get().setSettings(NavMeshSettings{});
}

void NavFixture::TearDown()
{
    World::get().clear();
    Time::reset();
    Log::setEcho(true);
}

GameObject* NavFixture::spawn(const std::string& json)
{
    std::string err;
    GameObject* o = Scenes::get().spawn(Json::parse(json), err);
    EXPECT_NE(o, nullptr) << err;
    return o;
}

NavMeshAgent* NavFixture::spawnAgent(float x, float z, const std::string& agentFields)
{
    GameObject* o = spawn(agentJson("Agent", x, z, agentFields));
    // Gives null when the scene was refused, so a failed spawn is reported once and not followed
    // by a crash here.
    return o ? o->getComponent<NavMeshAgent>() : nullptr;
}

void NavFixture::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        World::get().frame(dt);
}

bool NavFixture::capturedLineContains(const std::string& part)
{
    for (const std::string& line : Log::captured())
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

float flatDistance(glm::vec3 a, glm::vec3 b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool finite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace nav_test
