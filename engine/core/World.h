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
/// Engine systems that live beside the world (physics, navigation, animation, the outside services,
/// input, scene loading) plug in here, so the core never includes them. Each sits in one place of
/// the frame (FrameSlot), and World::frame calls it there.
class Subsystem
{
public:
    virtual ~Subsystem() = default;
    /// One physics step of dt game time, after the per-step calls; deliver events after it.
    virtual void physicsStep(float /*dt*/) {}
    /// After the per-frame calls and before the delayed calls (navigation, animation, services).
    virtual void frameUpdate(float /*dt*/) {}
    /// At the very end of a frame (input edges clear, a pending scene load).
    virtual void endFrame() {}
    /// Every object of a scene is gone (scene unload): drop what was built for it.
    virtual void sceneUnloaded(int /*sceneHandle*/) {}
    /// A scene's objects were all created (navigation builds its mesh here).
    virtual void sceneLoaded(int /*sceneHandle*/) {}
};

/// The places of the frame an engine system can take, in the order World::frame calls them.
enum class FrameSlot
{
    Physics,    ///< physicsStep, once per physics step, after the per-step calls
    Navigation, ///< frameUpdate: agents move along their paths
    Animation,  ///< frameUpdate: animators advance, root motion, animation events
    Services,   ///< frameUpdate: ad network callbacks and remote settings results
    Input,      ///< endFrame: down and up edges clear
    Scenes,     ///< endFrame: a pending scene load happens
    Count
};

/// Where a frame's time went, in µs of wall time (ZORVEL_FRAME_STATS prints their means).
struct FrameTimes
{
    double starts = 0.0;     ///< first-frame calls, both rounds
    double fixedCalls = 0.0; ///< per-step calls, every step of the frame
    double physics = 0.0;    ///< the physics steps and their events
    double update = 0.0;     ///< per-frame calls
    double navigation = 0.0;
    double animation = 0.0;
    double services = 0.0;
    double delayedCalls = 0.0;
    double routines = 0.0;
    double lateUpdate = 0.0;
    double endOfFrame = 0.0; ///< destructions, input edges, a scene load
    int physicsSteps = 0;    ///< steps run in the frame
};

/// The one world: owns every scene object, runs the frame, the delayed calls and the routines.
///
/// A frame (frame(realDt)) is these stages, written out in this order in World::frame:
///   1. first-frame calls (start) of components enabled since the last frame;
///   2. physics steps as due: game time accumulates realDt x timeScale (at most 0.333 s a frame) and
///      for each 0.02 s: per-step calls (fixedUpdate), then the physics system's step, which steps
///      the simulation and delivers its contact and trigger events;
///   3. first-frame calls again (for components enabled during the steps), then per-frame calls (update);
///   4. navigation, then animation, then the outside services (FrameSlot order);
///   5. due delayed calls, then due timed routines, both in game time;
///   6. late per-frame calls (lateUpdate);
///   7. destructions that were asked for; input edges clear; a pending scene load; destructions again.
/// A frame never runs inside another (asserted), and each stage is timed (lastFrameTimes()).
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
        const RootVisit visit(*this);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < m_roots.size(); ++i)
            {
                GameObject* r = m_roots[i];
                if (r && !r->m_destroyed && (r->m_scene == persistentScene()) == (pass == 1) && fn(r))
                    return true;
            }
        return false;
    }
    template <class F> bool visitObjects(F&& fn) const
    {
        const RootVisit visit(*this);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < m_roots.size(); ++i)
            {
                GameObject* r = m_roots[i];
                if (!r || r->m_destroyed || (r->m_scene == persistentScene()) != (pass == 1))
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

    /// Where the last frame's time went, and the sums over every frame since the last reset.
    const FrameTimes& lastFrameTimes() const { return m_lastTimes; }
    const FrameTimes& frameTimeTotals() const { return m_totalTimes; }
    std::int64_t timedFrames() const { return m_timedFrames; }
    void resetFrameTimes();

    // --- engine systems, one per place in the frame
    void setSystem(FrameSlot slot, Subsystem* s) { m_systems[static_cast<int>(slot)] = s; }
    Subsystem* system(FrameSlot slot) const { return m_systems[static_cast<int>(slot)]; }
    /// A scene's objects all exist: physics takes their colliders, then navigation builds from them.
    void sceneLoaded(int sceneHandle);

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

    /// Every root, every scene, creation order. A root that leaves leaves a hole (null), so that
    /// leaving takes one step however many roots there are; the holes are closed up once they are
    /// half the list, and never while the list is being walked.
    std::vector<GameObject*> m_roots;
    std::size_t m_rootHoles = 0;
    mutable int m_visitingRoots = 0; ///< walks of m_roots under way
    /// Marks a walk of m_roots, so no close-up moves the roots under it.
    struct RootVisit
    {
        explicit RootVisit(const World& w) : world(w) { ++world.m_visitingRoots; }
        ~RootVisit() { --world.m_visitingRoots; }
        RootVisit(const RootVisit&) = delete;
        RootVisit& operator=(const RootVisit&) = delete;
        const World& world;
    };
    void closeRootHoles();
    std::vector<Component*> m_lists[3];
    bool m_listDirty[3] = {false, false, false};
    int m_iterating[3] = {0, 0, 0};
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    std::priority_queue<DelayedCall, std::vector<DelayedCall>, std::greater<>> m_calls;
    std::vector<RunningRoutine> m_routines;
    std::uint64_t m_seq = 0;
    Subsystem* m_systems[static_cast<int>(FrameSlot::Count)] = {};
    bool m_inFrame = false; ///< frame() is running: a second one inside it is a bug
    FrameTimes m_lastTimes;
    FrameTimes m_totalTimes;
    std::int64_t m_timedFrames = 0;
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
