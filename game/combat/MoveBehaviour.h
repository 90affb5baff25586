#pragma once
#include "engine/audio/Audio.h"
#include "game/combat/GenericBehaviour.h"

/// Walking, the default movement mode: the body always turns to the camera's horizontal forward and
/// the animator's "Speed" drives the walk, run or sprint whose root motion moves it.
class MoveBehaviour : public GenericBehaviour
{
    ZV_COMPONENT(MoveBehaviour)
public:
    /// Animator "Speed" values per gait (the transformation sets the walk and run ones).
    float walkSpeed = 0.15f;
    float runSpeed = 1.0f;
    float sprintSpeed = 2.0f;
    /// s, how long "Speed" takes to settle on a new gait.
    float speedDampTime = 0.1f;
    /// Jump push: an impulse of jumpHeight x mass x 10.
    float jumpHeight = 1.0f;
    /// 1/s, how fast the body turns to the camera's forward.
    float aimTurnSmoothing = 15.0f;
    /// The last speed sent to the animator.
    float speed = 0.0f;

private:
    int jumpBool = 0;
    int groundedBool = 0;

public:
    bool run = false;
    bool jump = false;
    /// The run button is held: the stick's own run (pushed past 0.8) cannot take it back meanwhile.
    bool runbt = false;
    /// Footsteps may sound; flight clears it.
    bool soundcheck = false;
    /// Whether footsteps would sound this step.
    bool footstepsound = false;
    /// The main camera's sound source.
    zorvel::Ref<zorvel::AudioSource> audio;

    void start() override;
    void update() override;
    void LocalFixedUpdate() override;

    void onjumpbt();
    void onrunbtdown();
    void onrunbtup();
    void setsoundcheck(bool setsoundcheck);

private:
    void MovementManagement();
    void JumpManagement();
    void Rotating();
};
