/*
 * Filters hits on a body part and forwards them to the Health_Bar of its body. Both physics
 * callbacks check the ready flag and the Hit tag, then call relay, which closes the gate,
 * schedules its reopening and picks an ordinary blow or an outright kill. A direct call to
 * ondamage ignores the gate.
 */
#include "game/combat/HitBoxEnemy.h"

#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/combat/Health_Bar.h"
#include "game/combat/RobotTransformManager.h"

using namespace zorvel;

ZV_DEFINE_TYPE(HitBoxEnemy)

namespace
{
/// Copies of the three bullet templates: the only projectiles that strike a relay by contact.
constexpr std::string_view kBulletNames[] = {"bullet_normal(Clone)", "bullet_normal spider(Clone)",
                                             "bullet_normal 1(Clone)"};

bool isBullet(const GameObject& o)
{
    // The whole name has to match, copy suffix included, so renaming a template stops its copies
    // from counting as bullets.
    for (std::string_view name : kBulletNames)
        if (o.name() == name)
            return true;
    return false;
}
} // namespace

void HitBoxEnemy::registerType(TypeBuilder<HitBoxEnemy>& t)
{
    t.field("parentobj", &HitBoxEnemy::parentobj);
    t.field("resetanim", &HitBoxEnemy::resetanim, Field::Private);

    t.operation("ondamage", &HitBoxEnemy::ondamage);
    t.operation("onresetcharacterhit", &HitBoxEnemy::onresetcharacterhit);
}

void HitBoxEnemy::start()
{
    resetanim = true;
}

void HitBoxEnemy::onTriggerEnter(Component& other)
{
    if (!resetanim || !other.compareTag("Hit"))
        return;
    relay(&other, nullptr);
}

void HitBoxEnemy::onCollisionEnter(const Collision& collision)
{
    GameObject* other = collision.gameObject;
    if (!resetanim || !other || !other->compareTag("Hit") || !isBullet(*other))
        return;
    relay(nullptr, &collision);
}

void HitBoxEnemy::relay(Component* trigger, const Collision* collision)
{
    // The gate closes before the body is looked up, so a hit that reaches no health also uses up
    // the wait: after one at 0 s, another at 1 s is dropped.
    resetanim = false;
    invoke("onresetcharacterhit", 1.5f);

    GameObject* body = parentobj.get();
    if (!body)
        return;
    Health_Bar* health = body->getComponent<Health_Bar>();
    const auto pass = [&]
    {
        if (!health)
            return;
        if (collision)
            health->OnHit(*collision);
        else if (auto* volume = dynamic_cast<Collider*>(trigger))
            health->OnHit(*volume);
    };
    if (body->compareTag("Player"))
        pass();
    else if (body->compareTag("Enemy"))
    {
        // The large form's every blow is a kill.
        if (RobotTransformManager::isHulk)
            ondamage();
        else
            pass();
    }
}

void HitBoxEnemy::ondamage()
{
    GameObject* body = parentobj.get();
    Health_Bar* health = body ? body->getComponent<Health_Bar>() : nullptr;
    if (!health)
        return;
    // Going straight to Die bypasses blow, where a body with health left would survive the hit.
    health->hp = 0;
    health->Die();
}

void HitBoxEnemy::onresetcharacterhit()
{
    resetanim = true;
}
