/*
 * Turns hits on a body into a reaction, a loss of health and finally a death. Collisions and
 * relayed trigger hits meet in blow, which reads the damage from the striker's damageGiver, while
 * the amount forms subtract the number they are given. blow tests the health before subtracting
 * and the amount forms test it after, so only the latter can kill with the hit that empties the
 * bar. Both routes end in Die, whose died flag also turns away later hits.
 */
#include "game/combat/Health_Bar.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/FightingPed.h"
#include "game/combat/RobotTransformManager.h"
#include "game/combat/damageGiver.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/Levels_Handler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Health_Bar)

void Health_Bar::registerType(TypeBuilder<Health_Bar>& t)
{
    t.field("HealthBar", &Health_Bar::HealthBar);
    t.field("EnemyTag", &Health_Bar::EnemyTag);
    t.field("HP", &Health_Bar::HP);
    t.field("hp", &Health_Bar::hp, Field::Private);
    t.field("clips", &Health_Bar::clips);
    t.field("gunhitclips", &Health_Bar::gunhitclips);
    t.field("Took", &Health_Bar::Took, Field::Private);
    t.field("died", &Health_Bar::died, Field::Private);

    // One name, four forms told apart by their arguments: a number is the amount form, an object
    // with a collider the trigger blow.
    t.operation("OnHit", static_cast<void (Health_Bar::*)()>(&Health_Bar::OnHit));
    t.operation("OnHit", static_cast<void (Health_Bar::*)(std::int32_t)>(&Health_Bar::OnHit));
    t.operation("OnHit", &Health_Bar::OnHitEffect);
    t.operation("OnHit", &Health_Bar::OnHitTrigger);
    t.operation("Die", &Health_Bar::Die);
    t.operation("offthis_obj", &Health_Bar::offthis_obj);
    t.operation("off_enemyhealthbar", &Health_Bar::off_enemyhealthbar);
    t.operation("ResetTook", &Health_Bar::ResetTook);
}

void Health_Bar::playBlowSound(const std::vector<AssetRef<AudioClip>>& list)
{
    if (list.empty())
        return;
    // The upper bound has to be exclusive for the index to stay inside the list: three clips give
    // 0, 1 or 2.
    const AssetRef<AudioClip>& clip = list[static_cast<std::size_t>(Random::range(0, static_cast<int>(list.size())))];
    // Played at the listener so a blow is always heard at full loudness, wherever it lands.
    GameObject* camera = findWithTag("MainCamera");
    Audio::playClipAtPoint(clip, camera ? camera->position() : glm::vec3(0.0f), 1.0f);
}

void Health_Bar::start()
{
    // HP has to hold its final value by now; a later write changes the bar's scale but not the
    // current health.
    hp = HP;
    showFill();
}

void Health_Bar::showFill()
{
    Image* bar = HealthBar.get();
    if (!bar)
        return;
    // Divided as floats, since whole numbers would turn 30 of 100 into 0 instead of 0.3.
    const float fill = static_cast<float>(hp) / static_cast<float>(HP);
    // A body the designers gave no maximum would otherwise hand the bar a division by zero.
    bar->setFillAmount(std::isfinite(fill) ? fill : 0.0f);
}

void Health_Bar::onCollisionEnter(const Collision& collision)
{
    GameObject* other = collision.gameObject;
    if (Took || !other || !other->compareTag(EnemyTag))
        return;
    OnHit(collision);
    Took = true;
    invoke("ResetTook", 1.0f);
}

void Health_Bar::OnHit(const Collision& collision)
{
    if (died)
        return;
    // A collision without contact points still does its damage and only loses the hit effect. The
    // pointer leads into the collision's own list, so it must not be kept after the call.
    blow(collision.gameObject, true, collision.contacts.empty() ? nullptr : &collision.contacts.front());
}

void Health_Bar::OnHit(Collider& other)
{
    if (died)
        return;
    blow(other.gameObject(), false, nullptr);
}

void Health_Bar::OnHitTrigger(Collider* other)
{
    if (other)
        OnHit(*other);
}

