/*
 * Drives the player's body from the input and arbitrates between movement modes. update() samples
 * stick or keyboard into two axes and the sprint flag and feeds the animator and the camera;
 * fixedUpdate() then lets the subscribed modes whose code is the current one move the body. A mode
 * can take over while the default code is current, and must unregister to hand control back. The
 * melee operations stand apart from the modes: they switch hit volumes on and schedule off_p_col()
 * to switch them off.
 */
#include "game/combat/BasicBehaviour.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/combat/MoveBehaviour.h"
#include "game/world/SmoothFollow.h"

using namespace zorvel;

ZV_DEFINE_TYPE(BasicBehaviour)

bool BasicBehaviour::Touch_controlls = false;
bool BasicBehaviour::kick_mode = false;

namespace
{
/// The melee set needs a volume at every one of these places.
constexpr std::size_t kHitVolumeCount = 14;
} // namespace

void BasicBehaviour::registerType(TypeBuilder<BasicBehaviour>& t)
{
    t.field("playerCamera", &BasicBehaviour::playerCamera);
    t.field("turnSmoothing", &BasicBehaviour::turnSmoothing);
    t.field("sprintFOV", &BasicBehaviour::sprintFOV);
    t.staticField("Touch_controlls", &BasicBehaviour::Touch_controlls);
    t.field("touch", &BasicBehaviour::touch);
    t.field("h", &BasicBehaviour::h, Field::Private);
    t.field("v", &BasicBehaviour::v, Field::Private);
    t.field("currentBehaviour", &BasicBehaviour::currentBehaviour, Field::Private);
    t.field("defaultBehaviour", &BasicBehaviour::defaultBehaviour, Field::Private);
    t.field("lastDirection", &BasicBehaviour::lastDirection, Field::Private);
    t.field("anim", &BasicBehaviour::anim, Field::Private);
    t.field("camScript", &BasicBehaviour::camScript, Field::Private);
    t.field("sprint", &BasicBehaviour::sprint, Field::Private);
    t.field("hFloat", &BasicBehaviour::hFloat, Field::Private);
    t.field("vFloat", &BasicBehaviour::vFloat, Field::Private);
    t.field("behaviours", &BasicBehaviour::behaviours, Field::Private);
    t.field("rbody", &BasicBehaviour::rbody, Field::Private);
    t.field("offjoystickinput", &BasicBehaviour::offjoystickinput);
    t.field("p_hitcol", &BasicBehaviour::p_hitcol);
    t.staticField("kick_mode", &BasicBehaviour::kick_mode);

    t.operation("onsprintbtdown", &BasicBehaviour::onsprintbtdown);
    t.operation("onsprintbtup", &BasicBehaviour::onsprintbtup);
    t.operation("Re_directionplayer", &BasicBehaviour::Re_directionplayerByName);
    t.operation("SubscribeBehaviour", &BasicBehaviour::SubscribeBehaviour);
    t.operation("RegisterDefaultBehaviour", &BasicBehaviour::RegisterDefaultBehaviour);
    t.operation("RegisterBehaviour", &BasicBehaviour::RegisterBehaviour);
    t.operation("UnregisterBehaviour", &BasicBehaviour::UnregisterBehaviour);
    t.operation("IsCurrentBehaviour", &BasicBehaviour::IsCurrentBehaviourByName);
    t.operation("onpunchbtn", &BasicBehaviour::onpunchbtn);
    t.operation("onkickbtn", &BasicBehaviour::onkickbtn);
    // onpunchbtn() and onkickbtn() schedule this operation by its name, so the string here and in
    // their invoke calls must stay the same.
    t.operation("off_p_col", &BasicBehaviour::off_p_col);
    t.operation("onfirethrow", &BasicBehaviour::onfirethrow);
}

