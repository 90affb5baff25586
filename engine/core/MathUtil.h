#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zorvel
{
// Axes: +x right, +y up, +z forward. Euler angles are degrees applied z, then x, then y
// (roll, pitch, yaw), the usual order for characters and cameras.
glm::quat quatFromEuler(glm::vec3 degrees);
/// Degrees in [0, 360) per axis.
glm::vec3 eulerFromQuat(glm::quat q);
/// Rotation whose forward (+z) looks along dir with up as close to `up` as possible.
glm::quat lookRotation(glm::vec3 dir, glm::vec3 up = glm::vec3(0, 1, 0));
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
float lerpClamped(float a, float b, float t);
/// Signed angle in degrees from a to b around axis.
float signedAngle(glm::vec3 a, glm::vec3 b, glm::vec3 axis);
float angleBetween(glm::vec3 a, glm::vec3 b);
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);
} // namespace zorvel
