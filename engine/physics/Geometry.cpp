/*
 * Does the collider math for world boxes, ray entries and ball overlaps, with no state of its own.
 * scaleShape comes first: it applies the object's scale and replaces bad lengths, and the other
 * shape functions take its ScaledShape as given. rayShape and sphereOverlapsShape pick the test by
 * kind, and rayCapsule reuses raySphere for its round ends. Ray directions must have unit length,
 * because the sphere and capsule equations leave out the squared length of dir.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Value.h"
#include "engine/physics/Mesh.h"

namespace zorvel
{
bool Bounds::contains(glm::vec3 p) const
{
    // A point exactly on a face counts as inside.
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& o) const
{
    // The boxes meet when, on all three axes, their centers are no further apart than the two half
    // sizes together; touching counts.
    const glm::vec3 d = glm::abs(o.center - center);
    const glm::vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

bool isFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isFinite(glm::quat q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

namespace
{
std::string vecText(glm::vec3 v)
{
    return Value(v).toString();
}

/// A length from scene data times a scale factor; bad values become the minimum size.
float safeLength(float data, float scale, bool& bad)
{
    const float v = data * std::fabs(scale);
    // The comparisons are negated so that NaN, which fails every comparison, lands here too. A
    // length of 2 at scale -3 passes as 6, while 2 at scale 0 becomes kMinShapeSize. A tiny but
    // positive result is kept as it is.
    if (!(data > 0.0f) || !(v > 0.0f) || !std::isfinite(v))
    {
        bad = true;
        return kMinShapeSize;
    }
    return v;
}

glm::mat3 absMat(glm::quat rotation)
{
    // Multiplying half extents by the absolute rotation matrix gives the half size of the tightest
    // world box. A cube of half size 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 on
    // x and y.
    glm::mat3 m = glm::mat3_cast(rotation);
    for (int c = 0; c < 3; ++c)
        m[c] = glm::abs(m[c]);
    return m;
}

glm::vec3 axisVector(int axis)
{
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}
} // namespace

ScaledShape scaleShape(const ShapeDesc& desc, glm::vec3 lossyScale, std::string& problem)
{
    problem.clear();
    ScaledShape s;
    s.kind = desc.kind;
    glm::vec3 scale = glm::abs(lossyScale);
    if (!isFinite(scale))
    {
        problem = "its object's scale " + vecText(lossyScale) + " is not finite; using 1";
        scale = glm::vec3(1.0f);
    }
    bool bad = false;
    switch (desc.kind)
    {
    case ShapeKind::None:
        break;
    case ShapeKind::Box:
        for (int i = 0; i < 3; ++i)
            s.halfExtents[i] = safeLength(desc.size[i], scale[i], bad) * 0.5f;
        // An earlier message about the scale is kept, since the bad size may follow from it.
        if (bad && problem.empty())
            problem = "size " + vecText(desc.size) + " at scale " + vecText(lossyScale) +
                      " has a side that is not positive; using " + formatFloat(kMinShapeSize) + " m for it";
        break;
    case ShapeKind::Sphere:
        // A sphere cannot be stretched, so radius 0.5 at scale (1, 2, 3) becomes 1.5.
        s.radius = safeLength(desc.radius, std::max({scale.x, scale.y, scale.z}), bad);
        if (bad && problem.empty())
            problem = "radius " + formatFloat(desc.radius) + " at scale " + vecText(lossyScale) +
                      " is not positive; using " + formatFloat(kMinShapeSize) + " m";
        break;
    case ShapeKind::Capsule:
    {
        s.axis = desc.direction;
        if (s.axis < 0 || s.axis > 2)
        {
            problem = "direction " + std::to_string(desc.direction) + " is not 0, 1 or 2 (x, y, z); using 1";
            s.axis = 1;
        }
        // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0.
        const float cross = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
        bool badRadius = false;
        bool badHeight = false;
        s.radius = safeLength(desc.radius, cross, badRadius);
        const float height = safeLength(desc.height, scale[s.axis], badHeight);
        // The height includes both caps, so height 2 and radius 0.5 leave a half segment of 0.5.
        // Height 0.8 with that radius would give -0.1, which is clamped to 0 and makes the capsule
        // a sphere.
        s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
        if ((badRadius || badHeight) && problem.empty())
            problem = "radius " + formatFloat(desc.radius) + " and height " + formatFloat(desc.height) + " at scale " +
                      vecText(lossyScale) + " must be positive; using " + formatFloat(kMinShapeSize) +
                      " m for a bad one";
        break;
    }
    case ShapeKind::Mesh:
        s.mesh = desc.mesh;
        if (!desc.mesh)
        {
            s.kind = ShapeKind::None;
            problem = "it has no mesh";
            break;
        }
        // The sign is put back after the length check, so a mirrored object keeps a mirrored mesh:
        // -2 stays -2.
        for (int i = 0; i < 3; ++i)
            s.meshScale[i] = safeLength(1.0f, scale[i], bad) * (lossyScale[i] < 0.0f ? -1.0f : 1.0f);
        if (bad && problem.empty())
            problem = "its object's scale " + vecText(lossyScale) + " flattens it; using " +
                      formatFloat(kMinShapeSize) + " for a zero axis";
        break;
    }
    return s;
}

void capsuleSegment(const ScaledShape& s, glm::vec3 position, glm::quat rotation, glm::vec3& a, glm::vec3& b)
{
    const glm::vec3 half = rotation * (axisVector(s.axis) * s.halfSegment);
    a = position - half;
    b = position + half;
}

Bounds shapeBounds(const ScaledShape& s, glm::vec3 position, glm::quat rotation)
{
    Bounds out;
    out.center = position;
    switch (s.kind)
    {
    case ShapeKind::None:
        break;
    case ShapeKind::Box:
        out.extents = absMat(rotation) * s.halfExtents;
        break;
    case ShapeKind::Sphere:
        out.extents = glm::vec3(s.radius);
        break;
    case ShapeKind::Capsule:
        // The rotated half segment gives the reach of the core line, and the radius adds the same
        // amount on each axis. Lying along x with half segment 0.5 and radius 0.5, the extents are
        // (1, 0.5, 0.5).
        out.extents = glm::abs(rotation * (axisVector(s.axis) * s.halfSegment)) + glm::vec3(s.radius);
        break;
    case ShapeKind::Mesh:
    {
        // With a negative scale lo can end up above hi, so the size below takes an absolute value.
        // Bounds -1 to 3 at scale -2 give 2 and -6, hence center -2 and half size 4.
        const glm::vec3 lo = s.mesh->boundsMin * s.meshScale;
        const glm::vec3 hi = s.mesh->boundsMax * s.meshScale;
        const glm::vec3 localCenter = (lo + hi) * 0.5f;
        out.center = position + rotation * localCenter;
        out.extents = absMat(rotation) * (glm::abs(hi - lo) * 0.5f);
        break;
    }
    }
    return out;
}

glm::vec3 closestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Both ends coincide for a capsule without a core segment; returning here avoids a division by
    // zero.
    if (len2 <= 0.0f)
        return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

bool raySphere(glm::vec3 origin, glm::vec3 dir, float maxDistance, glm::vec3 center, float radius, RayEntry& out)
{
    const glm::vec3 oc = origin - center;
    // The hit solves t*t + 2*b*t + c = 0, where c is negative inside the sphere. From 5 m away,
    // aimed at the center of a sphere of radius 1, c is 24, b is -5 and disc is 1, so t is 4.
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0f)
        return false; // starts inside
    const float b = glm::dot(oc, dir);
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    const float t = -b - std::sqrt(disc);
    // A negative t puts the entry behind the origin. A ray starting on the surface and heading
    // inwards hits at 0.
    if (t < 0.0f || t > maxDistance)
        return false;
    out.distance = t;
    out.normal = glm::normalize(origin + dir * t - center);
    return true;
}

bool rayBox(glm::vec3 origin, glm::vec3 dir, float maxDistance, glm::vec3 position, glm::quat rotation,
            glm::vec3 halfExtents, RayEntry& out)
{
    // In the box's own frame its faces line up with the axes. A rotation keeps lengths, so
    // distances found there hold in the world as well.
    const glm::quat inv = glm::inverse(rotation);
    const glm::vec3 o = inv * (origin - position);
    const glm::vec3 d = inv * dir;
    if (std::fabs(o.x) < halfExtents.x && std::fabs(o.y) < halfExtents.y && std::fabs(o.z) < halfExtents.z)
        return false; // starts inside
    // The ray is in the box while it is between all three pairs of faces, so it enters at the
    // latest t0 and leaves at the earliest t1. From (-5, 0.5, 0) along x with half extents 1, y
    // and z set no limit, and x gives 4 and 6: a hit at 4.
    float tEnter = -1e30f;
    float tExit = 1e30f;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(d[i]) < 1e-12f)
        {
            if (o[i] < -halfExtents[i] || o[i] > halfExtents[i])
                return false; // parallel to this slab and outside it
            continue;
        }
        float t0 = (-halfExtents[i] - o[i]) / d[i];
        float t1 = (halfExtents[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > tEnter)
        {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
    }
    // The axis stays -1 when the direction is practically zero. An entry later than the exit means
    // the ray passes the box by.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance)
        return false;
    glm::vec3 n(0.0f);
    // The face that is entered looks back against the ray on that axis.
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    out.distance = tEnter;
    out.normal = rotation * n;
    return true;
}

bool rayCapsule(glm::vec3 origin, glm::vec3 dir, float maxDistance, glm::vec3 a, glm::vec3 b, float radius,
                RayEntry& out)
{
    const glm::vec3 nearest = closestOnSegment(origin, a, b);
    if (glm::dot(origin - nearest, origin - nearest) < radius * radius)
        return false; // starts inside
    bool hit = false;
    RayEntry best;
    best.distance = maxDistance;
    const glm::vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    // Without a usable core segment the capsule is a sphere, and the cap tests below cover it.
    if (baba > 1e-12f)
    {
        // The side: points at distance radius from the infinite line, kept where they project inside ab.
        const glm::vec3 oa = origin - a;
        const float bard = glm::dot(ba, dir);
        const float baoa = glm::dot(ba, oa);
        const float rdoa = glm::dot(dir, oa);
        const float oaoa = glm::dot(oa, oa);
        // These are the terms of qa*t*t + 2*qb*t + qc = 0, scaled by baba to avoid normalizing the
        // axis. qa nears zero when the ray runs along the axis; it can then meet just the caps.
        const float qa = baba - bard * bard;
        const float qb = baba * rdoa - baoa * bard;
        const float qc = baba * oaoa - baoa * baoa - radius * radius * baba;
        const float h = qb * qb - qa * qc;
        if (qa > 1e-12f && h >= 0.0f)
        {
            const float t = (-qb - std::sqrt(h)) / qa;
            // y is the hit's place along the axis, 0 at a and baba at b. For a = (0,0,0), b =
            // (0,2,0), radius 1 and a ray from (-3,1,0) along x, t is (12 - 4) / 4 = 2 and y is 2,
            // within 0 to 4.
            const float y = baoa + t * bard;
            if (t >= 0.0f && t <= best.distance && y >= 0.0f && y <= baba)
            {
                const glm::vec3 p = origin + dir * t;
                best.distance = t;
                best.normal = glm::normalize(p - closestOnSegment(p, a, b));
                hit = true;
            }
        }
    }
    // Full spheres will do: their inner halves lie within the capsule, so a ray from outside
    // crosses the outer surface first. best.distance limits the search to hits no further than the
    // one already found.
    for (glm::vec3 cap : {a, b})
    {
        RayEntry e;
        if (raySphere(origin, dir, best.distance, cap, radius, e) && (!hit || e.distance < best.distance))
        {
            best = e;
            hit = true;
        }
    }
    // On a miss the caller's entry is left untouched.
    if (hit)
        out = best;
    return hit;
}

bool rayShape(glm::vec3 origin, glm::vec3 dir, float maxDistance, const ScaledShape& s, glm::vec3 position,
              glm::quat rotation, RayEntry& out)
{
    switch (s.kind)
    {
    case ShapeKind::Box:
        return rayBox(origin, dir, maxDistance, position, rotation, s.halfExtents, out);
    case ShapeKind::Sphere:
        return raySphere(origin, dir, maxDistance, position, s.radius, out);
    case ShapeKind::Capsule:
    {
        glm::vec3 a, b;
        capsuleSegment(s, position, rotation, a, b);
        return rayCapsule(origin, dir, maxDistance, a, b, s.radius, out);
    }
    case ShapeKind::None:
    case ShapeKind::Mesh:
        break;
    }
    return false;
}

bool sphereOverlapsShape(glm::vec3 center, float radius, const ScaledShape& s, glm::vec3 position, glm::quat rotation)
{
    switch (s.kind)
    {
    case ShapeKind::Box:
    {
        const glm::vec3 q = glm::inverse(rotation) * (center - position);
        // Clamping gives the point of the box nearest to the ball's center. A center inside the
        // box is its own nearest point, so the distance is 0 and they overlap.
        const glm::vec3 closest = glm::clamp(q, -s.halfExtents, s.halfExtents);
        const glm::vec3 d = q - closest;
        return glm::dot(d, d) <= radius * radius;
    }
    case ShapeKind::Sphere:
    {
        const glm::vec3 d = center - position;
        const float r = radius + s.radius;
        return glm::dot(d, d) <= r * r;
    }
    case ShapeKind::Capsule:
    {
        glm::vec3 a, b;
        capsuleSegment(s, position, rotation, a, b);
        // Measured from the core segment, the capsule acts like a ball around the nearest point,
        // and the two radii simply add up.
        const glm::vec3 d = center - closestOnSegment(center, a, b);
        const float r = radius + s.radius;
        return glm::dot(d, d) <= r * r;
    }
    case ShapeKind::None:
    case ShapeKind::Mesh:
        break;
    }
    return false;
}
} // namespace zorvel
