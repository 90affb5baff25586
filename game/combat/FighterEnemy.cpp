/*
 * Runs a melee opponent from the physics step: it faces the player, casts a chest ray and, on
 * meeting the player, starts a routine that picks an attack. arm() copies one table row into the
 * current-attack fields, and later steps count its window down and strike around the chosen limb.
 * A strike sets off the player's reaction, lowers the player's bar and reports the loss once. The
 * time scale and the movement lock are static, so they act beyond this object.
 */
#include "game/combat/FighterEnemy.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/combat/NavMeshMovement.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/Ironman_Controler.h"

using namespace zorvel;

ZV_DEFINE_TYPE(FighterEnemy)

/// One row of the attack table: what a button arms.
struct FighterEnemy::Attack
{
    std::int32_t hitNumber;
    // A pointer to member lets one constant table serve every opponent; arm() applies it to its
    // own object.
    Ref<Collider> FighterEnemy::*limb;
    std::int32_t reaction;
    // Strikes are tried only while at least 0.4 s remain, so 1.0 leaves about 0.6 s of striking
    // and 1.5 about 1.1 s.
    float window; ///< s
    const char* layer;
    bool countsTowardSlowMotion;
};

namespace
{
using FE = FighterEnemy;
// The table of the six attacks, by button.
const FE::Attack kPunch1{1, &FE::hitBoxRightHand, 1, 1.0f, "Head", true};
const FE::Attack kPunch2{2, &FE::hitBoxRightHand, 2, 1.5f, "Body", false};
const FE::Attack kPunch3{3, &FE::hitBoxLeftUpperHand, 3, 1.0f, "Body", false};
const FE::Attack kKick1{4, &FE::hitBoxRightLeg, 4, 1.0f, "Body", true};
const FE::Attack kKick2{5, &FE::hitBoxRightLeg, 5, 1.0f, "Body", false};
const FE::Attack kKick3{6, &FE::hitBoxRightLeg, 6, 1.0f, "Body", false};

Value rayValue(const FE::Ray& r)
{
    Value::List l;
    l.items = {Value(r.origin), Value(r.direction)};
    return Value(std::move(l));
}

Value hitValue(const RaycastHit& h)
{
    return Value::object(h.gameObject());
}
} // namespace

void FighterEnemy::registerType(TypeBuilder<FighterEnemy>& t)
{
    t.field("hitBoxLeftHand", &FighterEnemy::hitBoxLeftHand);
    t.field("hitBoxLeftUpperHand", &FighterEnemy::hitBoxLeftUpperHand);
    t.field("hitBoxRightHand", &FighterEnemy::hitBoxRightHand);
    t.field("hitBoxRightUpperHand", &FighterEnemy::hitBoxRightUpperHand);
    t.field("hitBoxLeftLeg", &FighterEnemy::hitBoxLeftLeg);
    t.field("hitBoxLeftUpperLeg", &FighterEnemy::hitBoxLeftUpperLeg);
    t.field("hitBoxRightLeg", &FighterEnemy::hitBoxRightLeg);
    t.field("hitBoxRightUpperLeg", &FighterEnemy::hitBoxRightUpperLeg);
    t.field("hitBoxCollisionActiveTime", &FighterEnemy::hitBoxCollisionActiveTime, Field::Private);
    t.field("otherRef", &FighterEnemy::otherRef, Field::Private);
    t.field("layerMaskNameRef", &FighterEnemy::layerMaskNameRef, Field::Private);
    t.field("reactionNumberRef", &FighterEnemy::reactionNumberRef, Field::Private);
    // Rays and ray hits read as [origin, direction] and as the object met.
    t.property("rayFar", "list", [](const FighterEnemy& f) { return rayValue(f.rayFar); });
    t.property("rayNear", "list", [](const FighterEnemy& f) { return rayValue(f.rayNear); });
    t.property("hitFar", "object", [](const FighterEnemy& f) { return hitValue(f.hitFar); });
    t.property("hitNear", "object", [](const FighterEnemy& f) { return hitValue(f.hitNear); });
    t.field("hitFarCheck", &FighterEnemy::hitFarCheck, Field::Private);
    t.field("hitNearCheck", &FighterEnemy::hitNearCheck, Field::Private);
    t.field("attackCheck", &FighterEnemy::attackCheck, Field::Private);
    t.field("slowMoCount", &FighterEnemy::slowMoCount, Field::Private);
    t.field("playerHealth", &FighterEnemy::playerHealth);
    t.field("enemyHealth", &FighterEnemy::enemyHealth);
    t.field("enemyHealthAmount", &FighterEnemy::enemyHealthAmount);
    t.field("hideEnemyHealthAmount", &FighterEnemy::hideEnemyHealthAmount);
    t.field("lostgamecheck", &FighterEnemy::lostgamecheck, Field::Private);
    t.field("audio", &FighterEnemy::audio, Field::Private);
    t.field("activeDeactiveCheck", &FighterEnemy::activeDeactiveCheck, Field::Private);

    t.operation("LookAtPlayer", &FighterEnemy::LookAtPlayer);
    t.operation("PunchButton1", &FighterEnemy::PunchButton1);
    t.operation("PunchButton2", &FighterEnemy::PunchButton2);
    t.operation("PunchButton3", &FighterEnemy::PunchButton3);
    t.operation("KickButton1", &FighterEnemy::KickButton1);
    t.operation("KickButton2", &FighterEnemy::KickButton2);
    t.operation("KickButton3", &FighterEnemy::KickButton3);
    t.operation("LaunchAttack", &FighterEnemy::LaunchAttack);
    t.operation("ResetHitNumber", &FighterEnemy::ResetHitNumber);
    t.operation("ResetReactionNumber", &FighterEnemy::ResetReactionNumber);
    t.operation("offthis_obj", &FighterEnemy::offthis_obj);
    t.operation("INc_enemyhealthamount", &FighterEnemy::INc_enemyhealthamount);
    t.operation("AttackCallsNear", &FighterEnemy::AttackCallsNear);
}

