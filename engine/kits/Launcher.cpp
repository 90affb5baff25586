#include "engine/kits/Launcher.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace zorvel
{
ZV_DEFINE_TYPE(ProjectileLauncher)

namespace
{
/// Game time is summed from float steps; a shot due exactly on the interval must not wait a frame.
constexpr double kIntervalSlack = 1e-6;
} // namespace

void ProjectileLauncher::registerType(TypeBuilder<ProjectileLauncher>& t)
{
    t.field("projectile", &ProjectileLauncher::projectile);
    t.field("muzzles", &ProjectileLauncher::muzzles);
    t.field("fireInterval", &ProjectileLauncher::fireInterval);
    t.field("ammunition", &ProjectileLauncher::ammunition);
    t.field("projectilesPerShot", &ProjectileLauncher::projectilesPerShot);
    t.field("spread", &ProjectileLauncher::spread);
    t.field("force", &ProjectileLauncher::force);
    t.field("projectileLifetime", &ProjectileLauncher::projectileLifetime);
    t.field("fireSound", &ProjectileLauncher::fireSound);
    t.field("shotsFired", &ProjectileLauncher::shotsFired, Field::Private);
    t.operation("Fire", &ProjectileLauncher::Fire);
}

void ProjectileLauncher::Fire()
{
    fire();
}

bool ProjectileLauncher::fire()
{
    GameObject* shape = projectile.get();
    if (!shape || ammunition == 0)
        return false;
    if (Time::time - m_lastShot + kIntervalSlack < static_cast<double>(fireInterval))
        return false;
    m_lastShot = Time::time;
    if (ammunition > 0)
        --ammunition;
    ++shotsFired;

    // Every live muzzle shoots; with none, the weapon's own object does. The muzzles are walked in
    // place (destructions wait for the end of the frame), as a list made at each shot would cost an
    // allocation per shot.
    GameObject* first = nullptr;
    const auto shootFrom = [&](GameObject* muzzle)
    {
        if (!first)
            first = muzzle;
        for (int i = 0; i < projectilesPerShot; ++i)
        {
            glm::quat aim = muzzle->rotation();
            if (spread > 0.0f)
                aim = aim *
                      quatFromEuler(glm::vec3(Random::range(-spread, spread), Random::range(-spread, spread), 0.0f));
            GameObject* shot = World::get().instantiate(shape, muzzle->position(), aim);
            if (!shot)
                continue;
            // Templates are kept inactive in the scene; the copy flies.
            shot->setActive(true);
            if (Rigidbody* body = shot->getComponent<Rigidbody>())
                body->setVelocity(aim * glm::vec3(0.0f, 0.0f, force));
            if (projectileLifetime > 0.0f)
                World::get().destroy(shot, projectileLifetime);
        }
    };
    for (std::size_t i = 0; i < muzzles.size(); ++i)
        if (GameObject* muzzle = muzzles[i].get())
            shootFrom(muzzle);
    if (!first)
        shootFrom(gameObject());

    if (fireSound)
    {
        if (AudioSource* source = getComponent<AudioSource>())
            source->playOneShot(fireSound);
        else
            Audio::playClipAtPoint(fireSound, first->position());
    }
    return true;
}
} // namespace zorvel
