#include "game/combat/ThirdPersonOrbitCam.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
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
    t.field("angleH", &ThirdPersonOrbitCam::angleH, Field::Private);
    t.field("angleV", &ThirdPersonOrbitCam::angleV, Field::Private);
    t.field("smoothPivotOffset", &ThirdPersonOrbitCam::smoothPivotOffset, Field::Private);
    t.field("smoothCamOffset", &ThirdPersonOrbitCam::smoothCamOffset, Field::Private);
    t.field("targetPivotOffset", &ThirdPersonOrbitCam::targetPivotOffset, Field::Private);
    t.field("targetCamOffset", &ThirdPersonOrbitCam::targetCamOffset, Field::Private);
    t.field("defaultFOV", &ThirdPersonOrbitCam::defaultFOV, Field::Private);
    t.field("targetFOV", &ThirdPersonOrbitCam::targetFOV, Field::Private);
    t.field("targetMaxVerticalAngle", &ThirdPersonOrbitCam::targetMaxVerticalAngle, Field::Private);

    t.operation("SetTargetOffsets", &ThirdPersonOrbitCam::SetTargetOffsets);
    t.operation("ResetTargetOffsets", &ThirdPersonOrbitCam::ResetTargetOffsets);
    t.operation("SetFOV", &ThirdPersonOrbitCam::SetFOV);
    t.operation("ResetFOV", &ThirdPersonOrbitCam::ResetFOV);
    t.operation("SetMaxVerticalAngle", &ThirdPersonOrbitCam::SetMaxVerticalAngle);
    t.operation("ResetMaxVerticalAngle", &ThirdPersonOrbitCam::ResetMaxVerticalAngle);
}

void ThirdPersonOrbitCam::awake()
{
    smoothPivotOffset = pivotOffset;
    smoothCamOffset = camOffset;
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
    if (BasicBehaviour::Touch_controlls)
    {
        inputX = Joystick::axis(Axis_X);
        inputY = Joystick::axis(Axis_Y);
    }
    else
    {
        inputX = Input::getAxis("Mouse X");
        inputY = Input::getAxis("Mouse Y");
    }
    angleH += std::clamp(inputX, -1.0f, 1.0f) * horizontalAimingSpeed * Time::deltaTime;
    angleV += std::clamp(inputY, -1.0f, 1.0f) * verticalAimingSpeed * Time::deltaTime;
    // The upper limit follows the mode (flight looks further up), the lower one is fixed.
    angleV = std::clamp(angleV, minVerticalAngle, std::max(minVerticalAngle, targetMaxVerticalAngle));

    const glm::quat camYRotation = quatFromEuler({0.0f, angleH, 0.0f});
    const glm::quat aimRotation = quatFromEuler({-angleV, angleH, 0.0f});
    transform()->setRotation(aimRotation);

    if (Camera* cam = getComponent<Camera>())
        cam->fieldOfView = glm::mix(cam->fieldOfView, targetFOV, std::clamp(Time::deltaTime, 0.0f, 1.0f));

    const float ease = std::clamp(smooth * Time::deltaTime, 0.0f, 1.0f);
    smoothPivotOffset = glm::mix(smoothPivotOffset, targetPivotOffset, ease);
    smoothCamOffset = glm::mix(smoothCamOffset, targetCamOffset, ease);

    if (GameObject* p = player.get())
        transform()->setPosition(p->position() + camYRotation * smoothPivotOffset + aimRotation * smoothCamOffset);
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
    targetMaxVerticalAngle = angle;
}

void ThirdPersonOrbitCam::ResetMaxVerticalAngle()
{
    targetMaxVerticalAngle = maxVerticalAngle;
}
