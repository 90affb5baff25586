#include "engine/nav/Navigation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace zorvel
{
/// Defined in NavMesh.cpp: the Detour mesh behind a NavMesh.
dtNavMesh* detourMeshOf(const NavMesh& m);

namespace
{
/// How far from a point the mesh is searched for the nearest spot on it: "near" for destinations,
/// warps and agents being placed, m either way across and up or down.
constexpr float kSearchHalfExtents[3] = {2.0f, 2.0f, 2.0f};
/// m from an exact point (a stopping distance of about 0) that still counts as arrived; the last
/// centimetres of braking toward it take longer than anyone would wait.
constexpr float kArrivalTolerance = 0.05f;
/// How near counts as arrived: within the stopping distance, which game code compares distances
/// with ("close enough to strike"), so an agent never settles just outside it.
float arrivalDistance(float stoppingDistance)
{
    return std::max(stoppingDistance, kArrivalTolerance);
}
/// s, the longest crowd step: a long frame is cut up so steering does not overshoot.
constexpr float kMaxStep = 1.0f / 30.0f;
constexpr int kInitialCapacity = 32;
/// m, the crowd's neighbour grid is sized for agents up to this radius (larger ones rebuild the crowd).
constexpr float kMinCrowdRadius = 1.0f;
/// m an object must have been moved by hand before the agent follows it there.
constexpr float kMovedTolerance = 1e-3f;
/// m/s below which an agent keeps its heading: avoidance jitter at a standstill would spin it.
constexpr float kTurnMinSpeed = 0.1f;
/// m up or down a destination may be from the polygon of the last one and still count as on it; below
/// the gap between two floors, so a point on the lower never sticks to the upper.
constexpr float kSamePolyHeight = 0.5f;
/// Search nodes of the system's own query (projections, straight-line checks, path lengths).
constexpr int kQueryNodes = 2048;
constexpr int kMaxCorners = 256;
/// Path searches started a frame at most. Chasers of one target all replan when it crosses into another
/// polygon; spreading their searches over a few frames keeps that frame's cost near an ordinary one,
/// and each agent walks its old path meanwhile.
constexpr int kSearchesPerFrame = 3;
/// Every agent steers with the same avoidance set-up, index 0 of the crowd's table.
constexpr unsigned char kAvoidance = 0;

bool finite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 vec(const float* p)
{
    return glm::vec3(p[0], p[1], p[2]);
}

std::string text(glm::vec3 v)
{
    return Value(v).toString();
}

/// A designer value the crowd can work with: kept within [lo, hi], the default when not a number.
float sane(float v, float lo, float hi, float fallback)
{
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

dtCrowdAgentParams paramsOf(const NavMeshAgent& a)
{
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = sane(a.radius, 0.01f, 10.0f, 0.5f);
    p.height = sane(a.height, 0.01f, 50.0f, 2.0f);
    p.maxAcceleration = sane(a.acceleration, 0.0f, 1e4f, 8.0f);
    p.maxSpeed = sane(a.speed, 0.0f, 1e3f, 3.5f);
    // Other agents within eight radii (4 m for most, over a second ahead at full speed) are steered around.
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 0.0f;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = kAvoidance;
    p.queryFilterType = 0;
    return p;
}

/// The stopping distance as the crowd uses it, m.
float stopAt(const NavMeshAgent& a)
{
    return sane(a.stoppingDistance, 0.0f, 1e6f, 0.0f);
}

bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b)
{
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed;
}

/// The path length left, from the corners the crowd steers by; false when the end lies beyond them.
bool leftFromCorners(const dtCrowdAgent& ag, float& out)
{
    out = 0.0f;
    // No corners while walking to a target: Detour dropped the last one as already reached.
    if (ag.ncorners == 0)
        return true;
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        return false;
    glm::vec3 at = vec(ag.npos);
    for (int i = 0; i < ag.ncorners; ++i)
    {
        const glm::vec3 c = vec(&ag.cornerVerts[i * 3]);
        out += glm::distance(at, c);
        at = c;
    }
    return true;
}

float pathLength(glm::vec3 from, const float* corners, int n)
{
    float len = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const glm::vec3 c = vec(&corners[i * 3]);
        len += glm::distance(from, c);
        from = c;
    }
    return len;
}
} // namespace

void Navigation::warn(NavMeshAgent& a, const std::string& what)
{
    if (a.m_warned)
        return;
    a.m_warned = true;
    log("navigation: NavMeshAgent on " + a.gameObject()->path() + ": " + what);
}

