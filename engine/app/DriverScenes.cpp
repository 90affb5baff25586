/*
 * Changes what the world holds: loads scenes, adds objects from JSON, empties or destroys, and
 * handles quitting and the random seed. The work is done by the Scenes, World, Store and Random
 * classes; the commands check the words and turn errors into script errors. Only load runs frames,
 * because a load completes during one.
 */
#include "engine/app/Driver.h"

#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"

namespace zorvel::driver
{
bool Driver::load(const Line& l)
{
    if (!usage(l, 2, 2, "load NAME|INDEX"))
        return false;
    Scenes& scenes = Scenes::get();
    const std::string& what = l.words[1].text;
    Value index;
    std::string name;
    // `load 2` means build index 2, while `load "2"` means a scene named 2.
    if (!l.words[1].quoted && parseNumberText(what, index) && index.isInt())
    {
        const auto count = static_cast<std::int64_t>(scenes.buildList().size());
        if (index.asInt() < 0 || index.asInt() >= count)
            return fail("no scene at build index " + what + " (the build list holds " + std::to_string(count) + ")");
        name = scenes.buildList()[static_cast<std::size_t>(index.asInt())];
    }
    else
    {
        name = what;
        if (scenes.buildIndexOf(name) < 0)
            return fail("scene " + inQuotes(name) + " is not in the build list");
    }
    // Taken before the request, since a rise in the count is how the loop knows that the load went
    // through.
    const std::uint64_t before = scenes.loadCount();
    scenes.loadScene(name);
    for (int i = 0; i < kLoadFrameLimit; ++i)
    {
        runFrame();
        if (scenes.loadCount() > before)
            return true;
        // Not counted and no longer pending means the load has ended without success, so waiting
        // longer is pointless.
        if (!scenes.loadPending())
            return fail("cannot load scene " + inQuotes(name) + ": " +
                        (scenes.lastError().empty() ? std::string("the load was dropped") : scenes.lastError()));
    }
    return fail("scene " + inQuotes(name) + " was still not loaded after " + std::to_string(kLoadFrameLimit) +
                " frames");
}

bool Driver::spawn(const Line& l)
{
    if (l.rest.empty())
        return fail("usage: spawn JSON (one object of the scene file format)");
    Json j;
    if (!jsonObjectArg(l.rest, "spawn", j))
        return false;
    std::string err;
    if (!Scenes::get().spawn(j, err))
        return fail(err);
    return true;
}

bool Driver::spawnFile(const Line& l)
{
    if (!usage(l, 2, 2, "spawn-file PATH"))
        return false;
    // Relative paths start at the script's folder, not the working directory; an absolute path
    // replaces the folder altogether.
    const std::filesystem::path file = std::filesystem::path(m_name).parent_path() / l.words[1].text;
    std::string text, err;
    if (!readWholeFile(file, kMaxSceneFileBytes, text, err))
        return fail("spawn-file: " + err);
    Json j;
    try
    {
        j = Json::parse(text);
    }
    catch (const std::exception& e)
    {
        return fail("spawn-file: " + file.string() + " is not valid JSON (" + e.what() + ")");
    }
    if (!Scenes::get().spawn(j, err))
        return fail(file.string() + ": " + err);
    return true;
}

bool Driver::clearScene(const Line& l)
{
    if (!usage(l, 1, 1, "clear-scene"))
        return false;
    World& w = World::get();
    for (GameObject* r : w.roots())
        if (r->sceneHandle() == w.activeScene())
            w.destroy(r);
    // Finishes the destroys now rather than leaving them for a later frame, so the next command
    // meets the emptied scene.
    w.flushDestroyed();
    return true;
}

bool Driver::useScenes(const Line& l)
{
    if (!usage(l, 2, 2, "use-scenes DIR"))
        return false;
    const std::filesystem::path dir = std::filesystem::path(m_name).parent_path() / l.words[1].text;
    std::string err;
    if (!Scenes::get().useSceneDir(dir, err))
        return fail("use-scenes: " + err);
    return true;
}

bool Driver::destroy(const Line& l)
{
    GameObject* o = nullptr;
    if (!usage(l, 2, 2, "destroy EXPR") || !resolveObject(l.words[1], o))
        return false;
    // No flush follows here, unlike in clear-scene.
    World::get().destroy(o);
    return true;
}

bool Driver::quit(const Line& l)
{
    if (!usage(l, 1, 1, "quit"))
        return false;
    quitNow();
    return true;
}

// The game's quit handling runs before the commit, so what it writes to the store is included.
// m_quit is set last.
void Driver::quitNow()
{
    World::get().applicationQuit();
    if (Store* s = Store::current())
        s->commit();
    m_quit = true;
}

bool Driver::randomSeed(const Line& l)
{
    std::int64_t n = 0;
    if (!usage(l, 2, 2, "random-seed N") || !countArg(l.words[1], "random-seed", n))
        return false;
    // Checked before the cast, which would wrap: 4294967296 would seed the same as 0.
    if (n > std::numeric_limits<std::uint32_t>::max())
        return fail("random-seed must be below 4294967296, got " + l.words[1].text);
    Random::seed(static_cast<std::uint32_t>(n));
    return true;
}
} // namespace zorvel::driver
