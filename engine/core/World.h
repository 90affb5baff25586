#pragma once
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace zorvel
{
/// Engine systems that live beside the world (physics, navigation, animation, audio) plug in here,
/// so the core never includes them.
class Subsystem
{
public:
    virtual ~Subsystem() = default;
    /// One physics step of dt game time, after the per-step calls; deliver events after it.
    virtual void physicsStep(float /*dt*/) {}
    /// After the per-frame calls and before the delayed calls (animation, navigation).
    virtual void frameUpdate(float /*dt*/) {}
    /// At the very end of a frame.
    virtual void endFrame() {}
    /// Every object of a scene is gone (scene unload): drop what was built for it.
    virtual void sceneUnloaded(int /*sceneHandle*/) {}
    /// A scene's objects were all created (navigation builds its mesh here).
    virtual void sceneLoaded(int /*sceneHandle*/) {}
};

/// The one world: owns every scene object, runs the frame, the delayed calls and the routines.
///
/// Order of a frame (frame(realDt)):
///   1. queued first-frame calls (start) of components enabled since the last frame;
///   2. physics steps as due: game time accumulates realDt x timeScale (at most 0.333 s a frame) and
///      for each 0.02 s: per-step calls (fixedUpdate), then each subsystem's physicsStep, which steps
///      the simulation and delivers its contact and trigger events;
///   3. first-frame calls again (for components enabled during the steps), then per-frame calls (update);
///   4. subsystems' frameUpdate (animation, navigation, audio);
///   5. due delayed calls, then due timed routines, both in game time;
///   6. late per-frame calls (lateUpdate);
///   7. destructions that were asked for, then a pending scene load.
class World
{
public:
    static World& get();

    // --- objects
    /// Creates an empty object in the active scene (active, at the origin).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    /// Adds a built tree (not yet in the world) to a scene and runs its creation calls.
    void adopt(GameObject* root, int sceneHandle);
    /// Copies a template object tree: "X" becomes "X(Clone)"; references inside the tree point at the copies.
    GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject* original, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);
    /// Destroys at the end of the frame, or after `delay` seconds of game time.
    void destroy(GameObject* o, float delay = 0.0f);
    void destroy(Component* c);
    /// Destroys everything queued for destruction now (the driver calls it between commands).
    void flushDestroyed();
    /// Keeps the object (a root) across scene loads.
    void dontDestroyOnLoad(GameObject* o);

    // --- queries, in hierarchy order: loaded scenes first, then the objects kept across loads
    std::vector<GameObject*> roots() const;
    GameObject* find(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    /// Every live component of that type (or derived) in hierarchy order, active or not.
    std::vector<Component*> componentsOfType(const TypeInfo& t, bool includeInactive = true) const;
    template <class T> T* findObjectOfType() const
    {
        for (Component* c : componentsOfType(typeOf<T>(), false))
            return static_cast<T*>(c);
        return nullptr;
    }
    void forEachObject(const std::function<void(GameObject*)>& fn) const;
    /// Visits every live object in hierarchy order until fn returns true; allocates nothing, so
    /// per-frame lookups by tag stay cheap.
    /// Visits the roots in hierarchy order until fn returns true; allocates nothing.
    template <class F> bool visitRoots(F&& fn) const
    {
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < m_roots.size(); ++i)
            {
                GameObject* r = m_roots[i];
                if (!r->m_destroyed && (r->m_scene == persistentScene()) == (pass == 1) && fn(r))
                    return true;
            }
        return false;
    }
    template <class F> bool visitObjects(F&& fn) const
    {
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < m_roots.size(); ++i)
            {
                GameObject* r = m_roots[i];
                if (r->m_destroyed || (r->m_scene == persistentScene()) != (pass == 1))
                    continue;
                if (visitTree(r, fn))
                    return true;
            }
        return false;
    }

    // --- frame
    void frame(float realDt);
    /// The application is quitting: every component's onApplicationQuit.
    void applicationQuit();

    // --- delayed calls and routines
    bool invoke(Component* target, std::string_view operation, float delay);
    void startRoutine(Component* owner, Routine r);
    void stopRoutines(Component* owner);
    std::size_t pendingDelayedCalls() const { return m_calls.size(); }

    // --- subsystems
    void addSubsystem(Subsystem* s);
    void removeSubsystem(Subsystem* s);
    const std::vector<Subsystem*>& subsystems() const { return m_subsystems; }

    // --- scenes (the SceneManager drives these)
    void unloadScene(int sceneHandle);
    int persistentScene() const { return 0; }
    /// The scene new objects go into.
    int activeScene() const { return m_activeScene; }
    void setActiveScene(int sceneHandle) { m_activeScene = sceneHandle; }
    /// Tears down everything: every scene, the kept objects, pending calls (tests and shutdown).
    void clear();

    // internal: activation bookkeeping called by GameObject/Component
    void componentActivityChanged(Component* c);
    void addRoot(GameObject* o);
    void removeRoot(GameObject* o);
    /// Marks a tree as part of the world in a scene (no creation calls).
    void markInWorld(GameObject* o, int sceneHandle);
    /// Runs the creation calls of a tree already in the world.
    void activateTree(GameObject* o);