struct Navigation::Crowd
{
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int capacity = 0;
    float maxRadius = 0.0f;
    std::vector<NavMeshAgent*> slots; ///< the agent in each crowd slot

    ~Crowd()
    {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    dtPolyRef nearest(glm::vec3 p, glm::vec3& out) const
    {
        if (!finite(p))
            return 0;
        dtPolyRef ref = 0;
        float q[3];
        if (dtStatusFailed(query->findNearestPoly(&p.x, kSearchHalfExtents, &filter, &ref, q)) || !ref)
            return 0;
        out = vec(q);
        return ref;
    }

    /// The polygon of an agent's destination, projecting it again only when the mesh changed under it.
    dtPolyRef destinationPoly(NavMeshAgent& a) const
    {
        if (a.m_destPoly && query->isValidPolyRef(a.m_destPoly, &filter))
            return a.m_destPoly;
        glm::vec3 q;
        a.m_destPoly = nearest(a.m_destination, q);
        if (a.m_destPoly)
            a.m_destination = q;
        return a.m_destPoly;
    }

    /// `ref` when p lies over that polygon at about its height: a destination that moved a little since
    /// the last one is found without searching the mesh.
    dtPolyRef stillOver(dtPolyRef ref, glm::vec3 p, glm::vec3& out) const
    {
        if (!ref || !finite(p) || !query->isValidPolyRef(ref, &filter))
            return 0;
        float q[3];
        bool over = false;
        if (dtStatusFailed(query->closestPointOnPoly(ref, &p.x, q, &over)) || !over ||
            std::abs(q[1] - p.y) > kSamePolyHeight)
            return 0;
        out = vec(q);
        return ref;
    }
};
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "agents keep polygon references as 32-bit numbers");

Navigation& Navigation::get()
{
    static Navigation n;
    return n;
}

Navigation::Navigation()
{
    // Agents come and go as fighters are switched on and off; with room for a crowd from the start
    // neither list grows during play.
    m_agents.reserve(kAgentsReserved);
    m_searchQueue.reserve(kAgentsReserved);
}

Navigation::~Navigation()
{
    // The crowd refers to the mesh: it goes first.
    m_crowd.reset();
    m_mesh.reset();
}

// ----------------------------------------------------------------------------- the mesh

const NavMesh* Navigation::mesh()
{
    refresh();
    return m_mesh.get();
}

void Navigation::rebuild()
{
    m_walkable = currentWalkableSet();
    m_dirty = false;
    buildFromWorld();
}

void Navigation::setSettings(const NavMeshSettings& s)
{
    m_settings = s;
    m_dirty = true;
}

bool Navigation::refresh()
{
    currentWalkableSet(m_scratch);
    if (!m_dirty && m_scratch == m_walkable)
        return false;
    m_walkable = m_scratch;
    m_dirty = false;
    buildFromWorld();
    return true;
}

void Navigation::buildFromWorld()
{
    ++m_buildCount;
    NavGeometry geometry;
    collectWalkableGeometry(geometry);
    std::unique_ptr<NavMesh> fresh;
    if (!geometry.empty())
    {
        std::string err;
        fresh = NavMesh::build(geometry, m_settings, err);
        if (!err.empty())
            log("navigation: " + err);
    }
    else if (m_walkable.walkable > 0)
    {
        log("navigation: the walkable objects carry no colliders, so there is no navigation mesh");
    }
    // The crowd holds on to the old mesh: it goes before the mesh does.
    m_crowd.reset();
    for (NavMeshAgent* a : m_agents)
        a->m_crowdIndex = -1;
    m_mesh = std::move(fresh);
    recreateCrowd(kInitialCapacity, kMinCrowdRadius);
}

