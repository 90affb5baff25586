#include "game/combat/MoveBehaviour.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/combat/BasicBehaviour.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MoveBehaviour)

namespace
{
/// m/s, below this a grounded body is resting rather than taking off.
constexpr float kRestingSpeed = 0.05f;
} // namespace

void MoveBehaviour::registerType(TypeBuilder<MoveBehaviour>& t)
{
    t.base<GenericBehaviour>();
    t.field("walkSpeed", &MoveBehaviour::walkSpeed);
    t.field("runSpeed", &MoveBehaviour::runSpeed);
    t.field("sprintSpeed", &MoveBehaviour::sprintSpeed);
    t.field("speedDampTime", &MoveBehaviour::speedDampTime);
    t.field("jumpHeight", &MoveBehaviour::jumpHeight);
    t.field("aimTurnSmoothing", &MoveBehaviour::aimTurnSmoothing);
    t.field("speed", &MoveBehaviour::speed);
    t.field("jumpBool", &MoveBehaviour::jumpBool, Field::Private);
    t.field("groundedBool", &MoveBehaviour::groundedBool, Field::Private);
    t.field("run", &MoveBehaviour::run);
    t.field("jump", &MoveBehaviour::jump);
    t.field("runbt", &MoveBehaviour::runbt);
    t.field("soundcheck", &MoveBehaviour::soundcheck);
    t.field("footstepsound", &MoveBehaviour::footstepsound);
    t.field("audio", &MoveBehaviour::audio);

    t.operation("onjumpbt", &MoveBehaviour::onjumpbt);
    t.operation("onrunbtdown", &MoveBehaviour::onrunbtdown);
    t.operation("onrunbtup", &MoveBehaviour::onrunbtup);
    t.operation("setsoundcheck", &MoveBehaviour::setsoundcheck);
}

void MoveBehaviour::start()
{
    if (GameObject* mainCamera = findWithTag("MainCamera"))
        audio = mainCamera->getComponent<AudioSource>();
    soundcheck = true;
    jumpBool = Animator::parameterId("Jump");
    groundedBool = Animator::parameterId("Grounded");
    if (Animator* a = anim.get())
        a->setBool(groundedBool, true);
    if (BasicBehaviour* manager = behaviourManager.get())
    {
        manager->SubscribeBehaviour(this);
        manager->RegisterDefaultBehaviour(behaviourCode);
    }
}

void MoveBehaviour::update()
{
    if (BasicBehaviour::Touch_controlls)
        return;
    run = Input::getButton("Run");
    if (Input::getButtonDown("Jump"))
        jump = true;
}

void MoveBehaviour::LocalFixedUpdate()
{
    BasicBehaviour* manager = behaviourManager.get();
    if (!manager)
        return;
    Animator* a = anim.get();
    Rigidbody* body = rbody.get();
    if (a && body && a->getBool(groundedBool))
        body->useGravity = true;
    Rotating();
    MovementManagement();
    JumpManagement();
}

void MoveBehaviour::Rotating()
{
    BasicBehaviour* manager = behaviourManager.get();
    // The body faces where the camera looks, whatever the stick says: the stick's side push orbits
    // the camera and the body follows it, so there is no sidestep.
    const glm::vec3 forward = manager->CameraFlatForward();
    const glm::quat target = lookRotation(forward);
    const glm::quat next =
        glm::slerp(transform()->rotation(), target, std::clamp(aimTurnSmoothing * Time::deltaTime, 0.0f, 1.0f));
    if (Rigidbody* body = rbody.get())
        body->moveRotation(next);
    else
        transform()->setRotation(next);
    manager->SetLastDirection(forward);
}

void MoveBehaviour::MovementManagement()
{
    BasicBehaviour* manager = behaviourManager.get();
    if (!manager->IsMoving())
        speed = 0.0f;
    else if (manager->IsSprinting())
        speed = sprintSpeed;
    else if (run)
        speed = runSpeed;
    else
        speed = walkSpeed;
    footstepsound = soundcheck && speed > 0.0f;
    if (Animator* a = anim.get())
        a->setFloat(speedFloat, speed, speedDampTime, Time::deltaTime);
}

void MoveBehaviour::JumpManagement()
{
    Animator* a = anim.get();
    Rigidbody* body = rbody.get();
    if (!a || !body)
        return;
    // The jump ends once the body comes down, or, for a standing jump that never left the ground,
    // on the next step: a body at rest has no downward speed (the solver leaves it a hair of
    // upward drift), and a jump left on would block every later one.
    const float vy = body->velocity().y;
    if (a->getBool(jumpBool) && (vy < 0.0f || (vy < kRestingSpeed && IsGrounded())))
    {
        jump = false;
        a->setBool(jumpBool, false);
    }
    if (jump && !a->getBool(jumpBool) && IsGrounded())
    {
        a->setBool(jumpBool, true);
        // A standing jump plays the animation in place.
        if (speed > 0.0f)
            body->addForce(glm::vec3(0.0f, jumpHeight * body->mass * 10.0f, 0.0f), ForceMode::Impulse);
    }
}

void MoveBehaviour::onjumpbt()
{
    if (IsGrounded())
        jump = true;
}

void MoveBehaviour::onrunbtdown()
{
    run = true;
    runbt = true;
}

void MoveBehaviour::onrunbtup()
{
    run = false;
    runbt = false;
}

void MoveBehaviour::setsoundcheck(bool setsoundcheck)
{
    soundcheck = setsoundcheck;
}
