/*
 * Converts between Euler angles, directions and quaternions, and steps values toward a target.
 * Angles are degrees at the interface and radians inside. Both Euler conversions rest on the same
 * y * x * z product, so changing that order in one means deriving the matrix reads in the other
 * again.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace zorvel
{
glm::quat quatFromEuler(glm::vec3 d)
{
    const glm::vec3 r = glm::radians(d);
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

static float wrap360(float deg)
{
    float w = std::fmod(deg, 360.0f);
    if (w < 0)
        w += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; snapping keeps the result below 360,
    // so -0.0001 gives 0.
    if (w >= 359.9995f)
        w = 0.0f;
    return w;
}

glm::vec3 eulerFromQuat(glm::quat q)
{
    // R = Ry * Rx * Rz; read the angles back off the matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is set to 0 and yaw
    // takes it all: (90, 30, 10) reads back as (90, 20, 0).
    if (std::abs(sx) < 0.9999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

glm::quat lookRotation(glm::vec3 dir, glm::vec3 up)
{
    const float len = glm::length(dir);
    // Written as a negation so that a NaN length also ends in the identity.
    if (!(len > 1e-6f) || !std::isfinite(len))
        return glm::quat(1, 0, 0, 0);
    dir /= len;
    glm::vec3 u = up;
    // An up parallel to dir would make the cross product zero; looking straight up falls back to
    // +z.
    if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f)
        u = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(u, dir));
    const glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = realUp;
    m[2] = dir;
    return glm::normalize(glm::quat_cast(m));
}

float moveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta)
{
    const glm::vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f)
        return target;
    return current + d / len * maxDelta;
}

float lerpClamped(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float angleBetween(glm::vec3 a, glm::vec3 b)
{
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f)
        return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

float signedAngle(glm::vec3 a, glm::vec3 b, glm::vec3 axis)
{
    const float angle = angleBetween(a, b);
    const float s = glm::dot(axis, glm::cross(a, b));
    return s < 0 ? -angle : angle;
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees)
{
    const float d = glm::dot(from, to);
    // q and -q are the same rotation, so abs measures the shorter way round.
    const float angle = glm::degrees(2.0f * std::acos(std::min(std::abs(d), 1.0f)));
    if (angle <= maxDegrees || angle < 1e-4f)
        return to;
    return glm::slerp(from, to, maxDegrees / angle);
}
} // namespace zorvel
