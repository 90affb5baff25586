/*
 * Turns two input angles into the camera's rotation, then stands the camera at an eased offset
 * from the player, nearer when level geometry is in between. awake sets the starting values and
 * targets. The Set and Reset methods only store targets, and lateUpdate does all the moving. For
 * the position it hands the wished-for point to clearDistance, which casts rays and lets inTheWay
 * judge each hit. The distance it settles on stays in castDistance for the next frame to ease
 * from.
 */
#include "game/combat/ThirdPersonOrbitCam.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/combat/BasicBehaviour.h"

using namespace zorvel;

ZV_DEFINE_TYPE(ThirdPersonOrbitCam)

void ThirdPersonOrbitCam::registerType(TypeBuilder<ThirdPersonOrbitCam>& t)
{
    t.field("player", &ThirdPersonOrbitCam::player);
    t.field("pivotOffset", &ThirdPersonOrbitCam::pivotOffset);
    t.field("camOffset", &ThirdPersonOrbitCam::camOffset);
    t.field("smooth", &ThirdPersonOrbitCam::smooth);
    t.field("horizontalAimingSpeed", &ThirdPersonOrbitCam::horizontalAimingSpeed);
    t.field("verticalAimingSpeed", &ThirdPersonOrbitCam::verticalAimingSpeed);
    t.field("maxVerticalAngle", &ThirdPersonOrbitCam::maxVerticalAngle);
    t.field("minVerticalAngle", &ThirdPersonOrbitCam::minVerticalAngle);
    t.field("Axis_X", &ThirdPersonOrbitCam::Axis_X);
    t.field("Axis_Y", &ThirdPersonOrbitCam::Axis_Y);
    t.field("wallMargin", &ThirdPersonOrbitCam::wallMargin);
    t.field("angleH", &ThirdPersonOrbitCam::angleH, Field::Private);
    t.field("angleV", &ThirdPersonOrbitCam::angleV, Field::Private);
    t.field("smoothPivotOffset", &ThirdPersonOrbitCam::smoothPivotOffset, Field::Private);
    t.field("smoothCamOffset", &ThirdPersonOrbitCam::smoothCamOffset, Field::Private);
    t.field("targetPivotOffset", &ThirdPersonOrbitCam::targetPivotOffset, Field::Private);
    t.field("targetCamOffset", &ThirdPersonOrbitCam::targetCamOffset, Field::Private);
    t.field("defaultFOV", &ThirdPersonOrbitCam::defaultFOV, Field::Private);
    t.field("targetFOV", &ThirdPersonOrbitCam::targetFOV, Field::Private);
    t.field("targetMaxVerticalAngle", &ThirdPersonOrbitCam::targetMaxVerticalAngle, Field::Private);
    t.field("castDistance", &ThirdPersonOrbitCam::castDistance, Field::Private);
    t.field("insideWall", &ThirdPersonOrbitCam::insideWall, Field::Private);

    t.operation("SetTargetOffsets", &ThirdPersonOrbitCam::SetTargetOffsets);
    t.operation("ResetTargetOffsets", &ThirdPersonOrbitCam::ResetTargetOffsets);
    t.operation("SetFOV", &ThirdPersonOrbitCam::SetFOV);
    t.operation("ResetFOV", &ThirdPersonOrbitCam::ResetFOV);
    t.operation("SetMaxVerticalAngle", &ThirdPersonOrbitCam::SetMaxVerticalAngle);
    t.operation("ResetMaxVerticalAngle", &ThirdPersonOrbitCam::ResetMaxVerticalAngle);
}

void ThirdPersonOrbitCam::awake()
{
    // The eased offsets start at their goals, so the first frames don't glide out from the
    // player's origin.
    smoothPivotOffset = pivotOffset;
    smoothCamOffset = camOffset;
    // Has to be read before ResetFOV below, which copies it into the target; with no Camera the 60
    // degrees of the field's initial value stay.
    if (Camera* cam = getComponent<Camera>())
        defaultFOV = cam->fieldOfView;
    // The rig starts behind the player, looking where the player looks.
    if (GameObject* p = player.get())
        angleH = p->eulerAngles().y;
    ResetTargetOffsets();
    ResetFOV();
    ResetMaxVerticalAngle();
}

