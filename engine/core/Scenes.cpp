#include "engine/core/Scenes.h"

#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
namespace
{
constexpr int kMaxDepth = 64;

struct PendingRef
{
    std::string path;
    std::string where;
    std::function<bool(GameObject*, std::string&)> apply;
};

} // namespace

class SceneBuilder : public LoadContext
{
public:
    explicit SceneBuilder(std::string file) : m_file(std::move(file)) {}

    void deferObject(const std::string& path, std::function<bool(GameObject*, std::string& err)> apply) override
    {
        m_refs.push_back({path, m_where, std::move(apply)});
    }

    bool fail(const std::string& where, const std::string& what)
    {
        if (m_err.empty())
            m_err = m_file + ": " + where + ": " + what;
        return false;
    }

    static bool readVec(const Json& j, glm::vec3& out)
    {
        if (!j.is_array() || j.size() != 3)
            return false;
        for (int i = 0; i < 3; ++i)
            if (!j[i].is_number())
                return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    }

    GameObject* buildObject(const Json& j, const std::string& where, int depth)
    {
        if (depth > kMaxDepth)
        {
            fail(where, "objects nested deeper than " + std::to_string(kMaxDepth));
            return nullptr;
        }
        if (!j.is_object())
        {
            fail(where, "an object must be a JSON object, got " + detail::jsonKind(j));
            return nullptr;
        }
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string())
        {
            fail(where, "object without a \"name\" text");
            return nullptr;
        }
        const std::string here = where + " \"" + nameIt->get<std::string>() + "\"";
        auto obj = std::make_unique<GameObject>(nameIt->get<std::string>());
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "name" || key == "components" || key == "children")
                continue;
            if (key == "tag")
            {
                if (!v.is_string())
                    return failNull(here, "\"tag\" must be a text");
                obj->setTag(v.get<std::string>());
            }
            else if (key == "layer")
            {
                int layer = v.is_string() ? Layers::index(v.get<std::string>()) : -1;
                if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32)
                    layer = v.get<int>();
                if (layer < 0)
                    return failNull(here, "\"layer\" must be a layer name");
                obj->setLayer(layer);
            }
            else if (key == "active")
            {
                if (!v.is_boolean())
                    return failNull(here, "\"active\" must be a bool");
                obj->m_activeSelf = v.get<bool>();
            }
            else if (key == "walkable")
            {
                if (!v.is_boolean())
                    return failNull(here, "\"walkable\" must be a bool");
                obj->setWalkable(v.get<bool>());
            }
            else if (key == "navIgnore")
            {
                if (!v.is_boolean())
                    return failNull(here, "\"navIgnore\" must be a bool");
                obj->setNavIgnore(v.get<bool>());
            }
            else if (key == "position" || key == "rotation" || key == "scale")
            {
                glm::vec3 vec;
                if (!readVec(v, vec))
                    return failNull(here, "\"" + key + "\" must be a list of 3 numbers");
                if (key == "position")
                    obj->m_localPos = vec;
                else if (key == "rotation")
                    obj->m_localRot = quatFromEuler(vec);
                else
                    obj->m_localScale = vec;
            }
            else
            {
                return failNull(here, "unknown key \"" + key + "\"");
            }
        }
        if (auto it = j.find("components"); it != j.end())
        {
            if (!it->is_array())
                return failNull(here, "\"components\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i)
                if (!buildComponent((*it)[i], *obj, here + " components[" + std::to_string(i) + "]"))
                    return nullptr;
        }
        if (auto it = j.find("children"); it != j.end())
        {
            if (!it->is_array())
                return failNull(here, "\"children\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i)
            {
                GameObject* child = buildObject((*it)[i], here + "/children[" + std::to_string(i) + "]", depth + 1);
                if (!child)
                    return nullptr;
                child->m_parent = obj.get();
                obj->m_children.push_back(child);
            }
        }
        return obj.release();
    }

    GameObject* failNull(const std::string& where, const std::string& what)
    {
        fail(where, what);
        return nullptr;
    }

    bool buildComponent(const Json& j, GameObject& obj, const std::string& where)
    {
        if (!j.is_object())
            return fail(where, "a component must be a JSON object");
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string())
            return fail(where, "component without a \"type\" text");
        const std::string typeName = typeIt->get<std::string>();
        const TypeInfo* type = Registry::find(typeName);
        if (!type || !type->isComponent)
            return fail(where, "unknown component type \"" + typeName + "\"");
        Component* c = obj.addComponent(*type);
        const std::string here = where + " " + typeName;
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const std::string& key = it.key();
            if (key == "type")
                continue;
            if (key == "enabled")
            {
                if (!it->is_boolean())
                    return fail(here, "\"enabled\" must be a bool");
                c->m_enabled = it->get<bool>();
                continue;
            }
            const FieldInfo* f = type->field(key);
            if (!f || !f->isPublic || f->isStatic)
                return fail(here, "unknown field \"" + key + "\"");
            m_where = here + "." + key;
            std::string err;
            if (!f->load(static_cast<void*>(c), it.value(), *this, err))
                return fail(here + "." + key, err);
        }
        m_components.push_back({c, here});
        return true;
    }

    GameObject* resolve(const std::string& rawPath, const std::vector<GameObject*>& roots)
    {
        std::string_view path = rawPath;
        while (!path.empty() && path.front() == '/')
            path.remove_prefix(1);
        if (path.empty())
            return nullptr;
        for (GameObject* r : roots)
            if (GameObject* o = r->atPathFromRoot(path))
                return o;
        // A spawned tree may name its own children from below its root.
        if (m_spawn && roots.size() == 1)
            if (GameObject* o = roots[0]->findChild(path))
                if (o != roots[0])
                    return o;
        if (m_spawn)
            return World::get().find(path);
        return nullptr;
    }

    bool finish(const std::vector<GameObject*>& roots)
    {
        if (!m_err.empty())
            return false;
        for (auto& r : m_refs)
        {
            GameObject* o = resolve(r.path, roots);
            if (!o)
                return fail(r.where, "no object at \"" + r.path + "\"");
            std::string err;
            if (!r.apply(o, err))
                return fail(r.where, err);
        }
        for (auto& [c, where] : m_components)
        {
            std::string err;
            if (!c->onLoaded(err))
                return fail(where, err);
        }
        return true;
    }

    std::string m_file;
    std::string m_err;
    std::string m_where;
    bool m_spawn = false;
    std::vector<PendingRef> m_refs;
    std::vector<std::pair<Component*, std::string>> m_components;
};

