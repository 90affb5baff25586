/*
 * Turns blows from objects tagged "Hit" into damage on a bar and passes the result to the
 * opponent's controller. Collisions and triggers both lead to EnemyHealth, which lowers the fill,
 * calls Die or onHit on an EnemyShoot or a ShooterControler, and schedules offhealth. The bar
 * image itself stores the health; there is no separate counter.
 */
#include "game/combat/ShooterHealth.h"

#include <glm/geometric.hpp>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/combat/EnemyShoot.h"
#include "game/combat/Health_Bar.h"
#include "game/combat/RobotTransformManager.h"
#include "game/combat/ShooterControler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(ShooterHealth)

void ShooterHealth::registerType(TypeBuilder<ShooterHealth>& t)
{
    t.field("HealthBar", &ShooterHealth::HealthBar);
    t.field("Target", &ShooterHealth::Target);
    t.field("clips", &ShooterHealth::clips);
    t.field("died", &ShooterHealth::died, Field::Private);

    t.operation("EnemyHealth", &ShooterHealth::EnemyHealth);
    t.operation("offhealth", &ShooterHealth::offhealth);
}

void ShooterHealth::onCollisionEnter(const Collision& collision)
{
    if (collision.gameObject && collision.gameObject->compareTag("Hit"))
        EnemyHealth();
}

void ShooterHealth::onTriggerEnter(Component& other)
{
    if (other.compareTag("Hit"))
        EnemyHealth();
}

void ShooterHealth::EnemyHealth()
{
    GameObject* target = Target.get();
    // A blow counts only while Target is nearer than 15 m; at exactly 15 it is ignored. died turns
    // away further contacts after the fatal one.
    if (died || !target || glm::distance(gameObject()->position(), target->position()) >= 15.0f)
        return;

    if (AudioSource* own = getComponent<AudioSource>())
        own->play();

    // Just one controller is told of the blow: if both are present, EnemyShoot takes it.
    EnemyShoot* standing = getComponent<EnemyShoot>();
    ShooterControler* chasing = getComponent<ShooterControler>();
    Image* bar = HealthBar ? HealthBar->getComponent<Image>() : nullptr;
    // Against the large form a chasing opponent falls in one blow: the fill is emptied here, and
    // the 0.2 taken off below brings it to -0.2, which passes the death test.
    if (bar && chasing && RobotTransformManager::isHulk)
        bar->setFillAmount(0.0f);

    invoke("offhealth", 2.0f);

    // Single precision, as the bar holds it: five blows from full leave a sliver, the sixth kills.
    const float fill = bar ? bar->fillAmount() - 0.2f : 0.0f;
    if (bar)
        bar->setFillAmount(fill);
    // Judged on the value the bar holds after storing, not on the local result. Without a bar,
    // fill is 0 and the first blow kills.
    if ((bar ? bar->fillAmount() : fill) <= 0.0f)
    {
        died = true;
        if (standing)
            standing->Die();
        else if (chasing)
            chasing->Die();
        // Removes this component, not the opponent: ShooterControler still needs its object for
        // the five seconds before it switches it off.
        World::get().destroy(this);
    }
    else if (standing)
        standing->onHit();
    else if (chasing)
        chasing->onHit();

    Health_Bar::playBlowSound(clips);
}

void ShooterHealth::offhealth()
{
    if (AudioSource* own = getComponent<AudioSource>())
        own->stop();
    // The image's parent is switched off, which hides whatever else hangs under it along with the
    // fill.
    if (GameObject* bar = HealthBar.get(); bar && bar->parent())
        bar->parent()->setActive(false);
}
