/*
 * Turns scene JSON into object trees and swaps them in for the running scene. A builder walks the
 * JSON recursively, creates objects and components outside the world, and queues each reference a
 * field makes to another object. When every tree stands, it resolves those references and then
 * runs the components' load hooks; the first error ends the build and the trees are freed. Scene
 * requests made during a frame only set pending state, which the end of a frame acts on: the file
 * is parsed in full first, and only then is the old scene unloaded and the new one registered and
 * activated.
 */
#include "engine/core/Scenes.h"

#include <limits>

#include "engine/core/Assets.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeBuilder.h"

namespace zorvel
{
namespace
{
// A root has depth 0, so 65 levels fit and a child at depth 65 is refused. Each level is one
// recursive buildObject call, so this also bounds the stack a file can use.
constexpr int kMaxDepth = 64;
/// Longest object name or tag (bytes). Names are paths' parts and appear in every message about the
/// object; a name of a megabyte is a broken or hostile file, never a level.
constexpr std::size_t kMaxNameBytes = 1024;
/// How much of a long name a message shows.
constexpr std::size_t kNameShown = 64;

std::string cutShort(const std::string& s)
{
    // A 70-byte name comes out as its first 64 bytes plus "...", so the result never exceeds 67
    // bytes.
    return s.size() <= kNameShown ? s : s.substr(0, kNameShown) + "...";
}

/// A place in the file, kept small so that a file with many objects and components costs memory in
/// proportion to its size: the text of a place ("objects[0] \"Floor\"/children[2] \"Cam\"
/// components[1] Camera.fieldOfView") is only put together when a message is written. The names
/// point into the parsed JSON, which outlives the build.
struct ObjectPlace
{
    // An index and not a pointer, because the vector of places reallocates while children are
    // being added.
    int parent = -1;                   ///< index of the parent's place; -1 for a root
    std::size_t index = 0;             ///< objects[index] or children[index]
    bool spawned = false;              ///< the root of a `spawn`: "object"
    // Stays null until the name has passed its checks, so messages about a missing or overlong
    // name give only the position.
    const std::string* name = nullptr; ///< once read
};
struct ComponentPlace
{
    int object = 0;
    std::size_t index = 0;
    // Set once the registry has recognised the type; until then a message shows only
    // components[index].
    const std::string* type = nullptr;
};
// A reference waits here because its path may name an object that comes later in the file and does
// not exist yet.
struct PendingRef
{
    std::string path;
    int component = -1;                 ///< the place of the component whose field it fills
    const std::string* field = nullptr; ///< that field's key in the file
    // Puts the found object into the field; returns false and fills the text when that object does
    // not suit.
    std::function<bool(GameObject*, std::string&)> apply;
};

} // namespace

// One builder serves one input: call buildObject for each root, then finish once. Its places hold
// pointers into the JSON, so the JSON must stay alive and unchanged until the last message has
// been written.
class SceneBuilder : public LoadContext
{
public:
    explicit SceneBuilder(std::string file) : m_file(std::move(file)) {}

    void deferObject(const std::string& path, std::function<bool(GameObject*, std::string& err)> apply) override
    {
        // The place is copied now, since m_fieldComponent and m_fieldKey move on with the next
        // field while the reference is only resolved in finish.
        m_refs.push_back({path, m_fieldComponent, m_fieldKey, std::move(apply)});
    }

    bool fail(const std::string& where, const std::string& what)
    {
        // The first error wins, being the one nearest the cause; later calls leave the text alone.
        if (m_err.empty())
            m_err = m_file + ": " + where + ": " + what;
        // Always false, so a check in a bool method can report and leave in one statement.
        return false;
    }

