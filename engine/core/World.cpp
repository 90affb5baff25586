#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zorvel
{
World& World::get()
{
    static World w;
    return w;
}

World::World()
{
    // Room for a busy level from the start: these lists keep their storage between frames, so they
    // grow only when a level goes past anything it has needed before.
    constexpr std::size_t kCalls = 512;
    std::vector<DelayedCall> calls;
    calls.reserve(kCalls);
    m_calls = decltype(m_calls)(std::greater<>(), std::move(calls));
    m_routines.reserve(kCalls / 2);
    m_startQueue.reserve(kCalls / 2);
    m_destroyQueue.reserve(kCalls / 4);
    m_destroying.reserve(kCalls / 4);
    m_componentDestroyQueue.reserve(kCalls / 4);
    m_destroyingComponents.reserve(kCalls / 4);
    m_destroyStack.reserve(kCalls / 4);
    m_clone.map.reserve(kCalls / 4);
    m_clone.jobs.reserve(kCalls);
    for (auto& list : m_lists)
        list.reserve(2 * kCalls);
}

// ----------------------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent)
{
    auto* o = new GameObject(std::move(name));
    if (parent)
    {
        o->m_parent = parent;
        parent->m_children.push_back(o);
        if (parent->m_inWorld)
        {
            markInWorld(o, parent->m_scene);
            o->refreshActiveInHierarchy(true);
        }
        return o;
    }
    adopt(o, m_activeScene);
    return o;
}

void World::markInWorld(GameObject* o, int sceneHandle)
{
    o->m_inWorld = true;
    o->m_scene = sceneHandle;
    for (auto* c : o->m_children)
        markInWorld(c, sceneHandle);
}

void World::addRoot(GameObject* o)
{
    o->m_rootSlot = m_roots.size();
    m_roots.push_back(o);
}

void World::removeRoot(GameObject* o)
{
    const std::size_t slot = o->m_rootSlot;
    if (slot >= m_roots.size() || m_roots[slot] != o)
        return;
    m_roots[slot] = nullptr;
    o->m_rootSlot = static_cast<std::size_t>(-1);
    ++m_rootHoles;
    // Closing up costs the list's length, paid once the holes are half of it: one step a removal on average.
    constexpr std::size_t kFewHoles = 64;
    if (m_rootHoles > kFewHoles && 2 * m_rootHoles > m_roots.size() && m_visitingRoots == 0)
        closeRootHoles();
}

void World::closeRootHoles()
{
    std::size_t kept = 0;
    for (GameObject* r : m_roots)
        if (r)
        {
            r->m_rootSlot = kept;
            m_roots[kept++] = r;
        }
    m_roots.resize(kept);
    m_rootHoles = 0;
}

void World::adopt(GameObject* root, int sceneHandle)
{
    markInWorld(root, sceneHandle);
    if (!root->m_parent)
        addRoot(root);
    root->refreshActiveInHierarchy(true);
}

void World::activateTree(GameObject* o)
{
    o->refreshActiveInHierarchy(true);
}

void World::dontDestroyOnLoad(GameObject* o)
{
    if (!o)
        return;
    GameObject* r = o->root();
    markInWorld(r, persistentScene());
    // Kept objects come after the loaded scenes in hierarchy order.
    removeRoot(r);
    addRoot(r);
}

GameObject* World::cloneTree(const GameObject* src, CloneScratch& s)
{
    auto* o = new GameObject(src->name());
    s.map.emplace_back(src->slotId().index, o);
    o->setTag(src->tag());
    o->setLayer(src->layer());
    o->setWalkable(src->walkable());
    o->setLocalPosition(src->localPosition());
    o->setLocalRotation(src->localRotation());
    o->setLocalScale(src->localScale());
    if (!src->activeSelf())
        o->setActive(false);
    o->m_components.reserve(src->components().size());
    for (auto& c : src->components())
    {
        if (c->isDestroyed())
            continue;
        Component* d = o->addComponent(c->type());
        s.map.emplace_back(c->slotId().index, d);
        d->setEnabled(c->enabled());
        c->type().forEachField(
            [&](const FieldInfo& f)
            {
                if (f.isPublic && !f.isStatic)
                    s.jobs.push_back({d, c.get(), &f});
            });
    }
    for (auto* ch : src->children())
        if (!ch->isDestroyed())
        {
            GameObject* cc = cloneTree(ch, s);
            cc->setParent(o, false);
        }
    return o;
}

namespace
{
using CloneMap = std::vector<std::pair<std::uint32_t, Handled*>>;

/// References into the copied tree are pointed at the copies.
void remap(Value& v, const CloneMap& map)
{
    if (v.isObject() || v.isComponent())
    {
        Handled* target = v.isObject() ? static_cast<Handled*>(v.asObject()) : v.asComponent();
        if (!target)
            return;
        const std::uint32_t index = target->slotId().index;
        auto it =
            std::lower_bound(map.begin(), map.end(), index,
                             [](const std::pair<std::uint32_t, Handled*>& e, std::uint32_t i) { return e.first < i; });
        if (it == map.end() || it->first != index)
            return;
        v = v.isObject() ? Value::object(static_cast<GameObject*>(it->second))
                         : Value::component(static_cast<Component*>(it->second));
        return;
    }
    if (v.isList())
        for (auto& item : v.asList().items)
            remap(item, map);
    else if (v.isRecord())
        for (auto& f : v.asRecord().fields)
            remap(f, map);
}
} // namespace

GameObject* World::copyTemplate(const GameObject* original)
{
    CloneScratch local;
    CloneScratch& s = m_cloning ? local : m_clone;
    const bool outer = !m_cloning;
    m_cloning = true;
    s.map.clear();
    s.jobs.clear();
    GameObject* copy = cloneTree(original, s);
    std::sort(s.map.begin(), s.map.end(),
              [](const std::pair<std::uint32_t, Handled*>& a, const std::pair<std::uint32_t, Handled*>& b)
              { return a.first < b.first; });
    for (const CloneScratch::Job& job : s.jobs)
    {
        if (job.field->copy)
        {
            job.field->copy(job.src, job.dst);
            continue;
        }
        Value value = job.field->get(job.src);
        remap(value, s.map);
        std::string err;
        if (!job.field->set(job.dst, value, err))
            log("instantiate " + original->name() + ": " + job.dst->type().name + "." + job.field->name + ": " + err);
    }
    if (outer)
        m_cloning = false;
    copy->m_name.assign(original->name()).append("(Clone)");
    return copy;
}

GameObject* World::instantiate(const GameObject* original, GameObject* parent)
{
    if (!original || original->isDestroyed())
        return nullptr;
    GameObject* copy = copyTemplate(original);
    if (parent)
    {
        copy->setParent(parent, false);
        copy->setPosition(original->position());
        copy->setRotation(original->rotation());
    }
    else
    {
        copy->setLocalPosition(original->position());
        copy->setLocalRotation(original->rotation());
        adopt(copy, m_activeScene);
    }
    return copy;
}

GameObject* World::instantiate(const GameObject* original, glm::vec3 position, glm::quat rotation, GameObject* parent)
{
    if (!original || original->isDestroyed())
        return nullptr;
    // Place the copy before its creation calls run, as the caller asked for it there.
    GameObject* copy = copyTemplate(original);
    if (parent)
    {
        copy->setParent(parent, false);
    }
    else
    {
        markInWorld(copy, m_activeScene);
        addRoot(copy);
    }
    copy->setPosition(position);
    copy->setRotation(rotation);
    copy->refreshActiveInHierarchy(true);
    return copy;
}

void World::destroy(GameObject* o, float delay)
{
    if (!o || o->m_destroyed)
        return;
    if (delay > 0.0f)
    {
        m_calls.push({Time::time + delay, m_seq++, Ref<Component>(), nullptr, Ref<GameObject>(o)});
        return;
    }
    m_destroyQueue.emplace_back(o);
}

void World::destroy(Component* c)
{
    if (c && !c->m_destroyed)
        m_componentDestroyQueue.emplace_back(c);
}

void World::flushDestroyed()
{
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty())
    {
        // Destroying may queue more; those wait for the next round of the loop.
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroying);
        objects.swap(m_destroyQueue);
        for (auto& r : objects)
            if (GameObject* o = r.get())
                destroyNow(o);
        objects.clear();
        if (m_destroying.capacity() < objects.capacity())
            m_destroying.swap(objects);
        std::vector<Ref<Component>> comps;
        comps.swap(m_destroyingComponents);
        comps.swap(m_componentDestroyQueue);
        for (auto& r : comps)
            if (Component* c = r.get())
                destroyComponentNow(c);
        comps.clear();
        if (m_destroyingComponents.capacity() < comps.capacity())
            m_destroyingComponents.swap(comps);
    }
    for (int k = 0; k < 3; ++k)
        if (m_listDirty[k] && !m_iterating[k])
        {
            auto& l = m_lists[k];
            std::size_t j = 0;
            for (std::size_t i = 0; i < l.size(); ++i)
                if (l[i])
                {
                    l[j] = l[i];
                    l[j]->m_listSlot[k] = static_cast<int>(j);
                    ++j;
                }
            l.resize(j);
            m_listDirty[k] = false;
        }
}

