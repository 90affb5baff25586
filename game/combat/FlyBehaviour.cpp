#include "game/combat/FlyBehaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/combat/BasicBehaviour.h"
#include "game/combat/MoveBehaviour.h"
#include "game/combat/Stamina_Controls.h"
#include "game/combat/ThirdPersonOrbitCam.h"

using namespace zorvel;

ZV_DEFINE_TYPE(FlyBehaviour)

void FlyBehaviour::registerType(TypeBuilder<FlyBehaviour>& t)
{
    t.base<GenericBehaviour>();
    t.field("flySpeed", &FlyBehaviour::flySpeed);
    t.field("sprintFactor", &FlyBehaviour::sprintFactor, Field::Private);
    t.field("flyMaxVerticalAngle", &FlyBehaviour::flyMaxVerticalAngle);
    t.field("flyTopSpeed", &FlyBehaviour::flyTopSpeed);
    t.field("flyCeiling", &FlyBehaviour::flyCeiling);
    t.field("flyBool", &FlyBehaviour::flyBool, Field::Private);
    t.field("groundedBool", &FlyBehaviour::groundedBool, Field::Private);
    t.field("fly", &FlyBehaviour::fly, Field::Private);
    t.field("flybtn", &FlyBehaviour::flybtn, Field::Private);
    t.field("goupcheck", &FlyBehaviour::goupcheck, Field::Private);
    t.field("audio", &FlyBehaviour::audio);

    t.operation("flybtndown", &FlyBehaviour::flybtndown);
    t.operation("flybtnup", &FlyBehaviour::flybtnup);
    t.operation("goingupstop", &FlyBehaviour::goingupstop);
}

void FlyBehaviour::start()
{
    goupcheck = false;
    flyBool = Animator::parameterId("Fly");
    groundedBool = Animator::parameterId("Grounded");
    if (BasicBehaviour* manager = behaviourManager.get())
        manager->SubscribeBehaviour(this);
    if (GameObject* mainCamera = findWithTag("MainCamera"))
        audio = mainCamera->getComponent<AudioSource>();
}

void FlyBehaviour::update()
{
    BasicBehaviour* manager = behaviourManager.get();
    if (Input::getButtonDown("Fly") || flybtn)
    {
        flybtn = false;
        fly = !fly;
        if (Rigidbody* body = rbody.get())
            body->useGravity = !fly;
        if (manager)
        {
            if (fly)
                manager->RegisterBehaviour(behaviourCode);
            else
            {
                if (ThirdPersonOrbitCam* cam = camScript.get())
                    cam->ResetTargetOffsets();
                manager->UnregisterBehaviour(behaviourCode);
            }
        }
    }

    // Each press lifts the player for a while, flying or not.
    if (goupcheck)
        transform()->translate(glm::vec3(0.0f, 1.0f, 0.0f) * Time::deltaTime, Space::World);
    keepUnderSky();

    // Flight cannot take over from another override (aiming): then it is simply not on, and the
    // gravity switched off by the refused toggle comes back, or the player would hang in the air.
    const bool refused = fly && !(manager && manager->IsCurrentBehaviour(behaviourCode));
    fly = fly && !refused;
    if (refused)
        if (Rigidbody* body = rbody.get())
            body->useGravity = true;

    if (Animator* a = anim.get())
    {
        a->setBool(groundedBool, IsGrounded());
        a->setBool(flyBool, fly);
    }
}

void FlyBehaviour::LocalFixedUpdate()
{
    BasicBehaviour* manager = behaviourManager.get();
    if (!manager)
        return;
    if (ThirdPersonOrbitCam* cam = camScript.get())
    {
        cam->SetMaxVerticalAngle(flyMaxVerticalAngle);
        cam->SetTargetOffsets(cam->pivotOffset, glm::vec3(cam->camOffset.x, 0.5f, -3.0f));
    }
    const glm::vec3 direction = FlyManagement(manager->GetH(), manager->GetV());
    Rigidbody* body = rbody.get();
    if (!fly || !body)
        return;
    const float factor = manager->IsSprinting() ? sprintFactor : 1.0f;
    const float push = flySpeed * 100.0f * factor;
    if (!(flyTopSpeed > 0.0f))
    {
        body->addForce(direction * push, ForceMode::Acceleration);
        return;
    }
    // The same push, spent on reaching the speed the input asks for and no more: full input flies
    // at the top speed, none hovers.
    const glm::vec3 wanted = direction * (flyTopSpeed * factor);
    const glm::vec3 change = wanted - body->velocity();
    const float step = static_cast<float>(Time::fixedDeltaTime);
    const float size = glm::length(change);
    if (size > 1e-6f)
        body->addForce(change * (std::min(size, push * step) / size) / step, ForceMode::Acceleration);
    keepUnderSky();
}