bool BasicBehaviour::onLoaded(std::string& err)
{
    // A scene without the two-button set leaves the list empty; a partial list is a mistake.
    if (!p_hitcol.empty() && p_hitcol.size() < kHitVolumeCount)
    {
        err = "p_hitcol holds " + std::to_string(p_hitcol.size()) + " hit volumes, the melee set needs " +
              std::to_string(kHitVolumeCount);
        return false;
    }
    // An empty list skips this loop and passes. Otherwise each entry, including those past the
    // fourteenth, must be an object with a capsule, and the message names the first that is not.
    for (std::size_t i = 0; i < p_hitcol.size(); ++i)
    {
        GameObject* volume = p_hitcol[i].get();
        if (!volume || !volume->getComponent<CapsuleCollider>())
        {
            err = "p_hitcol[" + std::to_string(i) + "] has no CapsuleCollider";
            return false;
        }
    }
    return true;
}

void BasicBehaviour::awake()
{
    // Publishes the scene's choice already at creation, so other components can read the static
    // copy before the first update().
    Touch_controlls = touch;
    offjoystickinput = false;
    // Emptied here because modes add themselves later: AimBehaviour, for one, subscribes in its
    // start().
    behaviours.clear();
    anim = getComponent<Animator>();
    if (GameObject* rig = playerCamera.get())
        camScript = rig->getComponent<ThirdPersonOrbitCam>();
    rbody = getComponent<Rigidbody>();
    hFloat = Animator::parameterId("H");
    vFloat = Animator::parameterId("V");
}

void BasicBehaviour::update()
{
    // The hands the player used last decide, at any moment: the scene's choice stands until then.
    if (const InputDevice used = Input::lastDevice(); used != InputDevice::None)
        touch = used == InputDevice::Touch;
    Touch_controlls = touch;
    if (touch)
    {
        // Frozen input reads as a centred stick, which also makes IsMoving() and with it
        // IsSprinting() false.
        if (offjoystickinput)
        {
            h = 0.0f;
            v = 0.0f;
        }
        else
        {
            h = Joystick::axis("Mouse X");
            v = Joystick::axis("Vertical");
        }
    }
    else
    {
        h = Input::getAxis("Horizontal");
        v = Input::getAxis("Vertical");
        sprint = Input::getButton("Sprint");
        if (Animator* a = anim.get())
            if (a->isName("Idle") && Input::getButtonDown("Kick"))
                a->setTrigger("Kick");
    }

    // A stick pushed past 0.8 runs, and so does a held run button; in keyboard play the walking mode
    // overwrites this from the run key.
    if (MoveBehaviour* walking = getComponent<MoveBehaviour>())
        walking->run = v > 0.8f || walking->runbt;

    if (Animator* a = anim.get())
    {
        a->setFloat(hFloat, h);
        a->setFloat(vFloat, v);
    }

    // Decided anew each frame, so letting go of sprint, stopping or a mode's veto brings the
    // normal field of view back without an extra event.
    if (ThirdPersonOrbitCam* cam = camScript.get())
    {
        if (IsSprinting())
            cam->SetFOV(sprintFOV);
        else
            cam->ResetFOV();
    }

    kick_mode = anim && anim->isName("KB_p_MidKickStraight_R");

    // Comes after the axes are read, since it judges by this frame's movement.
    giveViewBack();
}

void BasicBehaviour::giveViewBack()
{
    // A cut-scene camera that tours the level while the hero is the player's own hands the view
    // back as soon as the player moves him: the fight must happen on screen.
    if (offjoystickinput || !IsMoving())
        return;
    const GameObject* rig = playerCamera.get();
    const Camera* mine = rig ? rig->getComponent<Camera>() : nullptr;
    Camera* shown = Camera::current();
    // Nothing to hand back when the player's own camera is already the one shown, or when either
    // camera is missing.
    if (!mine || !shown || shown == mine)
        return;
    // The follow component marks a touring camera; a current camera without it keeps the view.
    if (GameObject* tour = shown->gameObject(); tour && tour->getComponent<SmoothFollow>())
        tour->setActive(false);
}