    // ------------------------------------------------------------------ places, as text
    std::string objectWhere(int at) const
    {
        const ObjectPlace& p = m_objects[static_cast<std::size_t>(at)];
        // Recurses up through the parents until it meets a spawned root or one with parent -1, so
        // the text reads from the root down. The second child of a spawned "Lamp" gives: object
        // "Lamp"/children[1], followed by its own name if that is known.
        std::string out = p.spawned      ? std::string("object")
                          : p.parent < 0 ? "objects[" + std::to_string(p.index) + "]"
                                         : objectWhere(p.parent) + "/children[" + std::to_string(p.index) + "]";
        if (p.name)
            out += " \"" + cutShort(*p.name) + "\"";
        return out;
    }
    std::string componentWhere(int at) const
    {
        const ComponentPlace& p = m_componentPlaces[static_cast<std::size_t>(at)];
        std::string out = objectWhere(p.object) + " components[" + std::to_string(p.index) + "]";
        if (p.type)
            out += " " + *p.type;
        return out;
    }
    std::string refWhere(const PendingRef& r) const
    {
        // Still -1 if the reference was deferred before any component field was read; there is no
        // finer place to name then.
        if (r.component < 0)
            return "object";
        return componentWhere(r.component) + (r.field ? "." + *r.field : std::string());
    }

    /// A list of 3 numbers a float holds: a larger number would become infinity.
    static bool readVec(const Json& j, glm::vec3& out)
    {
        if (!j.is_array() || j.size() != 3)
            return false;
        // Filled first and copied to `out` only when all three numbers pass, so a failed read
        // leaves the caller's vector untouched.
        float f[3];
        for (std::size_t i = 0; i < 3; ++i)
        {
            std::string ignored;
            if (!j[i].is_number() || !detail::floatFromDouble(j[i].get<double>(), f[i], ignored))
                return false;
        }
        out = {f[0], f[1], f[2]};
        return true;
    }

    /// A layer by name, or by a number from 0 to 31 (checked before any cast: 4294967297 is no layer 1).
    static int readLayer(const Json& v)
    {
        // The index found for the name goes back as it is; buildObject treats a negative result as
        // an error.
        if (v.is_string())
            return Layers::index(v.get<std::string>());
        // Has to come before the signed test, because is_number_integer is also true for unsigned
        // values. Non-negative numbers parsed from text arrive here.
        if (v.is_number_unsigned())
            return v.get<std::uint64_t>() < 32 ? static_cast<int>(v.get<std::uint64_t>()) : -1;
        // Reached by negative numbers and by JSON built in code from signed ints: -1 gives -1, a
        // signed 5 gives 5. A fraction such as 3.0 matches neither test and is refused below.
        if (v.is_number_integer())
            return v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < 32 ? static_cast<int>(v.get<std::int64_t>())
                                                                            : -1;
        return -1;
    }

