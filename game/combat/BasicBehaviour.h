#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/GenericBehaviour.h"
#include "game/combat/ThirdPersonOrbitCam.h"

/// The player's movement controller: reads the input, owns the animator, the body and the orbit
/// camera, keeps the registry of movement modes and runs the current one every physics step. It
/// also carries the two-button melee (punch and kick arm the body's hit volumes for a moment).
class BasicBehaviour : public zorvel::Component
{
    ZV_COMPONENT(BasicBehaviour)
public:
    /// The camera rig; its orbit component is taken at creation.
    zorvel::Ref<zorvel::GameObject> playerCamera;
    /// 1/s, how fast the body turns toward a direction it is given.
    float turnSmoothing = 3.0f;
    /// degrees, the camera's field of view while sprinting.
    float sprintFOV = 100.0f;
    /// Copy of `touch` for everyone else, refreshed every frame.
    static bool Touch_controlls;
    /// Touch play (the on-screen stick and buttons) rather than the keyboard: the scene's choice,
    /// then whichever the player used last.
    bool touch = false;

private:
    float h = 0.0f;
    float v = 0.0f;
    std::int32_t currentBehaviour = 0;
    std::int32_t defaultBehaviour = 0;
    glm::vec3 lastDirection{0.0f};
    zorvel::Ref<zorvel::Animator> anim;
    zorvel::Ref<ThirdPersonOrbitCam> camScript;
    bool sprint = false;
    int hFloat = 0;
    int vFloat = 0;
    std::vector<zorvel::Ref<GenericBehaviour>> behaviours;
    zorvel::Ref<zorvel::Rigidbody> rbody;

public:
    /// Input frozen, by the rescue cut-scenes; they clear it again.
    bool offjoystickinput = false;
    /// The body's hit volumes: even places kick, odd places punch. Normally every collider is off.
    std::vector<zorvel::Ref<zorvel::GameObject>> p_hitcol;
    /// True while the player's animator is in the straight kick; recomputed every frame.
    static bool kick_mode;

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    /// A short list of hit volumes would leave punches or kicks without their volumes.
    bool onLoaded(std::string& err) override;

    void onsprintbtdown();
    void onsprintbtup();
    glm::vec3 Re_directionplayer(float horizontal, float vertical);

    void SubscribeBehaviour(GenericBehaviour* behaviour);
    void RegisterDefaultBehaviour(std::int32_t behaviourCode);
    void RegisterBehaviour(std::int32_t behaviourCode);
    void UnregisterBehaviour(std::int32_t behaviourCode);
    bool IsCurrentBehaviour(std::int32_t behaviourCode) const;

    void onpunchbtn();
    void onkickbtn();
    void off_p_col();
    /// Starts the transformation animation.
    void onfirethrow();

    // What the movement modes read of the controller.
    zorvel::Animator* GetAnim() const { return anim.get(); }
    zorvel::Rigidbody* GetRigidBody() const { return rbody.get(); }
    ThirdPersonOrbitCam* GetCamScript() const { return camScript.get(); }
    float GetH() const { return h; }
    float GetV() const { return v; }
    std::int32_t GetDefaultBehaviour() const { return defaultBehaviour; }
    bool IsMoving() const;
    bool IsSprinting() const;
    bool CanSprint() const;
    void SetLastDirection(glm::vec3 direction) { lastDirection = direction; }
    /// The camera's forward with its vertical part removed, normalised (the body's when there is no rig).
    glm::vec3 CameraFlatForward() const;
    /// Turns the body toward `direction`'s horizontal part at `turnSmoothing`.
    void Repositioning();

private:
    // By-name forms of the operations that give a result: bindings and delayed calls cannot take one.
    void Re_directionplayerByName(float horizontal, float vertical);
    void IsCurrentBehaviourByName(std::int32_t behaviourCode);
    /// Turns every hit volume at the given parity on or off.
    void setHitVolumes(std::size_t first, bool on);
    bool inIdleState() const;
    /// Turns off a cut-scene's follow camera once the player, in control, moves the hero.
    void giveViewBack();
};