void World::destroyComponentNow(Component* c)
{
    if (c->m_destroyed)
        return;
    if (c->m_enabledState)
    {
        c->m_enabledState = false;
        for (int k = 0; k < 3; ++k)
            removeFromList(c, static_cast<ListKind>(k));
        c->onDisable();
    }
    if (c->m_awoken)
        c->onDestroy();
    c->m_destroyed = true;
    stopRoutines(c);
    auto& comps = c->m_object->m_components;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c)
        {
            comps.erase(it);
            break;
        }
}

void World::destroyNow(GameObject* o)
{
    if (o->m_destroyed)
        return;
    // Disable first (the whole tree), then tell every component it is going, then free.
    if (o->m_activeInHierarchy)
    {
        o->m_activeSelf = false;
        o->refreshActiveInHierarchy(true);
    }
    std::vector<GameObject*> local;
    std::vector<GameObject*>& stack = m_walkingDestroy ? local : m_destroyStack;
    const bool outer = !m_walkingDestroy;
    m_walkingDestroy = true;
    stack.clear();
    stack.push_back(o);
    while (!stack.empty())
    {
        GameObject* cur = stack.back();
        stack.pop_back();
        cur->m_destroyed = true;
        for (auto& c : cur->m_components)
        {
            if (c->m_awoken && !c->m_destroyed)
                c->onDestroy();
            c->m_destroyed = true;
            for (int k = 0; k < 3; ++k)
                removeFromList(c.get(), static_cast<ListKind>(k));
            stopRoutines(c.get());
        }
        for (auto* ch : cur->m_children)
            stack.push_back(ch);
    }
    if (outer)
        m_walkingDestroy = false;
    if (o->m_parent)
    {
        auto& sib = o->m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        o->m_parent = nullptr;
    }
    else
    {
        removeRoot(o);
    }
    delete o;
}

