/*
 * Runs a stationary shooter that faces its target and fires on a delay. While the target is near,
 * update() schedules a LaunchWeapon() each frame, and each of these asks the current weapon's
 * launcher to fire a second later. Die() sets the dead flag, which stops further scheduling, then
 * removes the weapon, reports the kill and hides the object after a pause.
 */
#include "game/combat/EnemyShoot.h"

#include <glm/geometric.hpp>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/kits/Launcher.h"
#include "game/state/Levels_Handler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(EnemyShoot)

void EnemyShoot::registerType(TypeBuilder<EnemyShoot>& t)
{
    t.field("Target", &EnemyShoot::Target);
    t.field("anim", &EnemyShoot::anim);
    t.field("shoot", &EnemyShoot::shoot);
    t.field("WeaponLists", &EnemyShoot::WeaponLists);
    t.field("CurrentWeapon", &EnemyShoot::CurrentWeapon);
    t.field("dead", &EnemyShoot::dead);

    t.operation("LaunchWeapon", &EnemyShoot::LaunchWeapon);
    t.operation("onHit", &EnemyShoot::onHit);
    t.operation("Die", &EnemyShoot::Die);
    t.operation("offthis_obj", &EnemyShoot::offthis_obj);
}

void EnemyShoot::update()
{
    GameObject* target = Target.get();
    // A distance of exactly 20 is already out of range. The null test comes first because the
    // distance needs the target's position.
    if (!target || dead || glm::distance(gameObject()->position(), target->position()) >= 20.0f)
        return;
    if (Animator* a = anim.get())
        a->setBool("Shoot", true);
    const glm::vec3 own = gameObject()->position();
    const glm::vec3 aim = target->position();
    // The target's height is replaced by its own, so the shooter turns about the vertical axis and
    // does not tilt toward a higher or lower player.
    gameObject()->lookAt(glm::vec3(aim.x, own.y, aim.z));
    // One launch a frame; the launcher's own fire interval decides which of them shoot.
    invoke("LaunchWeapon", 1.0f);
}

// Does not check the range again, so launches scheduled before the target left still reach the
// launcher for up to a second.
void EnemyShoot::LaunchWeapon()
{
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<std::int32_t>(WeaponLists.size()))
        return;
    // After the death the weapon is gone and the launches still scheduled find nothing.
    GameObject* weapon = WeaponLists[static_cast<std::size_t>(CurrentWeapon)].get();
    if (!weapon)
        return;
    if (ProjectileLauncher* launcher = weapon->getComponent<ProjectileLauncher>())
        launcher->fire();
}

void EnemyShoot::onHit()
{
    if (Animator* a = anim.get())
        a->setTrigger("Hit");
}

void EnemyShoot::Die()
{
    // One death per opponent: a second call would report a second kill.
    if (dead)
        return;
    dead = true;
    if (Animator* a = anim.get())
        a->setTrigger("Dead");
    if (GameObject* weapon = shoot.get())
        destroy(weapon);
    // Leaves 5 s for the death animation before the object is hidden; the kill below is counted at
    // once.
    invoke("offthis_obj", 5.0f);
    if (Levels_Handler* handler = Levels_Handler::instance.get())
        handler->EnemyKilled();
}

void EnemyShoot::offthis_obj()
{
    gameObject()->setActive(false);
}