void BasicBehaviour::fixedUpdate()
{
    bool isAnyBehaviourActive = false;
    for (const Ref<GenericBehaviour>& ref : behaviours)
    {
        GenericBehaviour* behaviour = ref.get();
        if (!behaviour || !behaviour->isActiveAndEnabled() || behaviour->GetBehaviourCode() != currentBehaviour)
            continue;
        // Set before the cut-scene check, so a held player still counts as having a mode and the
        // fallback below does not turn him.
        isAnyBehaviourActive = true;
        // A cut-scene holds the player still: no mode moves the body until the input returns.
        if (offjoystickinput)
        {
            if (Animator* a = anim.get())
                a->setFloat("Speed", 0.0f);
        }
        else
            behaviour->LocalFixedUpdate();
    }
    // Reached when no enabled subscriber has the current code, for example when that mode's
    // component was disabled. Gravity is switched back on in case a mode had turned it off, and
    // the body goes on turning to its last direction.
    if (!isAnyBehaviourActive)
    {
        log("direction");
        if (Rigidbody* body = rbody.get())
            body->useGravity = true;
        Repositioning();
    }
}

void BasicBehaviour::onsprintbtdown()
{
    // Lasts until onsprintbtup() in touch play; in keyboard play update() overwrites the flag from
    // the sprint button each frame.
    sprint = true;
    v = 1.0f;
}

void BasicBehaviour::onsprintbtup()
{
    sprint = false;
}

// Turns stick axes into a ground direction relative to the camera and rotates the body part of the
// way to it. The returned vector is not normalised, so its length still carries how far the stick
// is pushed.
glm::vec3 BasicBehaviour::Re_directionplayer(float horizontal, float vertical)
{
    log("direction");
    const glm::vec3 forward = CameraFlatForward();
    // Right of the camera on the ground plane.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    // With the camera facing (0, 0, 1), right is (1, 0, 0): a stick at horizontal 1, vertical 0
    // gives (1, 0, 0), and both at 1 give (1, 0, 1), of length about 1.41.
    const glm::vec3 targetDirection = forward * vertical + right * horizontal;
    // A centred stick has no direction to look along, so the body keeps its facing and
    // lastDirection keeps its value for Repositioning().
    if (glm::length(targetDirection) > 1e-6f)
    {
        const glm::quat target = lookRotation(targetDirection);
        const glm::quat now = transform()->rotation();
        // turnSmoothing 3 at a 0.02 s step turns the body 6 % of the remaining angle, so the turn
        // slows as it nears the target. The clamp stops a long step from going past it.
        const glm::quat next = glm::slerp(now, target, std::clamp(turnSmoothing * Time::deltaTime, 0.0f, 1.0f));
        if (Rigidbody* body = rbody.get())
            body->moveRotation(next);
        else
            transform()->setRotation(next);
        lastDirection = targetDirection;
    }
    return targetDirection;
}

void BasicBehaviour::Re_directionplayerByName(float horizontal, float vertical)
{
    Re_directionplayer(horizontal, vertical);
}

void BasicBehaviour::SubscribeBehaviour(GenericBehaviour* behaviour)
{
    // Null is ignored, but duplicates are not filtered: a mode subscribed twice would be run twice
    // in each physics step.
    if (behaviour)
        behaviours.emplace_back(behaviour);
}

void BasicBehaviour::RegisterDefaultBehaviour(std::int32_t behaviourCode)
{
    // Both codes are set, so the default mode runs at once, and any override that was current
    // loses its place.
    defaultBehaviour = behaviourCode;
    currentBehaviour = behaviourCode;
}

void BasicBehaviour::RegisterBehaviour(std::int32_t behaviourCode)
{
    // Only walking hands over: an override never overrides another override.
    if (currentBehaviour == defaultBehaviour)
        currentBehaviour = behaviourCode;
}

void BasicBehaviour::UnregisterBehaviour(std::int32_t behaviourCode)
{
    // A code that is not current changes nothing, so a mode that lost its place cannot end another
    // one.
    if (currentBehaviour == behaviourCode)
        currentBehaviour = defaultBehaviour;
}

bool BasicBehaviour::IsCurrentBehaviour(std::int32_t behaviourCode) const
{
    return currentBehaviour == behaviourCode;
}

void BasicBehaviour::IsCurrentBehaviourByName(std::int32_t behaviourCode)
{
    IsCurrentBehaviour(behaviourCode);
}