// ----------------------------------------------------------------------------- queries

std::vector<GameObject*> World::roots() const
{
    std::vector<GameObject*> out;
    out.reserve(m_roots.size() - m_rootHoles);
    for (auto* r : m_roots)
        if (r && r->m_scene != persistentScene() && !r->m_destroyed)
            out.push_back(r);
    for (auto* r : m_roots)
        if (r && r->m_scene == persistentScene() && !r->m_destroyed)
            out.push_back(r);
    return out;
}

void World::forEachObject(const std::function<void(GameObject*)>& fn) const
{
    visitObjects(
        [&](GameObject* o)
        {
            fn(o);
            return false;
        });
}

GameObject* World::find(std::string_view path) const
{
    GameObject* found = nullptr;
    visitRoots([&](GameObject* r) { return (found = r->atPathFromRoot(path)) != nullptr; });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    visitObjects(
        [&](GameObject* o)
        {
            if (o->m_activeInHierarchy && o->m_tag == tag)
            {
                found = o;
                return true;
            }
            return false;
        });
    return found;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject* o)
        {
            if (o->m_activeInHierarchy && o->m_tag == tag)
                out.push_back(o);
        });
    return out;
}

std::vector<Component*> World::componentsOfType(const TypeInfo& t, bool includeInactive) const
{
    std::vector<Component*> out;
    forEachObject(
        [&](GameObject* o)
        {
            if (!includeInactive && !o->m_activeInHierarchy)
                return;
            for (auto& c : o->m_components)
                if (!c->m_destroyed && c->type().derivesFrom(t))
                    out.push_back(c.get());
        });
    return out;
}

