#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

/// The camera rig that circles the player: two angles from the stick or the mouse, eased offsets
/// from the player, and a field of view that eases toward what the current movement mode asks for.
class ThirdPersonOrbitCam : public zorvel::Component
{
    ZV_COMPONENT(ThirdPersonOrbitCam)
public:
    /// The object the rig circles.
    zorvel::Ref<zorvel::GameObject> player;
    /// m, the point the rig turns about, in the player's yaw frame.
    glm::vec3 pivotOffset{0.0f, 1.0f, 0.0f};
    /// m, where the camera sits from the pivot, in the rig's own frame.
    glm::vec3 camOffset{0.0f, 0.7f, -3.0f};
    /// 1/s, how fast the offsets ease toward their targets.
    float smooth = 10.0f;
    /// degrees/s at full stick.
    float horizontalAimingSpeed = 400.0f;
    float verticalAimingSpeed = 400.0f;
    /// degrees, pitch limits (up is positive).
    float maxVerticalAngle = 30.0f;
    float minVerticalAngle = -60.0f;
    /// Joystick axes the rig reads in touch play (the touch pad on the free screen gives them too).
    std::string Axis_X = "Mouse X";
    std::string Axis_Y = "Mouse Y";
    /// m kept between the camera and a wall it is pulled in front of, so the near plane stays clear.
    float wallMargin = 0.3f;

private:
    float angleH = 0.0f;
    float angleV = 0.0f;
    glm::vec3 smoothPivotOffset{0.0f};
    glm::vec3 smoothCamOffset{0.0f};
    glm::vec3 targetPivotOffset{0.0f};
    glm::vec3 targetCamOffset{0.0f};
    float defaultFOV = 60.0f;
    float targetFOV = 60.0f;
    float targetMaxVerticalAngle = 30.0f;
    /// m from the pivot the camera stands at after the wall cast (eases back out, never in).
    float castDistance = 0.0f;
    /// The camera's place, checked after it was set: inside level geometry (it should never be).
    bool insideWall = false;

public:
    void awake() override;
    void lateUpdate() override;

    void SetTargetOffsets(glm::vec3 newPivotOffset, glm::vec3 newCamOffset);
    void ResetTargetOffsets();
    void SetFOV(float customFOV);
    void ResetFOV();
    void SetMaxVerticalAngle(float angle);
    void ResetMaxVerticalAngle();

    float GetH() const { return angleH; }

private:
    /// How far from the pivot the camera may stand toward `wanted` before level geometry is in the
    /// way: the player, people, trigger and hit volumes and moving bodies do not count.
    float clearDistance(glm::vec3 pivot, glm::vec3 wanted) const;
    /// Whether level geometry (not the player, people, volumes or moving bodies) counts for the camera.
    bool inTheWay(zorvel::GameObject* met, const zorvel::Collider* c) const;
};