void Navigation::recreateCrowd(int capacity, float maxRadius)
{
    for (NavMeshAgent* a : m_agents)
        a->m_crowdIndex = -1;
    m_crowd.reset();
    if (!m_mesh)
        return;
    // Room for every agent and the widest of them, so putting them back cannot ask for a bigger crowd.
    while (capacity < static_cast<int>(m_agents.size()))
        capacity *= 2;
    for (const NavMeshAgent* a : m_agents)
        maxRadius = std::max(maxRadius, paramsOf(*a).radius);

    auto c = std::make_unique<Crowd>();
    c->crowd = dtAllocCrowd();
    c->query = dtAllocNavMeshQuery();
    dtNavMesh* nav = detourMeshOf(*m_mesh);
    if (!c->crowd || !c->query || !c->crowd->init(capacity, maxRadius, nav) ||
        dtStatusFailed(c->query->init(nav, kQueryNodes)))
    {
        log("navigation: out of memory for the crowd; agents stand still");
        return;
    }
    // One pass of Detour's adaptive velocity sampling (5 directions, 2 rings): agents still pass each
    // other smoothly in a crowd, and thirty of them stay well inside the frame budget.
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, c->crowd->getObstacleAvoidanceParams(kAvoidance), sizeof(avoid));
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    c->crowd->setObstacleAvoidanceParams(kAvoidance, &avoid);
    c->capacity = capacity;
    c->maxRadius = maxRadius;
    c->slots.assign(static_cast<std::size_t>(capacity), nullptr);
    m_crowd = std::move(c);
    for (NavMeshAgent* a : m_agents)
    {
        a->m_destPoly = 0; // polygons of the old mesh mean nothing on this one
        if (place(*a) && a->m_hasPath && !a->m_arrived && !a->m_stopped)
            requestMove(*a);
    }
}

void Navigation::sceneLoaded(int)
{
    // Build now, while the load is happening anyway, rather than on the first frame of play.
    m_dirty = true;
    refresh();
}

void Navigation::sceneUnloaded(int)
{
    m_dirty = true;
}

// ----------------------------------------------------------------------------- the frame

void Navigation::frameUpdate(float dt)
{
    if (m_agents.empty())
        return;
    refresh();
    // Game time: nothing moves, turns or arrives while the world is frozen.
    if (!(dt > 0.0f) || !std::isfinite(dt) || !m_crowd)
        return;
    for (std::size_t i = 0; i < m_agents.size(); ++i)
        syncAgent(*m_agents[i]);
    if (!m_crowd)
        return;
    startSearches();
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep)));
    const float step = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
    {
        // Braking and arriving are judged every step, so a long frame does not run an agent past its stop.
        for (NavMeshAgent* a : m_agents)
            brake(*a);
        m_crowd->crowd->update(step, nullptr);
        for (NavMeshAgent* a : m_agents)
            checkArrival(*a);
    }
    for (NavMeshAgent* a : m_agents)
        writeBack(*a, dt);
}

void Navigation::syncAgent(NavMeshAgent& a)
{
    if (a.m_crowdIndex < 0 && !place(a))
        return;
    GameObject* o = a.gameObject();
    if (o->transformVersion() != a.m_lastVersion)
    {
        // Something else moved the object (a script, a cut-scene): the agent goes on from there.
        const glm::vec3 p = o->position();
        if (glm::distance(p, a.m_lastPosition) > kMovedTolerance)
            teleport(a, p);
        a.m_lastPosition = p;
        a.m_lastVersion = o->transformVersion();
    }
    if (a.m_crowdIndex < 0)
        return;
    // A script may have widened the agent past what the crowd was made for.
    if (paramsOf(a).radius > m_crowd->maxRadius)
        recreateCrowd(m_crowd->capacity, paramsOf(a).radius);
}

void Navigation::brake(NavMeshAgent& a)
{
    // Also where the designer values a game or script changed reach the crowd.
    if (a.m_crowdIndex < 0)
        return;
    const dtCrowdAgent* ag = m_crowd->crowd->getAgent(a.m_crowdIndex);
    dtCrowdAgentParams want = paramsOf(a);
    // Slow down in time to come to rest at the stopping distance rather than run on past it (not while
    // a search for a new destination waits: the crowd's path still ends at the old one).
    float left = 0.0f;
    if (a.m_hasPath && !a.m_arrived && !a.m_stopped && !a.m_searchQueued &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && leftFromCorners(*ag, left))
    {
        const float toGo = std::max(0.0f, left - stopAt(a));
        const float brakeSpeed = std::sqrt(2.0f * want.maxAcceleration * toGo);
        // The crowd slows agents itself within two radii of the end, in proportion to the distance,
        // which alone makes the last centimetres crawl; ask for enough to make up for it, within the
        // agent's speed.
        float slowdown = 1.0f;
        if (ag->ncorners > 0)
        {
            const float* end = &ag->cornerVerts[(ag->ncorners - 1) * 3];
            const float straight = std::hypot(end[0] - ag->npos[0], end[2] - ag->npos[2]);
            slowdown = std::clamp(straight / (2.0f * want.radius), 1e-3f, 1.0f);
        }
        want.maxSpeed = std::min(want.maxSpeed, brakeSpeed / slowdown);
    }
    if (!sameParams(ag->params, want))
        m_crowd->crowd->updateAgentParameters(a.m_crowdIndex, &want);
}

