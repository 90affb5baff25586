/*
 * Places a camera behind a target from an eased heading and an eased height. The switch methods
 * and presets only store target, distances and damping rates; lateUpdate() uses them on its next
 * run, so a change of shot glides in height and angle. No easing state is kept apart from the
 * camera's own transform, which is read back each frame.
 */
#include "game/world/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

using namespace zorvel;

ZV_DEFINE_TYPE(SmoothFollow)

std::int32_t SmoothFollow::cameraSwitch = 0;

void SmoothFollow::registerType(TypeBuilder<SmoothFollow>& t)
{
    t.field("target", &SmoothFollow::target);
    t.field("distance", &SmoothFollow::distance);
    t.field("height", &SmoothFollow::height);
    t.field("heightDamping", &SmoothFollow::heightDamping);
    t.field("rotationDamping", &SmoothFollow::rotationDamping);
    t.staticField("cameraSwitch", &SmoothFollow::cameraSwitch);
    t.field("X", &SmoothFollow::X);
    t.field("Y", &SmoothFollow::Y);
    t.field("cameraSwitchView", &SmoothFollow::cameraSwitchView);
    t.field("CivilianHelper", &SmoothFollow::CivilianHelper);
    t.field("truck_camrotation", &SmoothFollow::truck_camrotation);
    t.field("playercam", &SmoothFollow::playercam);
    t.field("playercam1", &SmoothFollow::playercam1);
    t.field("playercam2", &SmoothFollow::playercam2);
    t.field("playercam3", &SmoothFollow::playercam3);
    t.field("robbercam", &SmoothFollow::robbercam);
    t.field("firecam", &SmoothFollow::firecam);

    t.operation("CameraSwitch", &SmoothFollow::CameraSwitch);
    t.operation("CameraSwitch_damp", &SmoothFollow::CameraSwitch_damp);
    t.operation("player_cams", &SmoothFollow::player_cams);
    t.operation("player_cams1", &SmoothFollow::player_cams1);
    t.operation("player_cams2", &SmoothFollow::player_cams2);
    t.operation("player_cams3", &SmoothFollow::player_cams3);
    t.operation("rober_cams", &SmoothFollow::rober_cams);
    t.operation("Truck_Cam_rotation", &SmoothFollow::Truck_Cam_rotation);
    t.operation("fire_Cam_rotation", &SmoothFollow::fire_Cam_rotation);
}

namespace
{
/// Blend between two headings in degrees the short way round the circle; t above 1 counts as 1.
float lerpAngle(float from, float to, float t)
{
    // Brings the difference into the range above -180 up to 180. From 350 to 10 it is -340, then
    // 20, so halfway gives 360, the same heading as 0, and not 180.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f)
        delta += 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

void SmoothFollow::start()
{
    cameraSwitch = 0;
}

// After every other per-frame call, so the camera sees where the target ended up this frame.
void SmoothFollow::lateUpdate()
{
    GameObject* followed = target.get();
    if (!followed)
        return;
    GameObject* cam = gameObject();
    const float dt = Time::deltaTime;

    const float wantedRotationAngle = followed->eulerAngles().y + X;
    const float wantedHeight = followed->position().y + height;
    float currentRotationAngle = cam->eulerAngles().y;
    float currentHeight = cam->position().y;

    // The rate times the frame time is the share of the gap closed: 3 at 0.02 seconds closes 6
    // percent. A very long frame lands on the wanted angle and does not overshoot.
    currentRotationAngle = lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * dt);
    currentHeight = lerpClamped(currentHeight, wantedHeight, heightDamping * dt);

    const glm::vec3 heading = quatFromEuler(glm::vec3(0.0f, currentRotationAngle, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
    // Only angle and height are eased; the horizontal distance is exact at once. With heading 0
    // and distance 10 the camera sits 10 below the target's z, and its y is replaced by the eased
    // height.
    glm::vec3 position = followed->position() - heading * distance;
    position.y = currentHeight;
    cam->setPosition(position);
    // Done after the move, since the direction to the target depends on the new position.
    cam->lookAt(followed->position());
}

// Leaves both dampings as they are, so values from an earlier CameraSwitch_damp() carry over. A
// null setcam stops the following, and the camera stays put.
void SmoothFollow::CameraSwitch(GameObject* setcam, float setdistance, float setheight)
{
    target = setcam;
    distance = setdistance;
    height = setheight;
}

void SmoothFollow::CameraSwitch_damp(GameObject* setcam, float setdistance, float setheight, float setheighdamp,
                                     float setrotationdamp)
{
    CameraSwitch(setcam, setdistance, setheight);
    heightDamping = setheighdamp;
    rotationDamping = setrotationdamp;
}

// An unassigned reference passes null on, which clears the target.
void SmoothFollow::closePreset(const Ref<GameObject>& cam)
{
    CameraSwitch_damp(cam.get(), 9.0f, 3.0f, 1.0f, 2.0f);
}

void SmoothFollow::widePreset(const Ref<GameObject>& cam)
{
    // At 0.02 seconds a frame, a rate of 0.5 closes 1 percent of the turn, against 4 percent for
    // the close preset's 2.
    CameraSwitch_damp(cam.get(), 10.0f, 3.0f, 0.5f, 0.5f);
}

void SmoothFollow::player_cams()
{
    closePreset(playercam);
}

void SmoothFollow::player_cams1()
{
    closePreset(playercam1);
}

void SmoothFollow::player_cams2()
{
    closePreset(playercam2);
}

void SmoothFollow::player_cams3()
{
    closePreset(playercam3);
}

void SmoothFollow::rober_cams()
{
    closePreset(robbercam);
}

void SmoothFollow::Truck_Cam_rotation()
{
    widePreset(truck_camrotation);
}

void SmoothFollow::fire_Cam_rotation()
{
    widePreset(firecam);
}
