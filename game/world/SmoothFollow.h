#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The cut-scene camera: after all other per-frame work it eases behind and above its target,
/// turning with the target's heading, and looks at it. Without a target it stays where it is.
class SmoothFollow : public zorvel::Component
{
    ZV_COMPONENT(SmoothFollow)
public:
    /// The object followed.
    zorvel::Ref<zorvel::GameObject> target;
    /// m, horizontal distance behind the target.
    float distance = 10.0f;
    /// m, height above the target.
    float height = 5.0f;
    /// 1/s, rate of the height approach.
    float heightDamping = 2.0f;
    /// 1/s, rate of the turn toward the target's heading.
    float rotationDamping = 3.0f;
    /// Set to 0 on the first frame; nothing reads it.
    static std::int32_t cameraSwitch;
    /// degrees added to the target's heading.
    float X = 0.0f;
    float Y = 0.0f;
    std::vector<zorvel::Ref<zorvel::GameObject>> cameraSwitchView;
    zorvel::Ref<zorvel::GameObject> CivilianHelper;
    /// Targets of the preset operations.
    zorvel::Ref<zorvel::GameObject> truck_camrotation;
    zorvel::Ref<zorvel::GameObject> playercam;
    zorvel::Ref<zorvel::GameObject> playercam1;
    zorvel::Ref<zorvel::GameObject> playercam2;
    zorvel::Ref<zorvel::GameObject> playercam3;
    zorvel::Ref<zorvel::GameObject> robbercam;
    zorvel::Ref<zorvel::GameObject> firecam;

    void start() override;
    void lateUpdate() override;

    void CameraSwitch(zorvel::GameObject* setcam, float setdistance, float setheight);
    void CameraSwitch_damp(zorvel::GameObject* setcam, float setdistance, float setheight, float setheighdamp,
                           float setrotationdamp);
    void player_cams();
    void player_cams1();
    void player_cams2();
    void player_cams3();
    void rober_cams();
    void Truck_Cam_rotation();
    void fire_Cam_rotation();

private:
    /// The close presets: 9 behind, 3 above, quick to settle.
    void closePreset(const zorvel::Ref<zorvel::GameObject>& cam);
    /// The wide presets: 10 behind, 3 above, slow to settle.
    void widePreset(const zorvel::Ref<zorvel::GameObject>& cam);
};