void Navigation::checkArrival(NavMeshAgent& a)
{
    // An agent waiting for its search walks a path to its old destination, which is no arrival.
    if (a.m_crowdIndex < 0 || !a.m_hasPath || a.m_arrived || a.m_stopped || a.m_searchQueued)
        return;
    const dtCrowdAgent* ag = m_crowd->crowd->getAgent(a.m_crowdIndex);
    float left = 0.0f;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && leftFromCorners(*ag, left) &&
        left <= arrivalDistance(stopAt(a)))
    {
        m_crowd->crowd->resetMoveTarget(a.m_crowdIndex);
        a.m_arrived = true;
    }
    else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
    {
        warn(a, "no path to " + text(a.m_destination));
        resetPath(a);
    }
}

void Navigation::writeBack(NavMeshAgent& a, float dt)
{
    if (a.m_crowdIndex < 0)
        return;
    const dtCrowdAgent* ag = m_crowd->crowd->getAgent(a.m_crowdIndex);
    if (!ag->active)
        return;
    const glm::vec3 pos = vec(ag->npos);
    if (!finite(pos) || !finite(vec(ag->vel)))
    {
        // Never hand a broken number to the object; start the agent over where the object stands.
        warn(a, "lost its place on the mesh");
        teleport(a, a.m_lastPosition);
        return;
    }

    GameObject* o = a.gameObject();
    bool wrote = false;
    if (glm::distance(pos, a.m_lastPosition) > 1e-6f)
    {
        o->setPosition(pos);
        wrote = true;
    }
    const glm::vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::length(flat) > kTurnMinSpeed && a.angularSpeed > 0.0f)
    {
        const glm::vec3 f = o->forward();
        const float current = glm::degrees(std::atan2(f.x, f.z));
        const float target = glm::degrees(std::atan2(flat.x, flat.z));
        const float maxTurn = a.angularSpeed * dt;
        const float turn = std::clamp(std::remainder(target - current, 360.0f), -maxTurn, maxTurn);
        if (std::abs(turn) > 1e-4f)
        {
            o->setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * o->rotation());
            wrote = true;
        }
    }
    if (wrote)
    {
        a.m_lastPosition = o->position();
        a.m_lastVersion = o->transformVersion();
    }
}

// ----------------------------------------------------------------------------- agents

void Navigation::attach(NavMeshAgent& a)
{
    if (std::find(m_agents.begin(), m_agents.end(), &a) == m_agents.end())
        m_agents.push_back(&a);
    a.m_attached = true;
    a.m_hasPath = false;
    a.m_arrived = false;
    // A rebuild puts every agent on the new mesh, this one included.
    refresh();
    if (a.m_crowdIndex < 0)
        place(a);
}

void Navigation::detach(NavMeshAgent& a)
{
    if (a.m_crowdIndex >= 0 && m_crowd)
    {
        m_crowd->crowd->removeAgent(a.m_crowdIndex);
        m_crowd->slots[static_cast<std::size_t>(a.m_crowdIndex)] = nullptr;
    }
    a.m_crowdIndex = -1;
    a.m_attached = false;
    if (a.m_searchQueued)
    {
        m_searchQueue.erase(std::remove(m_searchQueue.begin(), m_searchQueue.end(), &a), m_searchQueue.end());
        a.m_searchQueued = false;
    }
    a.m_hasPath = false;
    a.m_arrived = false;
    m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), &a), m_agents.end());
}

bool Navigation::place(NavMeshAgent& a)
{
    if (!m_mesh || !m_crowd)
    {
        warn(a, "there is no navigation mesh in the loaded scenes");
        return false;
    }
    GameObject* o = a.gameObject();
    const glm::vec3 at = o->position();
    glm::vec3 q;
    if (!m_crowd->nearest(at, q))
    {
        warn(a, "not near the navigation mesh at " + text(at));
        return false;
    }
    const dtCrowdAgentParams params = paramsOf(a);
    if (params.radius > m_crowd->maxRadius)
    {
        recreateCrowd(m_crowd->capacity, params.radius);
        return a.m_crowdIndex >= 0;
    }
    const int idx = m_crowd->crowd->addAgent(&q.x, &params);
    if (idx < 0)
    {
        // Full: a crowd twice the size takes everyone back, this agent too.
        recreateCrowd(m_crowd->capacity * 2, m_crowd->maxRadius);
        return a.m_crowdIndex >= 0;
    }
    a.m_crowdIndex = idx;
    m_crowd->slots[static_cast<std::size_t>(idx)] = &a;
    a.m_lastPosition = at;
    a.m_lastVersion = o->transformVersion();
    a.m_warned = false;
    if (a.m_stopped)
    {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        m_crowd->crowd->requestMoveVelocity(idx, zero);
    }
    return true;
}