    /// Builds one object and what it holds; `parent` and `index` say where it sits in the file.
    GameObject* buildObject(const Json& j, int parent, std::size_t index, bool spawned, int depth)
    {
        // Kept as an index because the recursion for children grows m_objects and would invalidate
        // a reference to this entry.
        const int self = static_cast<int>(m_objects.size());
        m_objects.push_back({parent, index, spawned, nullptr});
        // Checked after the place is stored, so that the message can say where the nesting went
        // too deep.
        if (depth > kMaxDepth)
            return failNull(objectWhere(self), "objects nested deeper than " + std::to_string(kMaxDepth));
        if (!j.is_object())
            return failNull(objectWhere(self), "an object must be a JSON object, got " + detail::jsonKind(j));
        auto nameIt = j.find("name");
        if (nameIt == j.end() || !nameIt->is_string())
            return failNull(objectWhere(self), "object without a \"name\" text");
        // A reference into the JSON, not a copy: its address is stored in the place below and read
        // whenever a message is written.
        const std::string& name = nameIt->get_ref<const std::string&>();
        if (name.size() > kMaxNameBytes)
            return failNull(objectWhere(self), "the name \"" + cutShort(name) + "\" is longer than " +
                                                   std::to_string(kMaxNameBytes) + " bytes (" +
                                                   std::to_string(name.size()) + ")");
        m_objects[static_cast<std::size_t>(self)].name = &name;
        // Owned here until the release at the end, so each early return below also frees the
        // half-built object.
        auto obj = std::make_unique<GameObject>(name);
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const std::string& key = it.key();
            const Json& v = it.value();
            // The name is already read, and the two lists wait until after this loop. That way the
            // object's own settings are in place before its first component is added, whatever the
            // order of keys in the file.
            if (key == "name" || key == "components" || key == "children")
                continue;
            if (key == "tag")
            {
                if (!v.is_string())
                    return failNull(objectWhere(self), "\"tag\" must be a text");
                if (v.get_ref<const std::string&>().size() > kMaxNameBytes)
                    return failNull(objectWhere(self), "the tag \"" + cutShort(v.get<std::string>()) +
                                                           "\" is longer than " + std::to_string(kMaxNameBytes) +
                                                           " bytes");
                obj->setTag(v.get<std::string>());
            }
            else if (key == "layer")
            {
                const int layer = readLayer(v);
                if (layer < 0)
                    return failNull(objectWhere(self), "\"layer\" must be a layer name or a number from 0 to 31, got " +
                                                           cutShort(v.dump()));
                obj->setLayer(layer);
            }
            else if (key == "active")
            {
                if (!v.is_boolean())
                    return failNull(objectWhere(self), "\"active\" must be a bool");
                // Only records the flag. The tree is not in the world at this point; for a scene
                // load, activateTree comes much later, in loadFileNow.
                obj->m_activeSelf = v.get<bool>();
            }
            else if (key == "walkable")
            {
                if (!v.is_boolean())
                    return failNull(objectWhere(self), "\"walkable\" must be a bool");
                obj->setWalkable(v.get<bool>());
            }
            else if (key == "position" || key == "rotation" || key == "scale")
            {
                glm::vec3 vec;
                if (!readVec(v, vec))
                    return failNull(objectWhere(self),
                                    "\"" + key + "\" must be a list of 3 numbers a float can hold (at most " +
                                        formatFloat(std::numeric_limits<float>::max()) + " either way)");
                if (key == "position")
                    obj->m_localPos = vec;
                else if (key == "rotation")
                    obj->m_localRot = quatFromEuler(vec);
                else
                    obj->m_localScale = vec;
            }
            else
            {
                // Unknown keys are errors, so a misspelt "postion" stops the load where it could
                // otherwise leave the object silently at its default place.
                return failNull(objectWhere(self), "unknown key \"" + cutShort(key) + "\"");
            }
        }
        // Components come before children, which fixes the order of m_components: a parent's
        // components are queued, and later get onLoaded, ahead of those of its descendants.
        if (auto it = j.find("components"); it != j.end())
        {
            if (!it->is_array())
                return failNull(objectWhere(self), "\"components\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i)
                if (!buildComponent((*it)[i], *obj, self, i))
                    return nullptr;
        }
        if (auto it = j.find("children"); it != j.end())
        {
            if (!it->is_array())
                return failNull(objectWhere(self), "\"children\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i)
            {
                GameObject* child = buildObject((*it)[i], self, i, false, depth + 1);
                if (!child)
                    return nullptr;
                // Linked only once the child is complete. A failed child has already freed itself
                // and returned null, so no broken pointer enters m_children.
                child->m_parent = obj.get();
                obj->m_children.push_back(child);
            }
        }
        // Ownership passes to the caller, which attaches the tree to a parent, hands it to the
        // world or discards it.
        return obj.release();
    }

    // Same as fail, for the methods that return an object pointer.
    GameObject* failNull(const std::string& where, const std::string& what)
    {
        fail(where, what);
        return nullptr;
    }

    bool buildComponent(const Json& j, GameObject& obj, int object, std::size_t index)
    {
        const int self = static_cast<int>(m_componentPlaces.size());
        m_componentPlaces.push_back({object, index, nullptr});
        if (!j.is_object())
            return fail(componentWhere(self), "a component must be a JSON object");
        auto typeIt = j.find("type");
        if (typeIt == j.end() || !typeIt->is_string())
            return fail(componentWhere(self), "component without a \"type\" text");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const TypeInfo* type = Registry::find(typeName);
        // The registry also holds types that are not components, so being found is not enough.
        if (!type || !type->isComponent)
            return fail(componentWhere(self), "unknown component type \"" + cutShort(typeName) + "\"");
        m_componentPlaces[static_cast<std::size_t>(self)].type = &typeName;
        Component* c = obj.addComponent(*type);
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            const std::string& key = it.key();
            if (key == "type")
                continue;
            if (key == "enabled")
            {
                if (!it->is_boolean())
                    return fail(componentWhere(self), "\"enabled\" must be a bool");
                // Taken out of the field lookup below: "enabled" is a setting every component
                // accepts, whatever fields its type registers.
                c->m_enabled = it->get<bool>();
                continue;
            }
            const FieldInfo* f = type->field(key);
            // Private and static fields get the same answer as fields that do not exist; a file
            // can set only public instance fields.
            if (!f || !f->isPublic || f->isStatic)
                return fail(componentWhere(self), "unknown field \"" + cutShort(key) + "\"");
            // Must be set before load, which may call deferObject on this builder; the reference
            // would otherwise be blamed on the field read before it.
            m_fieldComponent = self;
            m_fieldKey = &key;
            std::string err;
            if (!f->load(static_cast<void*>(c), it.value(), *this, err))
                return fail(componentWhere(self) + "." + key, err);
        }
        // Queued for onLoaded and not called here, since references to other objects are still
        // unfilled at this point.
        m_components.push_back({c, self});
        return true;
    }