// ----------------------------------------------------------------------------- activation

void World::componentActivityChanged(Component* c)
{
    GameObject* o = c->m_object;
    if (!o->m_activeInHierarchy || c->m_destroyed)
    {
        if (c->m_enabledState)
        {
            c->m_enabledState = false;
            for (int k = 0; k < 3; ++k)
                removeFromList(c, static_cast<ListKind>(k));
            c->onDisable();
        }
        return;
    }
    if (!c->m_awoken)
    {
        c->m_awoken = true;
        c->awake();
        if (c->m_destroyed || !o->m_activeInHierarchy)
            return;
    }
    const bool want = c->m_enabled;
    if (want && !c->m_enabledState)
    {
        c->m_enabledState = true;
        if (c->m_started)
        {
            for (int k = 0; k < 3; ++k)
                addToList(c, static_cast<ListKind>(k));
        }
        else if (!c->m_startQueued)
        {
            c->m_startQueued = true;
            m_startQueue.emplace_back(c);
        }
        c->onEnable();
    }
    else if (!want && c->m_enabledState)
    {
        c->m_enabledState = false;
        for (int k = 0; k < 3; ++k)
            removeFromList(c, static_cast<ListKind>(k));
        c->onDisable();
    }
}

void World::addToList(Component* c, ListKind k)
{
    const TypeInfo& t = c->type();
    const bool has = k == FixedList ? t.hasFixedUpdate : k == UpdateList ? t.hasUpdate : t.hasLateUpdate;
    if (!has || c->m_listSlot[k] >= 0)
        return;
    c->m_listSlot[k] = static_cast<int>(m_lists[k].size());
    m_lists[k].push_back(c);
}

void World::removeFromList(Component* c, ListKind k)
{
    const int slot = c->m_listSlot[k];
    if (slot < 0)
        return;
    m_lists[k][static_cast<std::size_t>(slot)] = nullptr;
    c->m_listSlot[k] = -1;
    m_listDirty[k] = true;
}

void World::runList(ListKind k, void (Component::*fn)())
{
    // A call list runs once at a time: a component running it again would call itself.
    ZV_ASSERT(m_iterating[k] == 0);
    ++m_iterating[k];
    auto& l = m_lists[k];
    // Components added during the loop run in this pass too; removed ones leave a hole.
    for (std::size_t i = 0; i < l.size(); ++i)
        if (Component* c = l[i])
            (c->*fn)();
    --m_iterating[k];
}

void World::runStarts()
{
    for (std::size_t i = 0; i < m_startQueue.size(); ++i)
    {
        Component* c = m_startQueue[i].get();
        if (!c || c->m_destroyed)
            continue;
        c->m_startQueued = false;
        if (!c->m_enabledState || c->m_started)
            continue;
        c->m_started = true;
        c->start();
        if (c->m_enabledState && !c->m_destroyed)
            for (int k = 0; k < 3; ++k)
                addToList(c, static_cast<ListKind>(k));
    }
    m_startQueue.clear();
}

// ----------------------------------------------------------------------------- frame

