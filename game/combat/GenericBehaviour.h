#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"

class BasicBehaviour;
class ThirdPersonOrbitCam;

/// One movement mode of the player's movement controller (walking, flight, aiming). The controller
/// runs the physics step of the current mode only, so a mode moves the body in LocalFixedUpdate and
/// never in the engine's own per-step call.
class GenericBehaviour : public zorvel::Component
{
    ZV_COMPONENT(GenericBehaviour)
protected:
    zorvel::Ref<zorvel::Rigidbody> rbody;
    zorvel::Ref<zorvel::Animator> anim;
    /// Animator id of the float "Speed".
    int speedFloat = 0;
    zorvel::Ref<BasicBehaviour> behaviourManager;
    zorvel::Ref<ThirdPersonOrbitCam> camScript;
    /// This mode's number in the controller's registry, derived from its class.
    std::int32_t behaviourCode = 0;
    /// Whether the player may sprint while this mode is registered.
    bool canSprint = false;
    /// m from the body's centre to its feet: half the height of its collider's box.
    float distToGround = 0.0f;

public:
    void awake() override;

    /// The mode's physics step, run by the controller while this mode is current.
    virtual void LocalFixedUpdate() {}

    std::int32_t GetBehaviourCode() const { return behaviourCode; }
    bool AllowSprint() const { return canSprint; }

protected:
    /// A ray straight down from the body's centre meets solid ground within a hand's breadth of the feet.
    bool IsGrounded() const;
};
