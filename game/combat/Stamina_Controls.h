#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Ui.h"

/// The flight stamina bar: it refills by default and drains while the fly button is held; when it
/// runs low the flight toggles by itself, a warning shows for 3 seconds and the bar refills.
class Stamina_Controls : public zorvel::Component
{
    ZV_COMPONENT(Stamina_Controls)
public:
    /// The bar; its fill (0 to 1) is the stamina itself.
    zorvel::Ref<zorvel::Image> player_stamina;
    /// The low-stamina warning, normally inactive.
    zorvel::Ref<zorvel::GameObject> staminatext;
    /// Fill per frame while the fly button is held (frames, not seconds: the bar moves while the
    /// world is frozen too). From full, the bar runs low after 0.9 / drainPerFrame frames of holding.
    float drainPerFrame = 0.025f;
    /// Fill per frame while it refills.
    float refillPerFrame = 0.03f;

private:
    float decrease_stamina_rate = 0.0f;
    /// True: the bar refills; false: it drains.
    bool change_staminarate = false;
    zorvel::Ref<zorvel::Animator> anim;
    /// The player's body shape.
    zorvel::Ref<zorvel::CapsuleCollider> controller;

public:
    void start() override;
    void update() override;

    void endstaminadecreasing_effects();
    void off_staminatext();
    void falseflyanim();
    void set_stamina_order(bool setstamina);
    bool get_staminarate() const { return change_staminarate; }

private:
    /// By-name form of get_staminarate: bindings cannot take a result.
    void get_staminarateByName();
};