namespace
{
/// Laps of wall time through the stages of a frame.
class StageClock
{
public:
    /// Adds the time since the last lap to `into`, in µs.
    void lap(double& into)
    {
        const auto now = std::chrono::steady_clock::now();
        into += std::chrono::duration<double, std::micro>(now - m_last).count();
        m_last = now;
    }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

void addTimes(FrameTimes& total, const FrameTimes& t)
{
    total.starts += t.starts;
    total.fixedCalls += t.fixedCalls;
    total.physics += t.physics;
    total.update += t.update;
    total.navigation += t.navigation;
    total.animation += t.animation;
    total.services += t.services;
    total.delayedCalls += t.delayedCalls;
    total.routines += t.routines;
    total.lateUpdate += t.lateUpdate;
    total.endOfFrame += t.endOfFrame;
    total.physicsSteps += t.physicsSteps;
}
} // namespace

void World::frame(float realDt)
{
    // A frame run from inside a frame would run every list inside one of its own calls.
    ZV_ASSERT(!m_inFrame);
    m_inFrame = true;
    if (!(realDt >= 0.0f) || !std::isfinite(realDt))
        realDt = 0.0f;
    Time::unscaledDeltaTime = realDt;
    Time::unscaledTime += realDt;
    FrameTimes t;
    StageClock clock;
    auto slot = [this](FrameSlot s) { return m_systems[static_cast<int>(s)]; };

    // 1. first-frame calls
    runStarts();
    clock.lap(t.starts);

    // 2. physics steps as due: step n runs once game time has reached n x 0.02 s.
    const double scale = std::max(0.0f, Time::timeScale);
    const double gameDt = std::min(static_cast<double>(realDt) * scale, Time::maximumDeltaTime);
    const double frameTime = Time::time + gameDt;
    while (static_cast<double>(Time::physicsSteps + 1) * Time::fixedDeltaTime <= frameTime + 1e-9)
    {
        ++Time::physicsSteps;
        ++t.physicsSteps;
        Time::fixedTime = static_cast<double>(Time::physicsSteps) * Time::fixedDeltaTime;
        Time::inFixedStep = true;
        Time::time = Time::fixedTime;
        Time::deltaTime = static_cast<float>(Time::fixedDeltaTime);
        runList(FixedList, &Component::fixedUpdate);
        clock.lap(t.fixedCalls);
        if (Subsystem* physics = slot(FrameSlot::Physics))
            physics->physicsStep(static_cast<float>(Time::fixedDeltaTime));
        clock.lap(t.physics);
        Time::inFixedStep = false;
    }
    Time::time = frameTime;
    Time::deltaTime = static_cast<float>(gameDt);

    // 3. first-frame calls of components enabled during the steps, then per-frame calls
    runStarts();
    clock.lap(t.starts);
    runList(UpdateList, &Component::update);
    clock.lap(t.update);

    // 4. navigation, animation, the outside services
    if (Subsystem* nav = slot(FrameSlot::Navigation))
        nav->frameUpdate(Time::deltaTime);
    clock.lap(t.navigation);
    if (Subsystem* anim = slot(FrameSlot::Animation))
        anim->frameUpdate(Time::deltaTime);
    clock.lap(t.animation);
    if (Subsystem* services = slot(FrameSlot::Services))
        services->frameUpdate(Time::deltaTime);
    clock.lap(t.services);

    // 5. delayed calls and routines that are due
    runDelayedCalls();
    clock.lap(t.delayedCalls);
    runRoutines();
    clock.lap(t.routines);

    // 6. late per-frame calls
    runList(LateList, &Component::lateUpdate);
    clock.lap(t.lateUpdate);

    // 7. destructions, input edges, a pending scene load
    flushDestroyed();
    if (Subsystem* input = slot(FrameSlot::Input))
        input->endFrame();
    if (Subsystem* scenes = slot(FrameSlot::Scenes))
        scenes->endFrame();
    flushDestroyed();
    clock.lap(t.endOfFrame);

    ++Time::frameCount;
    m_lastTimes = t;
    addTimes(m_totalTimes, t);
    ++m_timedFrames;
    m_inFrame = false;
}

void World::resetFrameTimes()
{
    m_totalTimes = FrameTimes{};
    m_timedFrames = 0;
}

void World::applicationQuit()
{
    std::vector<Ref<Component>> all;
    forEachObject(
        [&](GameObject* o)
        {
            for (auto& c : o->m_components)
                if (c->m_awoken && !c->m_destroyed)
                    all.emplace_back(c.get());
        });
    for (auto& r : all)
        if (Component* c = r.get())
            c->onApplicationQuit();
}

// ----------------------------------------------------------------------------- delayed calls, routines

bool World::invoke(Component* target, std::string_view operation, float delay)
{
    if (!target || target->m_destroyed)
        return false;
    // A delayed call passes nothing: of several forms under one name, it takes the one without arguments.
    const OperationInfo* op = target->type().operationTaking(operation, 0);
    if (!op)
        op = target->type().operation(operation);
    if (!op)
    {
        log("delayed call: " + target->type().name + " has no operation " + std::string(operation));
        return false;
    }
    if (!op->argKinds.empty())
    {
        log("delayed call: " + target->type().name + "." + std::string(operation) + " takes arguments");
        return false;
    }
    m_calls.push({Time::time + std::max(0.0f, delay), m_seq++, Ref<Component>(target), op, Ref<GameObject>()});
    return true;
}

void World::runDelayedCalls()
{
    const double now = Time::time;
    const std::uint64_t limit = m_seq;
    static const std::vector<Value> noArgs;
    while (!m_calls.empty() && m_calls.top().due <= now + 1e-9 && m_calls.top().seq < limit)
    {
        DelayedCall call = m_calls.top();
        m_calls.pop();
        if (!call.op)
        {
            if (GameObject* v = call.victim.get())
                destroy(v);
            continue;
        }
        Component* c = call.target.get();
        if (!c || c->m_destroyed)
            continue; // the component is gone: its pending calls go with it
        std::string err;
        if (!call.op->call(c, noArgs, err))
            log("delayed call " + call.op->name + ": " + err);
    }
}

void World::startRoutine(Component* owner, Routine r)
{
    if (!owner || owner->m_destroyed || !r.valid())
        return;
    if (!r.resume())
        return;
    RunningRoutine rr;
    rr.owner = owner;
    rr.startedFrame = Time::frameCount;
    const auto& p = r.promise();
    rr.resumeAt = p.kind == Routine::WaitKind::GameTime   ? Time::time + p.delay
                  : p.kind == Routine::WaitKind::RealTime ? Time::unscaledTime + p.delay
                                                          : 0.0;
    rr.routine = std::move(r);
    m_routines.push_back(std::move(rr));
}

void World::stopRoutines(Component* owner)
{
    for (auto& rr : m_routines)
        if (rr.owner.get() == owner)
            rr.owner = Ref<Component>();
}

void World::runRoutines()
{
    const std::size_t n = m_routines.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (!m_routines[i].owner.get() || m_routines[i].owner->m_destroyed)
            continue;
        if (m_routines[i].startedFrame == Time::frameCount)
            continue; // started this frame: its first wait begins now
        const auto& p = m_routines[i].routine.promise();
        bool due = false;
        switch (p.kind)
        {
        case Routine::WaitKind::None:
            due = true;
            break;
        case Routine::WaitKind::GameTime:
            due = Time::time + 1e-9 >= m_routines[i].resumeAt;
            break;
        case Routine::WaitKind::RealTime:
            due = Time::unscaledTime + 1e-9 >= m_routines[i].resumeAt;
            break;
        case Routine::WaitKind::Condition:
            due = !p.until || p.until();
            break;
        }
        if (!due)
            continue;
        Routine r = std::move(m_routines[i].routine);
        const bool more = r.resume();
        if (more && m_routines[i].owner.get())
        {
            const auto& np = r.promise();
            m_routines[i].resumeAt = np.kind == Routine::WaitKind::GameTime   ? Time::time + np.delay
                                     : np.kind == Routine::WaitKind::RealTime ? Time::unscaledTime + np.delay
                                                                              : 0.0;
            m_routines[i].routine = std::move(r);
        }
        else
        {
            m_routines[i].owner = Ref<Component>();
        }
    }
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const RunningRoutine& rr) { return !rr.owner.get() || !rr.routine.valid(); }),
                     m_routines.end());
}

