/*
 * Moves the bar's fill by a fixed step each frame, up or down as the flag change_staminarate says.
 * start fills the bar and sets the flag to refill, set_stamina_order changes it from outside, and
 * update reads it. When draining brings the fill to the low mark, update calls
 * endstaminadecreasing_effects, which shows the warning, toggles the flight, turns the flag back
 * to refill and schedules the hiding of the warning.
 */
#include "game/combat/Stamina_Controls.h"

#include "engine/core/TypeBuilder.h"
#include "game/combat/FlyBehaviour.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Stamina_Controls)

namespace
{
constexpr float kLowStamina = 0.1f;
/// s of game time the warning stays up.
constexpr float kWarningTime = 3.0f;
} // namespace

void Stamina_Controls::registerType(TypeBuilder<Stamina_Controls>& t)
{
    t.field("player_stamina", &Stamina_Controls::player_stamina);
    t.field("staminatext", &Stamina_Controls::staminatext);
    t.field("drainPerFrame", &Stamina_Controls::drainPerFrame);
    t.field("refillPerFrame", &Stamina_Controls::refillPerFrame);
    t.field("decrease_stamina_rate", &Stamina_Controls::decrease_stamina_rate, Field::Private);
    t.field("change_staminarate", &Stamina_Controls::change_staminarate, Field::Private);
    t.field("anim", &Stamina_Controls::anim, Field::Private);
    t.field("controller", &Stamina_Controls::controller, Field::Private);

    t.operation("endstaminadecreasing_effects", &Stamina_Controls::endstaminadecreasing_effects);
    t.operation("off_staminatext", &Stamina_Controls::off_staminatext);
    t.operation("falseflyanim", &Stamina_Controls::falseflyanim);
    t.operation("set_stamina_order", &Stamina_Controls::set_stamina_order);
    t.operation("get_staminarate", &Stamina_Controls::get_staminarateByName);
}

void Stamina_Controls::start()
{
    if (Image* bar = player_stamina.get())
        bar->setFillAmount(1.0f);
    decrease_stamina_rate = 0.1f;
    change_staminarate = true;
    anim = getComponent<Animator>();
    controller = getComponent<CapsuleCollider>();
}

void Stamina_Controls::update()
{
    Image* bar = player_stamina.get();
    if (!bar)
        return;
    const float fill = bar->fillAmount();
    if (fill < 0.0f || fill > 1.0f)
        return;
    if (change_staminarate)
    {
        // The early return keeps the low check to draining frames; a bar refilling from 0.05 would
        // otherwise toggle the flight again on each frame up to 0.1.
        bar->setFillAmount(fill + refillPerFrame);
        return;
    }
    bar->setFillAmount(fill - drainPerFrame);
    // Reads the fill back after the step, so the effects start in the same frame: 0.12 less 0.025
    // gives 0.095, which is under 0.1.
    if (bar->fillAmount() <= kLowStamina)
        endstaminadecreasing_effects();
}

void Stamina_Controls::endstaminadecreasing_effects()
{
    if (GameObject* warning = staminatext.get())
        warning->setActive(true);
    // The same as a press of the fly button: the flight toggles and a new lift starts.
    if (FlyBehaviour* flight = getComponent<FlyBehaviour>())
        flight->flybtndown();
    // Undoes the drain the press has just set, so the bar refills even with the button still held.
    change_staminarate = true;
    // The call goes by name, so the string must match the operation added in registerType.
    invoke("off_staminatext", kWarningTime);
}

void Stamina_Controls::off_staminatext()
{
    if (GameObject* warning = staminatext.get())
        warning->setActive(false);
}

void Stamina_Controls::falseflyanim()
{
    if (Animator* a = anim.get())
        a->setBool("flymode", false);
}

void Stamina_Controls::set_stamina_order(bool setstamina)
{
    change_staminarate = setstamina;
}

void Stamina_Controls::get_staminarateByName()
{
    get_staminarate();
}
