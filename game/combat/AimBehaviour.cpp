/*
 * Runs aiming as a movement mode under the controller in BasicBehaviour. start() subscribes the
 * mode, update() turns the aim request into taking or giving up the current mode, and the
 * controller calls LocalFixedUpdate() in physics steps while this mode is current. The request
 * comes from a button in keyboard play and from aimbtdown() and aimbtup() in touch play.
 */
#include "game/combat/AimBehaviour.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "game/combat/BasicBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"

using namespace zorvel;

ZV_DEFINE_TYPE(AimBehaviour)

void AimBehaviour::registerType(TypeBuilder<AimBehaviour>& t)
{
    t.base<GenericBehaviour>();
    t.field("crosshair", &AimBehaviour::crosshair);
    t.field("aimTurnSmoothing", &AimBehaviour::aimTurnSmoothing);
    t.field("aimPivotOffset", &AimBehaviour::aimPivotOffset);
    t.field("aimCamOffset", &AimBehaviour::aimCamOffset);
    t.field("aimBool", &AimBehaviour::aimBool, Field::Private);
    t.field("aim", &AimBehaviour::aim, Field::Private);

    t.operation("aimbtdown", &AimBehaviour::aimbtdown);
    t.operation("aimbtup", &AimBehaviour::aimbtup);
    t.operation("shoulderbt", &AimBehaviour::shoulderbt);
}

void AimBehaviour::start()
{
    aimBool = Animator::parameterId("Aim");
    if (BasicBehaviour* manager = behaviourManager.get())
        manager->SubscribeBehaviour(this);
}

void AimBehaviour::update()
{
    BasicBehaviour* manager = behaviourManager.get();
    if (!manager)
        return;
    // In touch play the flag is left alone here, or it would wipe what the on-screen button
    // operations set.
    if (!BasicBehaviour::Touch_controlls)
        aim = Input::getButton("Aim");

    // Aiming takes over from walking only; while flying the aim request waits.
    if (aim && manager->IsCurrentBehaviour(manager->GetDefaultBehaviour()))
        manager->RegisterBehaviour(behaviourCode);
    else if (!aim && manager->IsCurrentBehaviour(behaviourCode))
    {
        // Runs once per aim: unregistering makes the default mode current again, so this branch is
        // not entered on the next frame.
        if (ThirdPersonOrbitCam* cam = camScript.get())
        {
            cam->ResetTargetOffsets();
            cam->ResetMaxVerticalAngle();
        }
        manager->UnregisterBehaviour(behaviourCode);
    }

    canSprint = !aim;

    if (Input::getButtonDown("Fire3"))
        shoulderbt();

    if (Image* mark = crosshair.get())
        mark->gameObject()->setActive(manager->IsCurrentBehaviour(behaviourCode));

    if (Animator* a = anim.get())
        a->setBool(aimBool, aim);
}

void AimBehaviour::LocalFixedUpdate()
{
    BasicBehaviour* manager = behaviourManager.get();
    if (!manager)
        return;
    if (ThirdPersonOrbitCam* cam = camScript.get())
        cam->SetTargetOffsets(aimPivotOffset, aimCamOffset);
    const glm::quat target = lookRotation(manager->CameraFlatForward());
    // Closes a share of the remaining angle: 15 per second times a 0.02 s step is 0.3. The clamp
    // makes a step longer than 1/15 s land on the target instead of overshooting.
    const glm::quat next =
        glm::slerp(transform()->rotation(), target, std::clamp(aimTurnSmoothing * Time::deltaTime, 0.0f, 1.0f));
    if (Rigidbody* body = rbody.get())
        body->moveRotation(next);
    else
        transform()->setRotation(next);
}

void AimBehaviour::aimbtdown()
{
    aim = true;
}

void AimBehaviour::aimbtup()
{
    aim = false;
}

void AimBehaviour::shoulderbt()
{
    if (!aim)
        return;
    // Mirrors the stored offsets, 0.5 to -0.5 and back on the next press, so the chosen shoulder
    // is kept for the next aim.
    aimCamOffset.x = -aimCamOffset.x;
    aimPivotOffset.x = -aimPivotOffset.x;
}