bool BasicBehaviour::IsMoving() const
{
    // Axis values up to 0.1 either way count as rest, which keeps a slightly off-centre stick from
    // moving the player.
    return std::abs(h) > 0.1f || std::abs(v) > 0.1f;
}

bool BasicBehaviour::CanSprint() const
{
    // Each subscribed mode has a veto, whether or not it is the current one. AimBehaviour uses
    // this by clearing canSprint while aim is requested. With no modes the answer is true.
    for (const Ref<GenericBehaviour>& ref : behaviours)
        if (const GenericBehaviour* behaviour = ref.get(); behaviour && !behaviour->AllowSprint())
            return false;
    return true;
}

bool BasicBehaviour::IsSprinting() const
{
    return sprint && IsMoving() && CanSprint();
}

glm::vec3 BasicBehaviour::CameraFlatForward() const
{
    const GameObject* rig = playerCamera.get();
    glm::vec3 forward = rig ? rig->forward() : transform()->forward();
    forward.y = 0.0f;
    const float length = glm::length(forward);
    // A camera looking straight up or down leaves nothing after the flattening; the fixed +Z then
    // avoids a division by zero and keeps the result at unit length.
    return length > 1e-6f ? forward / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

void BasicBehaviour::Repositioning()
{
    glm::vec3 direction = lastDirection;
    direction.y = 0.0f;
    // Before any direction has been stored the vector is zero, and the body stays as it is.
    if (glm::length(direction) <= 1e-6f)
        return;
    const glm::quat target = lookRotation(direction);
    const glm::quat next =
        glm::slerp(transform()->rotation(), target, std::clamp(turnSmoothing * Time::deltaTime, 0.0f, 1.0f));
    if (Rigidbody* body = rbody.get())
        body->moveRotation(next);
    else
        transform()->setRotation(next);
}

// ----------------------------------------------------------------------------- two-button melee

bool BasicBehaviour::inIdleState() const
{
    // A missing animator also gives false. The punch and kick operations rely on that: once this
    // returns true they use anim without a check of their own.
    const Animator* a = anim.get();
    return a && (a->isName("Idle") || a->isName("Idle 0") || a->isName("Idle 1"));
}

// Steps by two from the starting place: 1 reaches 1, 3, up to 13, the punching volumes, and 0
// reaches 0, 2, up to 12, the kicking ones. An empty list is left alone, and places from 14 on are
// not touched.
void BasicBehaviour::setHitVolumes(std::size_t first, bool on)
{
    for (std::size_t i = first; i < p_hitcol.size() && i < kHitVolumeCount; i += 2)
        if (GameObject* volume = p_hitcol[i].get())
            if (CapsuleCollider* col = volume->getComponent<CapsuleCollider>())
                col->setEnabled(on);
}

void BasicBehaviour::onpunchbtn()
{
    if (!inIdleState())
        return;
    // The number selects an attack variant in the animator and stays set until off_p_col() puts it
    // back to 0.
    anim->setInteger("Punch", Random::range(1, 3));
    setHitVolumes(1, true);
    // The volumes can hit for 0.7 s, unless an off_p_col() left from an earlier attack comes due
    // sooner.
    invoke("off_p_col", 0.7f);
}

void BasicBehaviour::onkickbtn()
{
    if (!inIdleState())
        return;
    anim->setInteger("Kick", Random::range(1, 3));
    setHitVolumes(0, true);
    invoke("off_p_col", 0.7f);
}

// Ends either attack: it clears both numbers and switches off the whole list rather than one
// parity, so it need not know which button started it.
void BasicBehaviour::off_p_col()
{
    if (Animator* a = anim.get())
    {
        a->setInteger("Kick", 0);
        a->setInteger("Punch", 0);
    }
    for (const Ref<GameObject>& ref : p_hitcol)
        if (GameObject* volume = ref.get())
            if (CapsuleCollider* col = volume->getComponent<CapsuleCollider>())
                col->setEnabled(false);
}

void BasicBehaviour::onfirethrow()
{
    if (Animator* a = anim.get())
        a->setTrigger("Firethrow");
}
