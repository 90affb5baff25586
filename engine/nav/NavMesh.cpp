/*
 * Builds a navigation mesh from a triangle soup with Recast and answers point, path and line
 * queries on it through Detour. The build drops bad triangles, splits the level into equal tiles,
 * gives each tile the triangles near it, builds the tiles on several threads and adds them to one
 * dtNavMesh on the calling thread. Queries first snap their start to the nearest polygon and go on
 * from there. They share one dtNavMeshQuery, which keeps its search state between calls, so two
 * threads must not query the same NavMesh at once.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

#include <glm/common.hpp>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace zorvel
{
namespace
{
/// Poly flag every walkable polygon carries: Detour's default filter skips polygons without flags.
constexpr unsigned short kWalkFlag = 1;
/// Search nodes of the mesh's own query: enough for a path across a large level.
constexpr int kQueryNodes = 4096;
/// Polygons a path may cross, corners a path may have.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
/// Detour's 32-bit polygon references share 22 bits between the tile and the polygon number.
constexpr int kTileAndPolyBits = 22;
/// Threads a build may use; more than this mostly fight over memory bandwidth.
constexpr std::size_t kMaxBuildThreads = 8;

bool finite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Smallest number of bits that can number n things: 1 needs 0 bits, 5 needs 3 and 8 needs 3.
int bitsFor(unsigned int n)
{
    int bits = 0;
    while ((1u << bits) < n)
        ++bits;
    return bits;
}

/// Keeps Recast's first error so a failed build can say why.
class BuildContext : public rcContext
{
public:
    // Logging is on because doLog picks the error out of it; timing is off.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        if (category == RC_LOG_ERROR && firstError.empty())
            firstError.assign(msg, static_cast<std::size_t>(std::max(0, len)));
    }
};

// These deleters let unique_ptr hand each Recast object to its own free function, so every early
// return in buildTile releases what it had allocated.
struct FreeHeightfield
{
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact
{
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours
{
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh
{
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail
{
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

/// Everything a tile build needs besides its own triangles.
struct TileJob
{
    // Shared by all workers and only read by them; buildTile changes its own copy.
    rcConfig cfg{};
    int cellsX = 0; ///< cells a tile across x, and across z: the level splits into equal tiles
    int cellsZ = 0;
    const float* verts = nullptr;
    int vertCount = 0;
    // Follows from the bits left for polygon numbers once the tiles have theirs.
    int maxPolysPerTile = 0;
};

/// Builds one tile's Detour data from the triangles touching it; null when nothing walkable is in it.
/// `note` tells why a tile with walkable ground was dropped.
unsigned char* buildTile(const TileJob& job, int tx, int tz, const std::vector<int>& tris, int& dataSize, int& polys,
                         std::string& note)
{
    // Context and config are local to the call, which is what lets tiles build in parallel.
    BuildContext ctx;
    rcConfig cfg = job.cfg;
    const float tileX = static_cast<float>(job.cellsX) * cfg.cs;
    const float tileZ = static_cast<float>(job.cellsZ) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The tile is grown by the border on each side so that it sees its neighbours' geometry. With
    // bmin 0, tiles 32 m wide and a border of 1.5 m, tile 2 covers 62.5 to 97.5. The y bounds stay
    // those of the whole level, so heights agree between tiles.
    cfg.bmin[0] = job.cfg.bmin[0] + static_cast<float>(tx) * tileX - border;
    cfg.bmin[2] = job.cfg.bmin[2] + static_cast<float>(tz) * tileZ - border;
    cfg.bmax[0] = job.cfg.bmin[0] + static_cast<float>(tx + 1) * tileX + border;
    cfg.bmax[2] = job.cfg.bmin[2] + static_cast<float>(tz + 1) * tileZ + border;
    cfg.width = job.cellsX + cfg.borderSize * 2;
    cfg.height = job.cellsZ + cfg.borderSize * 2;

    const int nt = static_cast<int>(tris.size() / 3);
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    {
        note = "out of memory for a tile";
        return nullptr;
    }
    // Every triangle starts as unwalkable and the next call marks those that are flat enough. The
    // steep ones are still rasterized, so they block the way as walls.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, job.verts, job.vertCount, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, job.verts, job.vertCount, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    {
        note = ctx.firstError;
        return nullptr;
    }
    // Drop the ground under low ceilings, ledges and the tops of low steps, as agents would find them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // Has to follow the low obstacle filter, which makes spans within walkableClimb of walkable
    // ground walkable; run the other way round, that filter could bring back ledges cleared here.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    {
        note = ctx.firstError;
        return nullptr;
    }
    // The compact field replaces the solid one, so its memory goes back before the heavier passes.
    solid.reset();
    // Erosion pulls the ground back from walls and edges by the agent radius, so that a path can
    // treat the agent as a point. A tile without open spans is simply empty and leaves no note.
    if (chf->spanCount == 0 || !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return nullptr;
    // Watershed regions give the most even polygons; tiles keep the pass small.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    {
        note = ctx.firstError;
        return nullptr;
    }
    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    {
        note = ctx.firstError;
        return nullptr;
    }
    if (cset->nconts == 0)
        return nullptr;
    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    {
        note = ctx.firstError;
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    {
        note = ctx.firstError;
        return nullptr;
    }
    if (pmesh->npolys == 0)
        return nullptr;
    // Polygon numbers must fit the bits the mesh reserves for them, and vertex indices are 16 bits
    // wide with 0xffff kept as the empty mark.
    if (pmesh->npolys > job.maxPolysPerTile || pmesh->nverts >= 0xffff)
    {
        note = "a tile holds " + std::to_string(pmesh->npolys) + " polygons, more than the mesh can number";
        return nullptr;
    }
    // Recast lifts the sampled surface one cell above the polygon corners; take it back so agents
    // stand on the ground rather than a cell above it.
    for (int i = 0; i < dmesh->nverts; ++i)
        dmesh->verts[i * 3 + 1] -= chf->ch;

    for (int i = 0; i < pmesh->npolys; ++i)
    {
        // The query filter lets polygons through by this flag. The area id is then set to 0 for
        // all, so every polygon has the same travel cost.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams params;
    // Zeroed because only part of the struct is filled in below; the off-mesh link counts and
    // pointers must read as none.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these in world units, so the cell counts are turned back into lengths, rounding
    // included.
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    // Detour calls the second grid axis y; here it runs along z.
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
    {
        note = "a tile's polygons could not be packed";
        return nullptr;
    }
    polys = pmesh->npolys;
    // Allocated by Detour and owned by the caller, until addTile takes it over or dtFree releases
    // it.
    return data;
}

// Runs before any value is used as a divisor or rounded to a cell count. A tile must be at least
// eight cells wide: 0.25 m cells need tiles of 2 m or more.
bool validSettings(const NavMeshSettings& s)
{
    const float positive[] = {s.cellSize, s.cellHeight, s.agentHeight, s.tileSize};
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    for (float v : positive)
        if (!(v > 0.0f) || !std::isfinite(v))
            return false;
    const float nonNegative[] = {s.agentRadius,   s.agentMaxClimb, s.regionMinSize,        s.regionMergeSize,
                                 s.edgeMaxLength, s.edgeMaxError,  s.detailSampleDistance, s.detailSampleMaxError};
    for (float v : nonNegative)
        if (!(v >= 0.0f) || !std::isfinite(v))
            return false;
    // Recast's detail pass needs at least a cell between height samples (0 crashes it).
    return s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f && s.maxTiles > 0 && s.tileSize / s.cellSize >= 8.0f &&
           s.detailSampleDistance >= 1.0f && s.buildThreads >= 0;
}
} // namespace

// Owns the Detour objects and keeps their types out of the class's own interface.
struct NavMesh::Impl
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    // The query goes first because it points into the mesh. Both free functions accept null, as
    // left by a failed allocation.
    ~Impl()
    {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // Snaps p to the closest polygon within a box reaching ext to each side. Returns 0 and leaves
    // out alone when nothing is in reach or the input is not finite.
    dtPolyRef nearest(glm::vec3 p, glm::vec3 ext, glm::vec3& out) const
    {
        if (!finite(p) || !finite(ext))
            return 0;
        // Detour reports success even when the box holds no polygon, so the reference is tested
        // besides the status.
        dtPolyRef ref = 0;
        float pt[3];
        if (dtStatusFailed(query->findNearestPoly(&p.x, &ext.x, &filter, &ref, pt)) || !ref)
            return 0;
        out = glm::vec3(pt[0], pt[1], pt[2]);
        return ref;
    }
};

/// What the crowd code needs from a built mesh; declared again in Navigation.cpp, so no Detour type
/// reaches a header.
struct NavMeshInternals
{
    static dtNavMesh* mesh(const NavMesh& m) { return m.m_impl->mesh; }
};
// The mesh stays owned by the NavMesh, so the pointer is good only as long as m lives.
dtNavMesh* detourMeshOf(const NavMesh& m)
{
    return NavMeshInternals::mesh(m);
}

NavMesh::NavMesh() : m_impl(std::make_unique<Impl>()) {}
// Defined here because destroying m_impl needs the complete Impl.
NavMesh::~NavMesh() = default;

// Returns null with the reason in err on failure. On success err may still carry a warning about a
// dropped tile or triangles, so callers must test the pointer and not err.
std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& err)
{
    err.clear();
    if (!validSettings(settings))
    {
        err = "navigation mesh settings out of range";
        return nullptr;
    }
    // Only whole triangles with finite corners and good indices go in; the rest is counted.
    const int nv = static_cast<int>(geometry.vertices.size());
    // Flat list of vertex indices, three a triangle, still pointing into geometry.vertices.
    std::vector<int> good;
    good.reserve(geometry.triangles.size());
    std::size_t dropped = 0;
    // Starts inside out so that the first corner sets both ends.
    glm::vec3 bmin(FLT_MAX), bmax(-FLT_MAX);
    for (std::size_t i = 0; i + 2 < geometry.triangles.size(); i += 3)
    {
        const int* t = &geometry.triangles[i];
        bool ok = true;
        // The range tests come first, so a bad index is never used to read a vertex.
        for (int k = 0; k < 3 && ok; ++k)
            ok = t[k] >= 0 && t[k] < nv && finite(geometry.vertices[static_cast<std::size_t>(t[k])]);
        if (!ok)
        {
            ++dropped;
            continue;
        }
        // Only corners of kept triangles widen the bounds; a stray vertex nobody uses can't
        // stretch the tile grid.
        for (int k = 0; k < 3; ++k)
        {
            const glm::vec3 v = geometry.vertices[static_cast<std::size_t>(t[k])];
            bmin = glm::min(bmin, v);
            bmax = glm::max(bmax, v);
            good.push_back(t[k]);
        }
    }
    // One or two indices left at the end count as one dropped triangle.
    dropped += (geometry.triangles.size() % 3) ? 1 : 0;
    const std::string droppedNote =
        dropped ? std::to_string(dropped) + " triangle(s) with bad numbers or indices left out" : std::string();
    if (good.empty())
    {
        err = "no triangles to build a navigation mesh from" + (dropped ? " (" + droppedNote + ")" : std::string());
        return nullptr;
    }

    // A copy, since the cell height may change below; the NavMesh keeps this adjusted version.
    NavMeshSettings s = settings;
    // Spans count height in 13 bits; a very tall level gets coarser cells instead of clipped tops.
    const float heightRange = bmax.y - bmin.y + 1.0f;
    // A tenth of the span range is held back as a margin. That leaves about 7372 cells, so at 0.1
    // m a cell the limit is near 737 m, and a range of 1000 m raises the cell height to about
    // 0.136 m.
    if (heightRange / s.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT) * 0.9f)
        s.cellHeight = heightRange / (static_cast<float>(RC_SPAN_MAX_HEIGHT) * 0.9f);

    TileJob job;
    // As many tiles as tileSize asks for, shrunk to split the level evenly: a last tile mostly empty
    // would cost as much to build as a full one.
    const double extentX = static_cast<double>(bmax.x) - bmin.x;
    const double extentZ = static_cast<double>(bmax.z) - bmin.z;
    // At least one tile, even for a level with no width on this axis. 100 m at a tileSize of 32
    // gives 3.125, so 4 tiles of 25 m.
    const double tilesXd = std::max(1.0, std::ceil(extentX / s.tileSize));
    const double tilesZd = std::max(1.0, std::ceil(extentZ / s.tileSize));
    // Compared as doubles before the casts to int, so a huge level is refused here instead of
    // overflowing; past this point tilesX * tilesZ fits an int.
    if (tilesXd * tilesZd > static_cast<double>(s.maxTiles))
    {
        err = "the walkable level spans " + std::to_string(static_cast<long long>(extentX)) + " x " +
              std::to_string(static_cast<long long>(extentZ)) + " m, more than " + std::to_string(s.maxTiles) +
              " tiles of " + std::to_string(static_cast<int>(s.tileSize)) + " m";
        return nullptr;
    }
    const int tilesX = static_cast<int>(tilesXd);
    const int tilesZ = static_cast<int>(tilesZd);
    job.cellsX = std::max(1, static_cast<int>(std::ceil(extentX / tilesXd / s.cellSize)));
    job.cellsZ = std::max(1, static_cast<int>(std::ceil(extentZ / tilesZd / s.cellSize)));
    // Tiles are a whole number of cells, so they may come out slightly wider than their share: 10
    // m at 0.3 m a cell takes 34 cells, or 10.2 m.
    const float tileX = static_cast<float>(job.cellsX) * s.cellSize;
    const float tileZ = static_cast<float>(job.cellsZ) * s.cellSize;

    rcConfig& cfg = job.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding leans to the careful side: height and radius go up, climb goes down. With 0.2 m
    // cells a height of 1.9 m becomes 10 cells and a climb of 0.5 m becomes 2, so 0.4 m.
    cfg.walkableHeight = std::max(1, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    // The small subtraction absorbs float error: a quotient of 3.00001 stays 3 cells instead of
    // growing to 4.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is the side of a square in cells and Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = std::max(job.cellsX, job.cellsZ);
    // The erosion radius plus three spare cells, so that the cut at the padded edge doesn't reach
    // into the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.detailSampleDist = s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    cfg.bmin[0] = bmin.x;
    // Tops are rounded up to whole cells above this. A cell below the lowest point, less a hair, keeps
    // a flat plane in, and a top a whole number of cells above the lowest point (a 0.2 m floor) from
    // rounding up a cell through float error.
    cfg.bmin[1] = bmin.y - s.cellHeight * 0.99f;
    cfg.bmin[2] = bmin.z;
    cfg.bmax[0] = bmax.x;
    cfg.bmax[1] = bmax.y + s.agentHeight; // head room above the highest floor
    cfg.bmax[2] = bmax.z;
    // Points straight at the caller's vertices, relying on glm::vec3 being three packed floats.
    // The workers read through it and are joined before this function returns.
    job.verts = reinterpret_cast<const float*>(geometry.vertices.data());
    job.vertCount = nv;

    // Tiles take the bits they need and polygons get the rest, up to 16. 12 tiles take 4 bits and
    // leave 65536 polygons each; 1024 tiles take 10 and leave 4096.
    const int tileBits = bitsFor(static_cast<unsigned int>(tilesX * tilesZ));
    const int polyBits = std::min(kTileAndPolyBits - tileBits, 16);
    job.maxPolysPerTile = 1 << polyBits;

    auto nm = std::unique_ptr<NavMesh>(new NavMesh());
    nm->m_settings = s;
    Impl& impl = *nm->m_impl;
    impl.mesh = dtAllocNavMesh();
    impl.query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    // Origin and tile size must match what buildTile works with, as Detour finds the tile for a
    // position by dividing by them.
    params.orig[0] = bmin.x;
    params.orig[1] = bmin.y;
    params.orig[2] = bmin.z;
    params.tileWidth = tileX;
    params.tileHeight = tileZ;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = job.maxPolysPerTile;
    // The query is tied to the mesh while that is still empty; it keeps a pointer, so it sees the
    // tiles added later.
    if (!impl.mesh || !impl.query || dtStatusFailed(impl.mesh->init(&params)) ||
        dtStatusFailed(impl.query->init(impl.mesh, kQueryNodes)))
    {
        err = "out of memory for the navigation mesh";
        return nullptr;
    }
    impl.filter.setIncludeFlags(kWalkFlag);
    impl.filter.setExcludeFlags(0);

    // Each triangle goes to every tile its footprint (grown by the tile border) touches.
    std::vector<std::vector<int>> tileTris(static_cast<std::size_t>(tilesX * tilesZ));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (std::size_t i = 0; i < good.size(); i += 3)
    {
        glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
        for (int k = 0; k < 3; ++k)
        {
            lo = glm::min(lo, geometry.vertices[static_cast<std::size_t>(good[i + k])]);
            hi = glm::max(hi, geometry.vertices[static_cast<std::size_t>(good[i + k])]);
        }
        // With tiles 25 m wide and a border of 1.25 m, a triangle from x 24 to 30 above bmin
        // reaches from 22.75 to 31.25 and goes to tiles 0 and 1. The clamp brings a border that
        // sticks out of the grid back to the edge tiles.
        const int x0 = std::clamp(static_cast<int>(std::floor((lo.x - border - bmin.x) / tileX)), 0, tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((hi.x + border - bmin.x) / tileX)), 0, tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((lo.z - border - bmin.z) / tileZ)), 0, tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((hi.z + border - bmin.z) / tileZ)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
            {
                // Tiles are stored row by row along x; the loops below use the same index.
                auto& list = tileTris[static_cast<std::size_t>(z * tilesX + x)];
                list.insert(list.end(), good.begin() + static_cast<std::ptrdiff_t>(i),
                            good.begin() + static_cast<std::ptrdiff_t>(i + 3));
            }
    }

    // Tiles build independently, so they share out over the cores; only adding them to the mesh is serial.
    struct TileResult
    {
        int x = 0, z = 0;
        unsigned char* data = nullptr;
        int size = 0, polys = 0;
        std::string note;
    };
    // Filled completely before any worker starts, because workers hold references into it and
    // growing would move the entries.
    std::vector<TileResult> results;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x)
            if (!tileTris[static_cast<std::size_t>(z * tilesX + x)].empty())
            {
                TileResult& r = results.emplace_back();
                r.x = x;
                r.z = z;
            }
    std::atomic<std::size_t> next{0};
    auto work = [&]
    {
        // Each worker takes the next unclaimed index, so no tile is built twice and a slow tile
        // holds up only its own thread.
        for (std::size_t i = next++; i < results.size(); i = next++)
        {
            TileResult& r = results[i];
            r.data = buildTile(job, r.x, r.z, tileTris[static_cast<std::size_t>(r.z * tilesX + r.x)], r.size, r.polys,
                               r.note);
        }
    };
    // 0 means one thread per core. The core count may be reported as 0 when unknown, hence the
    // floor of 1.
    const std::size_t wanted = s.buildThreads > 0 ? static_cast<std::size_t>(s.buildThreads)
                                                  : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>({wanted, kMaxBuildThreads, results.size()});
    std::vector<std::thread> pool;
    try
    {
        // Counts from 1 because the calling thread works too; a single tile starts no extra
        // thread.
        for (std::size_t i = 1; i < threads; ++i)
            pool.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // No more threads to be had: the ones running and this one finish the tiles.
    }
    work();
    // Nothing may read the results before this: joining is what makes the workers' writes visible
    // here.
    for (auto& t : pool)
        t.join();

    std::string tileNote;
    int totalPolys = 0;
    for (TileResult& r : results)
    {
        // Keeps the first note in tile order, so the message doesn't depend on which thread
        // finished first.
        if (!r.note.empty() && tileNote.empty())
            tileNote = r.note;
        if (!r.data)
            continue;
        // On success the mesh owns the data and frees it with the tile. On failure it is still
        // ours to free.
        if (dtStatusFailed(impl.mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr)))
        {
            dtFree(r.data);
            continue;
        }
        totalPolys += r.polys;
    }
    if (totalPolys == 0)
    {
        err = tileNote.empty() ? "nothing in the geometry is walkable" : tileNote;
        return nullptr;
    }

    // Measured on the finished tiles, so the bounds hug the walkable ground and not the input
    // geometry.
    glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
    // Read through a const pointer because Detour's non-const getTile is private.
    const dtNavMesh* cm = impl.mesh;
    for (int i = 0; i < cm->getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = cm->getTile(i);
        // Slots are allotted up front as a power of two, so some may be unused and have no header.
        if (!tile || !tile->header)
            continue;
        for (int v = 0; v < tile->header->vertCount; ++v)
        {
            const glm::vec3 p(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    nm->m_boundsMin = lo;
    nm->m_boundsMax = hi;
    // A dropped tile matters more than dropped triangles, so its note wins when there are both.
    if (!tileNote.empty())
        err = tileNote;
    else if (dropped)
        err = droppedNote;
    return nm;
}

bool NavMesh::closestPoint(glm::vec3 p, glm::vec3 halfExtents, glm::vec3& out) const
{
    return m_impl->nearest(p, halfExtents, out) != 0;
}

// Works in two steps: a search for the chain of polygons from start to end, then a taut line
// pulled through that chain to find the corners. Whenever it returns false, corners is empty.
bool NavMesh::findPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents, std::vector<glm::vec3>& corners,
                       bool* partial) const
{
    corners.clear();
    if (partial)
        *partial = false;
    glm::vec3 start, end;
    const dtPolyRef startRef = m_impl->nearest(from, halfExtents, start);
    const dtPolyRef endRef = m_impl->nearest(to, halfExtents, end);
    if (!startRef || !endRef)
        return false;
    dtPolyRef path[kMaxPathPolys];
    int npath = 0;
    const dtStatus st =
        m_impl->query->findPath(startRef, endRef, &start.x, &end.x, &m_impl->filter, path, &npath, kMaxPathPolys);
    if (dtStatusFailed(st) || npath == 0)
        return false;
    // Detour counts a path that stops short as a success, so the last polygon is compared with the
    // goal's. Running out of search nodes or of room in path shows up the same way.
    if (path[npath - 1] != endRef)
    {
        // Unreachable: end at the nearest point of the last polygon reached.
        if (partial)
            *partial = true;
        float closest[3];
        if (dtStatusFailed(m_impl->query->closestPointOnPoly(path[npath - 1], &end.x, closest, nullptr)))
            return false;
        end = glm::vec3(closest[0], closest[1], closest[2]);
    }
    float straight[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(m_impl->query->findStraightPath(&start.x, &end.x, path, npath, straight, nullptr, nullptr, &n,
                                                       kMaxCorners)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

// True when the straight way along the mesh is open. Only the start is snapped to the mesh; the
// target is used as given.
bool NavMesh::raycast(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) const
{
    glm::vec3 start;
    const dtPolyRef ref = m_impl->nearest(from, halfExtents, start);
    if (!ref || !finite(to))
        return false;
    float t = 0.0f;
    float normal[3];
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    if (dtStatusFailed(m_impl->query->raycast(ref, &start.x, &to.x, &m_impl->filter, &t, normal, visited, &nvisited,
                                              kMaxPathPolys)))
        return false;
    // Detour sets t to FLT_MAX when the ray gets to its end without meeting a wall. Otherwise t is
    // the fraction covered: 0.4 means a wall 40 % of the way along.
    return t == FLT_MAX;
}

int NavMesh::tileCount() const
{
    int n = 0;
    const dtNavMesh* cm = m_impl->mesh;
    // Goes over all slots, not just tiles: a level of 12 tiles has 16 slots, and only those with a
    // header count.
    for (int i = 0; i < cm->getMaxTiles(); ++i)
        if (const dtMeshTile* t = cm->getTile(i); t && t->header)
            ++n;
    return n;
}

int NavMesh::polygonCount() const
{
    int n = 0;
    const dtNavMesh* cm = m_impl->mesh;
    for (int i = 0; i < cm->getMaxTiles(); ++i)
        if (const dtMeshTile* t = cm->getTile(i); t && t->header)
            n += t->header->polyCount;
    return n;
}
} // namespace zorvel