void ThirdPersonOrbitCam::lateUpdate()
{
    float inputX = 0.0f;
    float inputY = 0.0f;
    // A drag on the free part of the screen turns the camera in either play.
    if (BasicBehaviour::Touch_controlls)
    {
        inputX = touchAxis(Axis_X);
        inputY = touchAxis(Axis_Y);
    }
    else
    {
        inputX = Input::getAxis("Mouse X") + TouchPad::axis(Axis_X);
        inputY = Input::getAxis("Mouse Y") + TouchPad::axis(Axis_Y);
    }
    // Input is capped at 1 either way, so a fast mouse turns no quicker than a full stick: at 400
    // degrees/s and a 0.02 s frame, 8 degrees at most.
    angleH += std::clamp(inputX, -1.0f, 1.0f) * horizontalAimingSpeed * Time::deltaTime;
    angleV += std::clamp(inputY, -1.0f, 1.0f) * verticalAimingSpeed * Time::deltaTime;
    // The upper limit follows the mode (flight looks further up), the lower one is fixed.
    angleV = std::clamp(angleV, minVerticalAngle, std::max(minVerticalAngle, targetMaxVerticalAngle));

    // The pivot turns with the yaw alone, so looking up or down doesn't swing it around the
    // player; the camera offset takes both angles. Pitch is negated because angleV counts up as
    // positive.
    const glm::quat camYRotation = quatFromEuler({0.0f, angleH, 0.0f});
    const glm::quat aimRotation = quatFromEuler({-angleV, angleH, 0.0f});
    transform()->setRotation(aimRotation);

    // The field of view has its own rate of 1/s, apart from smooth: a 0.02 s frame closes 2% of
    // the gap.
    if (Camera* cam = getComponent<Camera>())
        cam->fieldOfView = glm::mix(cam->fieldOfView, targetFOV, std::clamp(Time::deltaTime, 0.0f, 1.0f));

    // With smooth at 10, a 0.02 s frame closes a fifth of the gap; the clamp stops frames longer
    // than 0.1 s from overshooting the target.
    const float ease = std::clamp(smooth * Time::deltaTime, 0.0f, 1.0f);
    smoothPivotOffset = glm::mix(smoothPivotOffset, targetPivotOffset, ease);
    smoothCamOffset = glm::mix(smoothCamOffset, targetCamOffset, ease);

    GameObject* p = player.get();
    // Without a player the rotation and field of view have still been updated; only the position
    // stays as it was.
    if (!p)
        return;
    const glm::vec3 pivot = p->position() + camYRotation * smoothPivotOffset;
    const glm::vec3 toCamera = aimRotation * smoothCamOffset;
    const float wanted = glm::length(toCamera);
    // A near-zero offset has no direction to cast along, and both clearDistance and the division
    // by wanted below would divide by about zero.
    if (wanted <= 1e-4f)
    {
        transform()->setPosition(pivot);
        return;
    }
    // In front of whatever stands between the player and the camera at once, back out gently once
    // it is gone, so the view never passes through a wall nor jumps back.
    const float clear = clearDistance(pivot, pivot + toCamera);
    // A castDistance of 0 means no earlier placing, so the camera starts at the full distance.
    // Later, from 1 m toward 3 m with ease 0.2, the mix gives 1.4 m; if clear is 1.2 m, the camera
    // stops at 1.2 m.
    castDistance = std::min(clear, castDistance <= 0.0f ? wanted : glm::mix(castDistance, wanted, ease));
    const glm::vec3 at = pivot + toCamera * (castDistance / wanted);
    transform()->setPosition(at);
    insideWall = false;
    // Only records the outcome in insideWall; the camera is not moved again in this frame.
    for (Collider* c : Physics::overlapSphere(at, 0.05f, Physics::allLayers(), false))
        insideWall = insideWall || inTheWay(c->gameObject(), c);
}