void FighterEnemy::start()
{
    enemyHealthAmount = 1.0f;
    hideEnemyHealthAmount = 0.0f;
    lostgamecheck = true;
    audio = getComponent<AudioSource>();
}

// The order matters: the window is counted down before it is tested, and the turn toward the
// player comes before the ray, which follows the forward direction. An attack started by the ray
// strikes on the next step at the earliest.
void FighterEnemy::fixedUpdate()
{
    Animator* anim = getComponent<Animator>();
    GameObject* self = gameObject();

    // The band below zero makes the death run once: it leaves the health at -0.2, outside the band.
    if (enemyHealthAmount > -0.2f && enemyHealthAmount <= 0.0f)
    {
        if (anim)
            anim->setTrigger("Death");
        enemyHealthAmount = -0.2f;
        invoke("offthis_obj", 5.0f);
        activeDeactiveCheck = true;
    }

    GameObject* container = enemyHealth ? enemyHealth->gameObject()->parent() : nullptr;
    if (hideEnemyHealthAmount > 0.0f)
    {
        // A value of 5 lasts about 50 steps; it counts steps, not seconds.
        hideEnemyHealthAmount -= 0.1f;
        if (container)
            container->setActive(true);
    }
    else if (container)
        container->setActive(false);

    hitBoxCollisionActiveTime -= Time::deltaTime;

    LookAtPlayer();

    // Any state but "Movement" counts as attacking. While the animator has yet to leave "Movement"
    // after arm(), strikes wait but the window already runs.
    const bool attacking = anim && !anim->currentState().isName("Movement");
    // Between 0.4 and 0 s neither branch runs: striking is over, but the movement lock, time scale
    // and armed fields stay as they are until the window ends.
    if (hitBoxCollisionActiveTime >= 0.4f && attacking)
    {
        NavMeshMovement::canMove = false;
        if (slowMoCount > 2)
            Time::timeScale = 0.3f;
        // Called on each step of the striking part, so the limb is tested along its swing and not
        // just once.
        if (otherRef && !layerMaskNameRef.empty() && reactionNumberRef != 0 && hitBoxCollisionActiveTime > 0.0f)
            LaunchAttack(otherRef.get(), layerMaskNameRef, reactionNumberRef);
    }
    else if (hitBoxCollisionActiveTime <= 0.0f)
    {
        // The slow attack's end passes 0.5 for one step; the next step restores normal time.
        if (slowMoCount >= 3)
        {
            // Going back to 1 and not 0 sets the rhythm of the slow attacks: the count runs 1, 2,
            // 3 (slow), then 2, 3 (slow) again.
            Time::timeScale = 0.5f;
            slowMoCount = 1;
        }
        else
            Time::timeScale = 1.0f;
        // This branch repeats on every step once the window has run out, so it overwrites a lock
        // or time scale set elsewhere.
        NavMeshMovement::canMove = true;
        reactionNumberRef = 0;
        otherRef = nullptr;
        layerMaskNameRef.clear();
    }

    rayNear.origin = self->position() + self->up() * 0.7f;
    rayNear.direction = self->forward();
    if (Physics::raycast(rayNear.origin, rayNear.direction, 2.8f, hitNear))
    {
        // Whatever the ray meets decides, so an obstacle in front of the player holds the attack
        // back. The root carries the tag, as the collider may sit on a child.
        GameObject* met = hitNear.gameObject();
        if (met && met->root()->compareTag("Player"))
        {
            hitNearCheck = true;
            AttackCallsNear();
        }
        else
            hitNearCheck = false;
    }
}

void FighterEnemy::LookAtPlayer()
{
    if (GameObject* player = findWithTag("Player"))
        gameObject()->lookAt(player->position());
}