void FlyBehaviour::keepUnderSky()
{
    if (!(flyCeiling > 0.0f))
        return;
    const glm::vec3 at = transform()->position();
    if (at.y <= flyCeiling)
        return;
    transform()->setPosition(glm::vec3(at.x, flyCeiling, at.z));
    if (Rigidbody* body = rbody.get(); body && body->velocity().y > 0.0f)
    {
        const glm::vec3 v = body->velocity();
        body->setVelocity(glm::vec3(v.x, 0.0f, v.z));
    }
}

glm::vec3 FlyBehaviour::FlyManagement(float horizontal, float vertical)
{
    BasicBehaviour* manager = behaviourManager.get();
    ThirdPersonOrbitCam* cam = camScript.get();
    const GameObject* rig = manager->playerCamera.get();
    // In the air the camera's pitch counts: looking up and pushing forward climbs.
    glm::vec3 forward = rig ? rig->forward() : transform()->forward();
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec3 direction = forward * vertical + right * horizontal;
    const float turn = std::clamp(manager->turnSmoothing * Time::deltaTime, 0.0f, 1.0f);

    transform()->rotate(glm::vec3(0.0f, horizontal, 0.0f), Space::World);

    glm::quat next = transform()->rotation();
    if (manager->IsMoving() && glm::length(direction) > 1e-6f)
    {
        // Steering is gentler in the air: the stick's side push turns the camera slowly.
        if (cam)
        {
            cam->Axis_X = "Horizontal";
            cam->horizontalAimingSpeed = 35.0f;
        }
        // Nose down into forward flight, wings down into the turn, and a lean of the body on top.
        const glm::quat bank = quatFromEuler({25.0f * vertical, 0.0f, -25.0f * horizontal});
        const glm::quat tilt = quatFromEuler({0.0f, 0.0f, -15.0f * horizontal});
        next = glm::slerp(next, lookRotation(direction) * bank * tilt, turn);
        manager->SetLastDirection(direction);
    }
    else
    {
        if (cam)
        {
            cam->Axis_X = "Mouse X";
            cam->horizontalAimingSpeed = 400.0f;
        }
        next = glm::slerp(next, lookRotation(manager->CameraFlatForward()), turn);
    }
    if (Rigidbody* body = rbody.get())
        body->moveRotation(next);
    else
        transform()->setRotation(next);

    if (AudioSource* source = audio.get())
    {
        source->loop = false;
        source->clip = {};
        source->stop();
    }
    silenceFootsteps();
    return direction;
}

void FlyBehaviour::silenceFootsteps()
{
    if (MoveBehaviour* walking = getComponent<MoveBehaviour>())
        walking->soundcheck = false;
}

void FlyBehaviour::flybtndown()
{
    goupcheck = true;
    invoke("goingupstop", 2.0f);
    // Holding the button drains the bar until it is let go or runs low.
    if (Stamina_Controls* stamina = getComponent<Stamina_Controls>())
        stamina->set_stamina_order(false);
    silenceFootsteps();
    flybtn = true;
}

void FlyBehaviour::flybtnup()
{
    // Only the drain ends here. A toggle still waiting for the next frame stays: a quick tap can
    // bring the press and the release within one frame, and that tap must still toggle.
    Stamina_Controls* stamina = getComponent<Stamina_Controls>();
    if (stamina && !stamina->get_staminarate())
        stamina->set_stamina_order(true);
}

void FlyBehaviour::goingupstop()
{
    goupcheck = false;
}