private:
    World();
    template <class F> static bool visitTree(GameObject* o, F& fn)
    {
        if (fn(o))
            return true;
        for (std::size_t i = 0; i < o->m_children.size(); ++i)
            if (!o->m_children[i]->m_destroyed && visitTree(o->m_children[i], fn))
                return true;
        return false;
    }
    enum ListKind
    {
        FixedList = 0,
        UpdateList = 1,
        LateList = 2
    };
    void addToList(Component* c, ListKind k);
    void removeFromList(Component* c, ListKind k);
    void runList(ListKind k, void (Component::*fn)());
    void runStarts();
    void runDelayedCalls();
    void runRoutines();
    void destroyNow(GameObject* o);
    void destroyComponentNow(Component* c);

    /// What a copy of a template needs while it is made; kept between copies so making one
    /// allocates nothing once the lists have grown to the largest template's size.
    struct CloneScratch
    {
        struct Job
        {
            Component* dst;
            const Component* src;
            const FieldInfo* field;
        };
        std::vector<std::pair<std::uint32_t, Handled*>> map; ///< original's slot index, its copy; sorted before use
        std::vector<Job> jobs;                               ///< fields to set once the whole tree exists
    };
    GameObject* cloneTree(const GameObject* src, CloneScratch& s);
    GameObject* copyTemplate(const GameObject* original);

    struct DelayedCall
    {
        double due;
        std::uint64_t seq;
        Ref<Component> target;
        const OperationInfo* op; ///< null: destroy `victim`
        Ref<GameObject> victim;
        bool operator>(const DelayedCall& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct RunningRoutine
    {
        Ref<Component> owner;
        Routine routine;
        double resumeAt = 0.0;
        std::int64_t startedFrame = 0;
    };

    std::vector<GameObject*> m_roots; ///< every root, every scene, creation order
    std::vector<Component*> m_lists[3];
    bool m_listDirty[3] = {false, false, false};
    int m_iterating[3] = {0, 0, 0};
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::priority_queue<DelayedCall, std::vector<DelayedCall>, std::greater<>> m_calls;
    std::vector<RunningRoutine> m_routines;
    std::uint64_t m_seq = 0;
    std::vector<Subsystem*> m_subsystems;
    int m_activeScene = 1;
    CloneScratch m_clone;
    bool m_cloning = false; ///< m_clone is in use (a copy made from inside a copy uses its own)
    /// Destructions of a frame go through these, swapped with the queues, so neither loses its storage.
    std::vector<Ref<GameObject>> m_destroying;
    std::vector<Ref<Component>> m_destroyingComponents;
    std::vector<GameObject*> m_destroyStack; ///< destroyNow's walk of a tree
    bool m_walkingDestroy = false;           ///< m_destroyStack in use (an onDestroy that destroys at once)
};

/// Short helpers game code uses.
inline GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr)
{
    return World::get().instantiate(original, parent);
}
inline void destroy(GameObject* o, float delay = 0.0f)
{
    World::get().destroy(o, delay);
}
inline GameObject* findWithTag(std::string_view tag)
{
    return World::get().findWithTag(tag);
}
} // namespace zorvel
