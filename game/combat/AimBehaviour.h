#pragma once
#include <glm/vec3.hpp>

#include "engine/ui/Ui.h"
#include "game/combat/GenericBehaviour.h"

/// Aiming, a movement mode that overrides walking while the aim button is held: an over-the-shoulder
/// camera, the body turned with the camera, and no sprint.
class AimBehaviour : public GenericBehaviour
{
    ZV_COMPONENT(AimBehaviour)
public:
    /// Shown while aiming is the current mode.
    zorvel::Ref<zorvel::Image> crosshair;
    /// 1/s, how fast the body turns to the camera's forward while aiming.
    float aimTurnSmoothing = 15.0f;
    /// m, the rig's pivot and camera offsets while aiming (x is the shoulder side).
    glm::vec3 aimPivotOffset{0.5f, 1.2f, 0.0f};
    glm::vec3 aimCamOffset{0.0f, 0.4f, -0.7f};

private:
    int aimBool = 0;
    bool aim = false;

public:
    void start() override;
    void update() override;
    void LocalFixedUpdate() override;

    void aimbtdown();
    void aimbtup();
    /// The other shoulder, as the button "Fire3" gives it in keyboard play (the shoulder button).
    void shoulderbt();
};