// With 100 health and a giver of 50, the first blow leaves 50, the second 0, and the third calls
// Die. The steps after the health test run for that last blow too.
void Health_Bar::blow(GameObject* striker, bool collision, const ContactPoint* contact)
{
    // The health is tested before the damage, so the blow that empties the bar leaves the body
    // standing and the next one runs the death.
    if (hp <= 0)
    {
        Die();
    }
    else
    {
        Animator* animator = getComponent<Animator>();
        if (animator && (!collision || !RobotTransformManager::isHulk))
            animator->setTrigger("Bodyhit");
        if (compareTag("Enemy"))
        {
            if (Image* bar = HealthBar.get(); bar && bar->gameObject()->parent())
                bar->gameObject()->parent()->setActive(true);
            invoke("off_enemyhealthbar", 2.0f);
            // Only a collision blow shifts the body, to wherever its Hittransform child stands at
            // that moment; without such a child it stays in place.
            if (collision)
                if (GameObject* knock = gameObject()->findChild("Hittransform"))
                    gameObject()->setPosition(knock->position());
        }
    }

    playBlowSound(collision ? gunhitclips : clips);

    // A striker without a damageGiver still causes the reaction and the sound above, but costs no
    // health.
    damageGiver* giver = striker ? striker->getComponent<damageGiver>() : nullptr;
    if (!giver)
        return;
    if (collision && contact)
        if (GameObject* fx = giver->HitFx.get())
        {
            const glm::vec3 point = contact->point;
            const glm::vec3 along = glm::cross(gameObject()->right(), point);
            if (GameObject* copy = World::get().instantiate(fx, point, lookRotation(along, point)))
            {
                copy->setActive(true);
                destroy(copy, 0.5f);
            }
        }
    // Health is not clamped: 10 minus 25 leaves -15, which the test at the top treats like 0.
    hp -= giver->DamageToGive;
    showFill();
}

void Health_Bar::OnHit()
{
    hp = 0;
    Die();
}

void Health_Bar::OnHit(std::int32_t amount, GameObject* effect, glm::vec3 position, glm::quat rotation)
{
    if (died)
        return;
    playBlowSound(clips);
    hp -= amount;
    if (effect)
        if (GameObject* copy = World::get().instantiate(effect, position, rotation))
            copy->setActive(true);
    // Tested after the subtraction, so an amount of 30 against 30 health kills at once.
    if (hp <= 0)
        Die();
}

void Health_Bar::OnHitEffect(std::int32_t amount, GameObject* effect, glm::vec3 position, glm::vec3 rotation)
{
    OnHit(amount, effect, position, quatFromEuler(rotation));
}

void Health_Bar::OnHit(std::int32_t amount)
{
    if (died)
        return;
    playBlowSound(clips);
    hp -= amount;
    if (hp <= 0)
        Die();
}

void Health_Bar::Die()
{
    // Once per body: a corpse struck again must not report another kill or ask for another fail.
    if (died)
        return;
    Animator* animator = getComponent<Animator>();
    // Only the tags Player and Enemy have a death. With another tag nothing happens here and died
    // stays false, so later hits still count.
    if (compareTag("Player"))
    {
        died = true;
        if (animator)
            animator->setTrigger("Dead");
        playBlowSound(gunhitclips);
        if (Game_PlayScript* flow = Game_PlayScript::instance.get())
            flow->OnFailAfter(2.0f);
    }
    else if (compareTag("Enemy"))
    {
        died = true;
        if (FightingPed* ped = getComponent<FightingPed>())
            ped->dead = true;
        if (animator)
        {
            // The large form's blows throw the body differently: death animation 1, else 2.
            animator->setInteger("type", RobotTransformManager::isHulk ? 1 : 2);
            // The type is set first, so it is already in place when the trigger fires.
            animator->setTrigger("Dead");
        }
        playBlowSound(gunhitclips);
        invoke("offthis_obj", 4.0f);
        if (Levels_Handler* handler = Levels_Handler::instance.get())
            handler->EnemyKilled();
    }
}

void Health_Bar::offthis_obj()
{
    gameObject()->setActive(false);
}

void Health_Bar::off_enemyhealthbar()
{
    if (Image* bar = HealthBar.get(); bar && bar->gameObject()->parent())
        bar->gameObject()->parent()->setActive(false);
}

void Health_Bar::ResetTook()
{
    Took = false;
}
