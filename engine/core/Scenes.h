#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace zorvel
{
/// Builds object trees from scene-file JSON. Nothing reaches the world unless the whole input is
/// good: an error names the file, the place inside it and the problem.
class SceneLoader
{
public:
    /// Parses a scene file into root objects that are not yet in the world. On failure returns false
    /// with `err` set and nothing allocated.
    static bool parseFile(const std::filesystem::path& file, std::string& sceneName, std::vector<GameObject*>& roots,
                          std::string& err);
    static bool parseText(const std::string& text, const std::string& where, std::string& sceneName,
                          std::vector<GameObject*>& roots, std::string& err);
    /// Builds one object tree (the `spawn` form). References resolve in the tree first, then in the
    /// loaded scenes.
    static GameObject* buildObject(const Json& object, const std::string& where, std::string& err);
    /// Frees trees that never reached the world.
    static void discard(std::vector<GameObject*>& roots);
};

/// The build list and scene loading. A load asked for during a frame happens at the end of it:
/// the active scene's objects go, the new scene's objects are created, and their first frame comes
/// with the next frame.
class Scenes : public Subsystem
{
public:
    static Scenes& get();

    /// Reads the build list (a JSON file: {"scenes": ["Startup", "Main_Menu", ...]}).
    bool loadBuildList(const std::filesystem::path& file, std::string& err);
    void setBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& buildList() const { return m_buildList; }
    int buildIndexOf(const std::string& name) const;
    std::filesystem::path fileOf(const std::string& name) const;
    /// Takes scene files (and the build list, DIR/build.json) from DIR instead of assets/scenes:
    /// tests of one screen run against small stand-in scenes. Empty: back to the assets.
    bool useSceneDir(const std::filesystem::path& dir, std::string& err);

    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Same as loadScene; the load completes at the end of the next frame.
    void loadSceneAsync(const std::string& name);
    void loadSceneAsync(int buildIndex);
    /// Loads now; false with `err` when the scene is unknown or its file is bad (the old scene stays).
    bool loadNow(const std::string& name, std::string& err);
    /// Loads any scene file as the active scene (tests, tools).
    bool loadFileNow(const std::filesystem::path& file, int buildIndex, std::string& err);
    /// Adds one object tree to the active scene as if it had been loaded with it.
    GameObject* spawn(const Json& object, std::string& err);

    const std::string& activeName() const { return m_activeName; }
    int activeBuildIndex() const { return m_activeBuildIndex; }
    int activeHandle() const { return World::get().activeScene(); }
    bool loadPending() const { return m_pending; }
    /// Counts completed loads, so a waiting driver can tell a load happened.
    std::uint64_t loadCount() const { return m_loadCount; }
    /// The error of the last failed load, empty after a good one.
    const std::string& lastError() const { return m_lastError; }

    void endFrame() override;

private:
    Scenes() = default;
    std::vector<std::string> m_buildList;
    std::filesystem::path m_sceneDir; ///< empty: assets/scenes
    std::string m_activeName;
    int m_activeBuildIndex = -1;
    int m_nextHandle = 1;
    bool m_pending = false;
    int m_pendingDelay = 0;
    std::string m_pendingName;
    std::uint64_t m_loadCount = 0;
    std::string m_lastError;
};
} // namespace zorvel