// Makes a table row the current attack. A refused call changes nothing, neither the slow-motion
// count nor an attack still running.
void FighterEnemy::arm(const Attack& attack)
{
    Animator* anim = getComponent<Animator>();
    // Attacks start only from its fighting stance, never mid-attack, mid-reaction or dead.
    if (!anim || !anim->currentState().isName("Movement"))
        return;
    if (attack.countsTowardSlowMotion)
        slowMoCount += 1;
    LookAtPlayer();
    anim->setInteger("HitNumber", attack.hitNumber);
    anim->setTrigger("HitTrigger");
    invoke("ResetHitNumber", 0.1f);
    // Limb, reaction, window and layer belong together: fixedUpdate() strikes only with all four
    // set, and clears limb, reaction and layer when the window ends.
    otherRef = this->*attack.limb;
    reactionNumberRef = attack.reaction;
    hitBoxCollisionActiveTime = attack.window;
    layerMaskNameRef = attack.layer;
}

void FighterEnemy::PunchButton1()
{
    arm(kPunch1);
}

void FighterEnemy::PunchButton2()
{
    arm(kPunch2);
}

void FighterEnemy::PunchButton3()
{
    arm(kPunch3);
}

void FighterEnemy::KickButton1()
{
    arm(kKick1);
}

void FighterEnemy::KickButton2()
{
    arm(kKick2);
}

void FighterEnemy::KickButton3()
{
    arm(kKick3);
}

// Looks for colliders of one layer within 0.2 of the limb's centre and handles each that belongs
// to the player. A hit counts only while the player's animator is in "Idle" or a state tagged
// "HitTag"; otherwise there is no reaction, damage or sound.
void FighterEnemy::LaunchAttack(Collider* other, std::string layerMaskName, std::int32_t reactionNumber)
{
    if (!other)
        return;
    const int layer = Layers::lookup(layerMaskName);
    // A negative index must not reach the shift below, which would be undefined. Layer 3, for
    // example, gives the mask 8.
    if (layer < 0)
        return; // no collider was ever put on that layer
    Image* bar = playerHealth ? playerHealth->getComponent<Image>() : nullptr;
    Physics::overlapSphere(other->bounds().center, 0.2f, LayerMask{1u << layer}, true, m_struck);
    for (Collider* hit : m_struck)
    {
        GameObject* root = hit->gameObject()->root();
        if (!root->compareTag("Player"))
            continue;
        Animator* player = root->getComponent<Animator>();
        bool open = false;
        if (player)
        {
            const AnimatorStateInfo state = player->currentState();
            if (state.isName("Idle"))
                open = true;
            else if (state.isTag("HitTag"))
            {
                // Already reacting: the reaction starts over.
                player->setTrigger("ActionToReaction");
                open = true;
            }
        }
        // The bar's fill is itself the health lowered here: a counted hit takes 0.1 and stops at
        // 0, so 0.05 becomes 0 and not -0.05.
        if (open)
        {
            player->setInteger("ReactionNumber", reactionNumber);
            player->setTrigger("ReactionTrigger");
            invoke("ResetReactionNumber", 0.1f);
            if (bar)
                bar->setFillAmount(std::max(0.0f, bar->fillAmount() - 0.1f));
            if (AudioSource* sound = audio.get())
                sound->play();
        }
        // Tested even when the hit did not count. The flag is cleared before OnFail() runs, so the
        // loss is reported once until start() sets it again.
        if (bar && bar->fillAmount() <= 0.0f && lostgamecheck)
        {
            lostgamecheck = false;
            if (Game_PlayScript* flow = Game_PlayScript::instance.get())
                flow->OnFail();
        }
    }
}

void FighterEnemy::ResetHitNumber()
{
    if (Animator* anim = getComponent<Animator>())
        anim->setInteger("HitNumber", 0);
}

void FighterEnemy::ResetReactionNumber()
{
    if (GameObject* player = findWithTag("Player"))
        if (Animator* anim = player->getComponent<Animator>())
            anim->setInteger("ReactionNumber", 0);
}

// The opponent is already inactive when the mission counts it. With no controller or mission
// component, only the switch-off happens.
void FighterEnemy::offthis_obj()
{
    gameObject()->setActive(false);
    GameObject* controller = findWithTag("GameController");
    if (Ironman_Controler* mission = controller ? controller->getComponent<Ironman_Controler>() : nullptr)
        mission->Counter_enemy();
}

// Sets full health instead of adding to it, which also lifts the value out of the death band.
void FighterEnemy::INc_enemyhealthamount()
{
    enemyHealthAmount = 1.0f;
}

void FighterEnemy::AttackCallsNear()
{
    // Asked every frame while near; with a check under way the routine would end at once, so none
    // is started.
    if (!attackCheck)
        return;
    startRoutine(attackCallsNear());
}

Routine FighterEnemy::attackCallsNear()
{
    // Tested again because the flag is cleared inside the routine: if two were started before
    // either ran, only the first goes on.
    if (!attackCheck)
        co_return;
    attackCheck = false;
    // The upper limit is excluded, so 0 and 2 punch while 1 and 3 kick. The wait follows even if
    // arm() refused the attack.
    switch (Random::range(0, 4))
    {
    case 0:
    case 2:
        PunchButton1();
        break;
    default:
        KickButton1();
        break;
    }
    co_await zorvel::wait(2.0);
    attackCheck = true;
}