    GameObject* resolve(const std::string& rawPath, const std::vector<GameObject*>& roots)
    {
        // A view into rawPath, so stripping slashes copies nothing: "//Room/Door" becomes
        // "Room/Door", and "/" becomes empty and finds no object.
        std::string_view path = rawPath;
        while (!path.empty() && path.front() == '/')
            path.remove_prefix(1);
        if (path.empty())
            return nullptr;
        // Roots are tried in file order and the first match wins, also when two roots share a
        // name.
        for (GameObject* r : roots)
            if (GameObject* o = r->atPathFromRoot(path))
                return o;
        // A spawned tree may name its own children from below its root.
        if (m_spawn && roots.size() == 1)
            if (GameObject* o = roots[0]->findChild(path))
                if (o != roots[0])
                    return o;
        // Only a spawn may look in the world. While a scene file is parsed the old scene is still
        // loaded, and a match there would tie the new scene to objects about to be unloaded.
        if (m_spawn)
            return World::get().find(path);
        return nullptr;
    }

    bool finish(const std::vector<GameObject*>& roots)
    {
        if (!m_err.empty())
            return false;
        // Every reference is filled before the first onLoaded runs, so a hook can use its own
        // references and those of other components.
        for (auto& r : m_refs)
        {
            GameObject* o = resolve(r.path, roots);
            if (!o)
                return fail(refWhere(r), "no object at \"" + cutShort(r.path) + "\"");
            std::string err;
            if (!r.apply(o, err))
                return fail(refWhere(r), err);
        }
        for (auto& [c, place] : m_components)
        {
            std::string err;
            // A hook can still refuse the whole input; the callers then free all the trees.
            if (!c->onLoaded(err))
                return fail(componentWhere(place), err);
        }
        return true;
    }