bool ThirdPersonOrbitCam::inTheWay(GameObject* met, const Collider* c) const
{
    // People (opponents, the rescued, the crowd) walk in and out of the view: pulling the camera in
    // front of one would push it into the hero's back and hide the fight.
    const bool person = met && (met->getComponent<Animator>() || met->getComponent<NavMeshAgent>());
    // The root is compared, so colliders on the player's child objects are passed over too,
    // provided player refers to the root object itself.
    return met && !person && met->root() != player.get() && !met->compareTag("Hit") && !(c && c->attachedRigidbody());
}

// Casts three parallel rays and keeps the shortest blocked distance in clear, which also shortens
// the search of the rays that follow. The two points must differ, which the caller has checked, or
// dir would come from a division by zero.
float ThirdPersonOrbitCam::clearDistance(glm::vec3 pivot, glm::vec3 wanted) const
{
    const glm::vec3 along = wanted - pivot;
    const float length = glm::length(along);
    const glm::vec3 dir = along / length;
    glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
    // Looking straight up or down makes the cross product vanish, and normalizing it would give no
    // usable direction, so the world X axis stands in.
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
    float clear = length;
    // The middle of the view and its two sides, so the edges of the near plane stay out of walls too.
    for (const float offset : {0.0f, -0.25f, 0.25f})
    {
        glm::vec3 from = pivot + side * offset;
        float travelled = 0.0f;
        // Each ray may pass three ignored hits and still test a fourth; if that one is ignored as
        // well, the ray ends and leaves clear unchanged.
        for (int tries = 0; tries < 4 && travelled < clear; ++tries)
        {
            RaycastHit hit;
            if (!Physics::raycast(from, dir, clear - travelled, hit, Physics::defaultRaycastLayers(), false))
                break;
            if (inTheWay(hit.gameObject(), hit.collider))
            {
                // hit.distance counts from the restarted ray, so the stretch already passed is
                // added: an ignored hit at 1 m restarts at 1.05 m, and a wall 0.95 m further on
                // gives 2 m.
                clear = std::min(clear, travelled + hit.distance);
                break;
            }
            // Past what does not count, and on.
            travelled += hit.distance + 0.05f;
            // Starts 0.05 m beyond the ignored surface, so the next cast doesn't begin on it.
            from = pivot + side * offset + dir * travelled;
        }
    }
    // The margin comes off only when something was met: a wall at 2 m gives 1.7 m, a free view the
    // full length. A wall at 0.4 m would leave 0.1 m, so the 0.2 m floor applies.
    return std::max(0.2f, clear - (clear < length ? wallMargin : 0.0f));
}

void ThirdPersonOrbitCam::SetTargetOffsets(glm::vec3 newPivotOffset, glm::vec3 newCamOffset)
{
    targetPivotOffset = newPivotOffset;
    targetCamOffset = newCamOffset;
}

void ThirdPersonOrbitCam::ResetTargetOffsets()
{
    targetPivotOffset = pivotOffset;
    targetCamOffset = camOffset;
}

void ThirdPersonOrbitCam::SetFOV(float customFOV)
{
    targetFOV = customFOV;
}

void ThirdPersonOrbitCam::ResetFOV()
{
    targetFOV = defaultFOV;
}

void ThirdPersonOrbitCam::SetMaxVerticalAngle(float angle)
{
    // Unlike the other targets this limit isn't eased: lowering it from 60 to 30 brings an angle
    // of 45 down to 30 in the next lateUpdate.
    targetMaxVerticalAngle = angle;
}

void ThirdPersonOrbitCam::ResetMaxVerticalAngle()
{
    targetMaxVerticalAngle = maxVerticalAngle;
}
