#pragma once
#include <glm/vec3.hpp>

#include "engine/audio/Audio.h"
#include "game/combat/GenericBehaviour.h"

/// Flight, a movement mode that overrides walking while it is on: gravity off, the body pushed
/// through the air along the input. The fly button toggles it, lifts the player for 2 seconds and
/// drains the stamina bar while held.
class FlyBehaviour : public GenericBehaviour
{
    ZV_COMPONENT(FlyBehaviour)
public:
    /// Flight acceleration factor: the push is flySpeed x 100 m/s² along the flight direction.
    float flySpeed = 4.0f;

private:
    /// Push multiplier while sprinting.
    float sprintFactor = 2.0f;

public:
    /// degrees, the camera's pitch limit while flying.
    float flyMaxVerticalAngle = 60.0f;
    /// m/s the push stops at (0: no limit); sprinting multiplies it by the sprint factor. With a
    /// limit the push also brakes the body to a hover once the input lets go.
    float flyTopSpeed = 0.0f;
    /// m, the height of the sky: flight and the lift stop there (0: no ceiling).
    float flyCeiling = 0.0f;

private:
    int flyBool = 0;
    int groundedBool = 0;
    bool fly = false;
    /// A toggle asked for by the fly button, taken at the next per-frame step.
    bool flybtn = false;
    /// The 2-second lift is running.
    bool goupcheck = false;

public:
    /// The main camera's sound source, silenced while flying.
    zorvel::Ref<zorvel::AudioSource> audio;

    void start() override;
    void update() override;
    void LocalFixedUpdate() override;

    void flybtndown();
    void flybtnup();
    void goingupstop();

private:
    /// The flight direction from the input, and the body's turn toward it.
    glm::vec3 FlyManagement(float horizontal, float vertical);
    /// The walking mode's footstep flag goes off while the player is in the air.
    void silenceFootsteps();
    /// Keeps the body under the ceiling.
    void keepUnderSky();
};