bool Navigation::teleport(NavMeshAgent& a, glm::vec3 p)
{
    glm::vec3 q;
    const dtPolyRef ref = m_crowd ? m_crowd->nearest(p, q) : 0;
    if (!ref || a.m_crowdIndex < 0)
        return false;
    dtCrowdAgent* ag = m_crowd->crowd->getEditableAgent(a.m_crowdIndex);
    ag->corridor.reset(ref, &q.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0.0f;
    dtVcopy(ag->npos, &q.x);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->disp, 0.0f, 0.0f, 0.0f);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // The old path went with the corridor; plan from here.
    m_crowd->crowd->resetMoveTarget(a.m_crowdIndex);
    if (a.m_stopped)
    {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        m_crowd->crowd->requestMoveVelocity(a.m_crowdIndex, zero);
    }
    else if (a.m_hasPath && !a.m_arrived)
    {
        requestMove(a);
    }
    return true;
}

bool Navigation::setDestination(NavMeshAgent& a, glm::vec3 target)
{
    if (!finite(target))
    {
        warn(a, "destination " + text(target) + " is not a point");
        return false;
    }
    if (a.m_crowdIndex < 0)
    {
        refresh();
        if (a.m_crowdIndex < 0 && !place(a))
            return false;
    }
    glm::vec3 q;
    dtPolyRef ref = m_crowd->stillOver(a.m_destPoly, target, q);
    if (!ref)
        ref = m_crowd->nearest(target, q);
    // Off the mesh we know: maybe the ground it stands on has just been spawned.
    if (!ref && refresh())
    {
        if (a.m_crowdIndex < 0 || !m_crowd)
            return false;
        ref = m_crowd->nearest(target, q);
    }
    if (!ref)
    {
        warn(a, "no navigation mesh near destination " + text(target));
        return false;
    }
    a.m_destination = q;
    a.m_destPoly = ref;
    a.m_hasPath = true;
    a.m_arrived = false;
    a.m_warned = false;
    if (!a.m_stopped)
        requestMove(a);
    return true;
}

void Navigation::requestMove(NavMeshAgent& a)
{
    const dtPolyRef ref = m_crowd->destinationPoly(a);
    const glm::vec3 q = a.m_destination;
    if (!ref)
    {
        resetPath(a);
        return;
    }
    const dtCrowdAgent* ag = m_crowd->crowd->getAgent(a.m_crowdIndex);
    const glm::vec3 pos = vec(ag->npos);
    // Already within the stopping distance in plain sight: stay put instead of stepping off and back.
    if (glm::distance(pos, q) <= arrivalDistance(stopAt(a)))
    {
        float t = 0.0f;
        float normal[3];
        dtPolyRef visited[16];
        int nvisited = 0;
        const dtStatus st = m_crowd->query->raycast(ag->corridor.getFirstPoly(), ag->npos, &q.x, &m_crowd->filter, &t,
                                                    normal, visited, &nvisited, 16);
        if (dtStatusSucceed(st) && t == FLT_MAX)
        {
            m_crowd->crowd->resetMoveTarget(a.m_crowdIndex);
            a.m_arrived = true;
            return;
        }
    }
    // A chased point mostly moves within the polygon it was in: then the end of the path moves with it
    // and nothing is planned again. Game code sets a destination every frame, for every chaser.
    dtCrowdAgent* e = m_crowd->crowd->getEditableAgent(a.m_crowdIndex);
    if (ref == e->targetRef)
    {
        switch (e->targetState)
        {
        case DT_CROWDAGENT_TARGET_VALID:
            if (e->corridor.getLastPoly() == ref &&
                e->corridor.moveTargetPosition(&q.x, m_crowd->query, &m_crowd->filter))
            {
                dtVcopy(e->targetPos, e->corridor.getTarget());
                return;
            }
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            // The search under way ends in that polygon already; it will end at the new point.
            dtVcopy(e->targetPos, &q.x);
            return;
        default:
            break;
        }
    }
    if (!a.m_searchQueued)
    {
        a.m_searchQueued = true;
        m_searchQueue.push_back(&a);
    }
}