bool SceneLoader::parseText(const std::string& text, const std::string& where, std::string& sceneName,
                            std::vector<GameObject*>& roots, std::string& err)
{
    roots.clear();
    Json doc;
    try
    {
        doc = Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        err = where + ": " + detail::lineCol(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    catch (const std::exception& e)
    {
        err = where + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    SceneBuilder b(where);
    if (!doc.is_object())
    {
        err = where + ": a scene file must be a JSON object";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "objects")
        {
            err = where + ": unknown key \"" + it.key() + "\"";
            return false;
        }
    auto nameIt = doc.find("name");
    if (nameIt == doc.end() || !nameIt->is_string())
    {
        err = where + ": the scene has no \"name\" text";
        return false;
    }
    sceneName = nameIt->get<std::string>();
    auto objs = doc.find("objects");
    if (objs != doc.end() && !objs->is_array())
    {
        err = where + ": \"objects\" must be a list";
        return false;
    }
    if (objs != doc.end())
        for (std::size_t i = 0; i < objs->size(); ++i)
        {
            GameObject* o = b.buildObject((*objs)[i], "objects[" + std::to_string(i) + "]", 0);
            if (!o)
            {
                discard(roots);
                err = b.m_err;
                return false;
            }
            roots.push_back(o);
        }
    if (!b.finish(roots))
    {
        discard(roots);
        err = b.m_err;
        return false;
    }
    return true;
}

bool SceneLoader::parseFile(const std::filesystem::path& file, std::string& sceneName, std::vector<GameObject*>& roots,
                            std::string& err)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        err = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseText(ss.str(), file.string(), sceneName, roots, err);
}

GameObject* SceneLoader::buildObject(const Json& object, const std::string& where, std::string& err)
{
    SceneBuilder b(where);
    b.m_spawn = true;
    GameObject* o = b.buildObject(object, "object", 0);
    if (!o)
    {
        err = b.m_err;
        return nullptr;
    }
    std::vector<GameObject*> roots{o};
    if (!b.finish(roots))
    {
        discard(roots);
        err = b.m_err;
        return nullptr;
    }
    return o;
}

void SceneLoader::discard(std::vector<GameObject*>& roots)
{
    for (auto* r : roots)
        delete r;
    roots.clear();
}

// ----------------------------------------------------------------------------- Scenes

Scenes& Scenes::get()
{
    static Scenes s;
    return s;
}

bool Scenes::loadBuildList(const std::filesystem::path& file, std::string& err)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        err = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    Json doc;
    try
    {
        doc = Json::parse(ss.str());
    }
    catch (const std::exception& e)
    {
        err = file.string() + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    {
        err = file.string() + ": expected {\"scenes\": [names...]}";
        return false;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i)
    {
        const Json& n = doc["scenes"][i];
        if (!n.is_string())
        {
            err = file.string() + ": scenes[" + std::to_string(i) + "] must be a scene name";
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    m_buildList = std::move(names);
    return true;
}

int Scenes::buildIndexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool Scenes::useSceneDir(const std::filesystem::path& dir, std::string& err)
{
    const std::filesystem::path list = dir.empty() ? Assets::root() / "build.json" : dir / "build.json";
    if (!loadBuildList(list, err))
        return false;
    m_sceneDir = dir;
    return true;
}

std::filesystem::path Scenes::fileOf(const std::string& name) const
{
    if (!m_sceneDir.empty())
        return m_sceneDir / (name + ".json");
    return Assets::root() / "scenes" / (name + ".json");
}

void Scenes::loadScene(const std::string& name)
{
    m_pending = true;
    m_pendingDelay = 0;
    m_pendingName = name;
}

void Scenes::loadScene(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size()))
    {
        log("scene load: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    loadScene(m_buildList[static_cast<std::size_t>(buildIndex)]);
}

void Scenes::loadSceneAsync(const std::string& name)
{
    loadScene(name);
    m_pendingDelay = 1;
}

void Scenes::loadSceneAsync(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size()))
    {
        log("scene load: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    loadSceneAsync(m_buildList[static_cast<std::size_t>(buildIndex)]);
}

void Scenes::endFrame()
{
    if (!m_pending)
        return;
    if (m_pendingDelay > 0)
    {
        --m_pendingDelay;
        return;
    }
    m_pending = false;
    std::string err;
    if (!loadNow(m_pendingName, err))
        log("scene load failed: " + err);
}

bool Scenes::loadNow(const std::string& name, std::string& err)
{
    const int index = buildIndexOf(name);
    if (index < 0)
    {
        err = "scene \"" + name + "\" is not in the build list";
        m_lastError = err;
        return false;
    }
    return loadFileNow(fileOf(name), index, err);
}

bool Scenes::loadFileNow(const std::filesystem::path& file, int buildIndex, std::string& err)
{
    std::string sceneName;
    std::vector<GameObject*> roots;
    // Parse first: a bad file leaves the running scene as it is.
    if (!SceneLoader::parseFile(file, sceneName, roots, err))
    {
        m_lastError = err;
        return false;
    }
    World& w = World::get();
    const int old = w.activeScene();
    w.unloadScene(old);
    const int handle = ++m_nextHandle;
    w.setActiveScene(handle);
    m_activeName = sceneName;
    m_activeBuildIndex = buildIndex;
    for (GameObject* r : roots)
        w.markInWorld(r, handle);
    for (GameObject* r : roots)
        w.addRoot(r);
    w.sceneLoaded(handle);
    for (GameObject* r : roots)
        if (!r->isDestroyed())
            w.activateTree(r);
    ++m_loadCount;
    m_lastError.clear();
    return true;
}

GameObject* Scenes::spawn(const Json& object, std::string& err)
{
    GameObject* o = SceneLoader::buildObject(object, "spawn", err);
    if (!o)
        return nullptr;
    World::get().adopt(o, World::get().activeScene());
    return o;
}
} // namespace zorvel