    std::string m_file;
    std::string m_err;
    int m_fieldComponent = -1;               ///< the component whose field is being read, for deferObject
    const std::string* m_fieldKey = nullptr; ///< and that field's key
    // Set by SceneLoader::buildObject before finish; it widens the search in resolve.
    bool m_spawn = false;
    std::vector<ObjectPlace> m_objects;
    std::vector<ComponentPlace> m_componentPlaces;
    std::vector<PendingRef> m_refs;
    std::vector<std::pair<Component*, int>> m_components; ///< with their places, for onLoaded
};

bool SceneLoader::parseText(const std::string& text, const std::string& where, std::string& sceneName,
                            std::vector<GameObject*>& roots, std::string& err)
{
    // Only forgets the pointers and frees nothing, so pass a list that owns no trees.
    roots.clear();
    Json doc;
    try
    {
        doc = Json::parse(text);
    }
    catch (const Json::parse_error& e)
    {
        // The parser counts bytes from 1 and lineCol gets an offset from 0: byte 5 becomes offset
        // 4. The test keeps a byte of 0 from wrapping round to a huge offset.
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
    // Written before the objects are built, so after a later failure the caller's name has changed
    // although `roots` is empty.
    sceneName = nameIt->get<std::string>();
    auto objs = doc.find("objects");
    if (objs != doc.end() && !objs->is_array())
    {
        err = where + ": \"objects\" must be a list";
        return false;
    }
    // "objects" may be left out; the result is a valid scene with no roots.
    if (objs != doc.end())
        for (std::size_t i = 0; i < objs->size(); ++i)
        {
            GameObject* o = b.buildObject((*objs)[i], -1, i, false, 0);
            if (!o)
            {
                // The failed object has freed itself; this frees the roots completed before it.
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
    std::string text;
    if (!readWholeFile(file, kMaxSceneFileBytes, text, err))
        return false;
    return parseText(text, file.string(), sceneName, roots, err);
}

GameObject* SceneLoader::buildObject(const Json& object, const std::string& where, std::string& err)
{
    SceneBuilder b(where);
    // Needed before finish, where resolve reads it.
    b.m_spawn = true;
    GameObject* o = b.buildObject(object, -1, 0, true, 0);
    if (!o)
    {
        err = b.m_err;
        return nullptr;
    }
    // A list of one lets the spawn form share finish and discard with scene files.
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
    // Leaves the caller without dangling pointers and makes a second call harmless.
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
    std::string text;
    if (!readWholeFile(file, kMaxSceneFileBytes, text, err))
        return false;
    Json doc;
    try
    {
        doc = Json::parse(text);
    }
    catch (const std::exception& e)
    {
        err = file.string() + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    // The order matters: contains runs before operator[], which on a non-const document would
    // insert a missing key.
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    {
        err = file.string() + ": expected {\"scenes\": [names...]}";
        return false;
    }
    // Gathered apart and moved in at the end, so a bad entry leaves the current build list whole.
    // A name's position here becomes its build index.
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
    // The directory changes only after its list has been read; on failure both the old list and
    // the old directory stay in use, so the two keep matching.
    if (!loadBuildList(list, err))
        return false;
    m_sceneDir = dir;
    return true;
}

std::filesystem::path Scenes::fileOf(const std::string& name) const
{
    // With directory "small", the scene "Startup" is read from small/Startup.json.
    if (!m_sceneDir.empty())
        return m_sceneDir / (name + ".json");
    return Assets::root() / "scenes" / (name + ".json");
}

void Scenes::loadScene(const std::string& name)
{
    // Only one request is kept, so the last one in a frame wins. Resetting the delay also cancels
    // the extra frame of an earlier loadSceneAsync.
    m_pending = true;
    m_pendingDelay = 0;
    m_pendingName = name;
}

void Scenes::loadScene(int buildIndex)
{
    // A bad index is logged and dropped; a request already pending stays as it was.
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
    // Must follow loadScene, which sets the delay to 0. The first endFrame counts 1 down to 0 and
    // returns; the second one loads.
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
    // Cleared before loading, so that a scene requested by code running during the load stays
    // pending for the next endFrame.
    m_pending = false;
    std::string err;
    // A failure is only logged here; the request is not tried again, and m_lastError keeps the
    // text for callers that ask.
    if (!loadNow(m_pendingName, err))
        log("scene load failed: " + err);
}

bool Scenes::loadNow(const std::string& name, std::string& err)
{
    // Only names in the build list can be loaded this way; loadFileNow takes a path and skips this
    // check.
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
    // Counts up before use, so the first load gets handle 2, and each later load gets a number of
    // its own that tells its objects from the old scene's.
    const int handle = ++m_nextHandle;
    w.setActiveScene(handle);
    m_activeName = sceneName;
    m_activeBuildIndex = buildIndex;
    // Done in separate passes over all roots, so that every tree is marked and added before
    // sceneLoaded and before the first activation. Merging the loops would activate early trees
    // while later ones were still unknown to the world.
    for (GameObject* r : roots)
        w.markInWorld(r, handle);
    for (GameObject* r : roots)
        w.addRoot(r);
    w.sceneLoaded(handle);
    for (GameObject* r : roots)
        if (!r->isDestroyed())
            w.activateTree(r);
    // Raised last, so a driver that sees the count change knows activation has been through all
    // the roots.
    ++m_loadCount;
    m_lastError.clear();
    return true;
}

GameObject* Scenes::spawn(const Json& object, std::string& err)
{
    // A failure is reported through `err` alone; m_lastError and the load count belong to scene
    // loads and stay as they are.
    GameObject* o = SceneLoader::buildObject(object, "spawn", err);
    if (!o)
        return nullptr;
    // From here the world holds the tree, and the returned pointer is only for the caller's use.
    World::get().adopt(o, World::get().activeScene());
    return o;
}
} // namespace zorvel