void Navigation::startSearches()
{
    // First come, first served, so no agent waits behind others that keep asking.
    int started = 0;
    std::size_t i = 0;
    for (; i < m_searchQueue.size() && started < kSearchesPerFrame; ++i)
    {
        NavMeshAgent& a = *m_searchQueue[i];
        a.m_searchQueued = false;
        if (a.m_crowdIndex < 0 || !a.m_hasPath || a.m_arrived || a.m_stopped)
            continue; // the wish went away while it waited
        const dtPolyRef ref = m_crowd->destinationPoly(a);
        if (!ref)
            continue;
        m_crowd->crowd->requestMoveTarget(a.m_crowdIndex, ref, &a.m_destination.x);
        ++started;
    }
    m_searchQueue.erase(m_searchQueue.begin(), m_searchQueue.begin() + static_cast<std::ptrdiff_t>(i));
}

void Navigation::resetPath(NavMeshAgent& a)
{
    a.m_hasPath = false;
    a.m_arrived = false;
    if (a.m_crowdIndex >= 0 && !a.m_stopped)
        m_crowd->crowd->resetMoveTarget(a.m_crowdIndex);
}

void Navigation::setStopped(NavMeshAgent& a, bool stopped)
{
    if (a.m_stopped == stopped)
        return;
    a.m_stopped = stopped;
    if (a.m_crowdIndex < 0)
        return;
    if (stopped)
    {
        const float zero[3] = {0.0f, 0.0f, 0.0f};
        m_crowd->crowd->requestMoveVelocity(a.m_crowdIndex, zero);
    }
    else if (a.m_hasPath && !a.m_arrived)
    {
        requestMove(a);
    }
    else
    {
        m_crowd->crowd->resetMoveTarget(a.m_crowdIndex);
    }
}

glm::vec3 Navigation::velocity(const NavMeshAgent& a) const
{
    if (a.m_crowdIndex < 0)
        return glm::vec3(0.0f);
    return vec(m_crowd->crowd->getAgent(a.m_crowdIndex)->vel);
}

void Navigation::setVelocity(NavMeshAgent& a, glm::vec3 v)
{
    if (!finite(v))
    {
        warn(a, "velocity " + text(v) + " is not a number");
        return;
    }
    if (a.m_crowdIndex < 0)
        return;
    dtCrowdAgent* ag = m_crowd->crowd->getEditableAgent(a.m_crowdIndex);
    dtVcopy(ag->vel, &v.x);
    dtVcopy(ag->nvel, &v.x);
    dtVcopy(ag->dvel, &v.x);
}

float Navigation::remainingDistance(const NavMeshAgent& a) const
{
    if (!a.m_hasPath || a.m_crowdIndex < 0)
        return 0.0f;
    const dtCrowdAgent* ag = m_crowd->crowd->getAgent(a.m_crowdIndex);
    const glm::vec3 pos = vec(ag->npos);
    if (!a.m_arrived && !a.m_stopped && ag->targetState == DT_CROWDAGENT_TARGET_VALID)
    {
        // Along the corridor the crowd is walking, which ends at the destination or as near as it gets.
        float corners[kMaxCorners * 3];
        int n = 0;
        if (dtStatusSucceed(m_crowd->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                             ag->corridor.getPathCount(), corners, nullptr, nullptr, &n,
                                                             kMaxCorners)))
            return pathLength(pos, corners, n);
    }
    std::vector<glm::vec3> corners;
    const glm::vec3 ext(kSearchHalfExtents[0], kSearchHalfExtents[1], kSearchHalfExtents[2]);
    if (!m_mesh->findPath(pos, a.m_destination, ext, corners))
        return glm::distance(pos, a.m_destination);
    return pathLength(pos, &corners[0].x, static_cast<int>(corners.size()));
}

bool Navigation::warp(NavMeshAgent& a, glm::vec3 position)
{
    if (!finite(position))
    {
        warn(a, "warp to " + text(position) + ", which is not a point");
        return false;
    }
    if (!m_crowd)
        refresh();
    glm::vec3 q;
    if (!m_crowd || !m_crowd->nearest(position, q))
    {
        warn(a, "no navigation mesh near " + text(position) + " to warp to");
        return false;
    }
    a.m_hasPath = false;
    a.m_arrived = false;
    GameObject* o = a.gameObject();
    o->setPosition(q);
    if (a.m_crowdIndex < 0)
        return place(a);
    teleport(a, q);
    a.m_lastPosition = o->position();
    a.m_lastVersion = o->transformVersion();
    return true;
}
} // namespace zorvel