// ----------------------------------------------------------------------------- subsystems, scenes

void World::sceneLoaded(int sceneHandle)
{
    for (FrameSlot s : {FrameSlot::Physics, FrameSlot::Navigation})
        if (Subsystem* sys = system(s))
            sys->sceneLoaded(sceneHandle);
}

void World::unloadScene(int sceneHandle)
{
    std::vector<GameObject*> victims;
    for (auto* r : m_roots)
        if (r && r->m_scene == sceneHandle)
            victims.push_back(r);
    for (auto* r : victims)
        destroyNow(r);
    flushDestroyed();
    for (FrameSlot s : {FrameSlot::Physics, FrameSlot::Navigation})
        if (Subsystem* sys = system(s))
            sys->sceneUnloaded(sceneHandle);
}

void World::clear()
{
    auto victims = m_roots;
    for (auto* r : victims)
        if (r)
            destroyNow(r);
    m_roots.clear();
    m_rootHoles = 0;
    m_destroyQueue.clear();
    m_componentDestroyQueue.clear();
    m_startQueue.clear();
    while (!m_calls.empty())
        m_calls.pop();
    m_routines.clear();
    for (int k = 0; k < 3; ++k)
    {
        m_lists[k].clear();
        m_listDirty[k] = false;
    }
}
} // namespace zorvel
