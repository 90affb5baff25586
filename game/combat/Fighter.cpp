/*
 * Carries out the player's combo attacks with real hits. A button calls arm(), which starts the
 * animation and stores the limbs, reaction, target layer and hit window from one table row. While
 * the window is open, fixedUpdate() passes the stored limbs to strike(), which looks for enemy
 * colliders around them, sets off the reaction and lowers the health. Entering the "Movement"
 * state clears the stored attack.
 */
#include "game/combat/Fighter.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/combat/FighterEnemy.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Fighter)

namespace
{
/// m, reach of a strike around the centre of the limb's box.
constexpr float kStrikeRadius = 0.2f;
// Both damages are taken off per collider found, not per attack: a two-limb punch whose spheres
// each find one collider of the same enemy costs it 0.16 in that step.
constexpr float kOneLimbDamage = 0.15f;
constexpr float kTwoLimbDamage = 0.08f;
/// s before the attack and reaction numbers go back to 0, long enough for the animators to see them.
constexpr float kNumberResetDelay = 0.1f;

/// One row per combo button: its animation, limbs, reaction, hit window and target layer.
struct ComboMove
{
    std::int32_t hitNumber;
    // A pointer to a member, so one constant table can serve all fighters; arm() applies it to its
    // own object to get the actual collider.
    Ref<Collider> Fighter::*limb;
    /// Second limb, or null to leave the stored one as it is.
    Ref<Collider> Fighter::*secondLimb;
    std::int32_t reactionNumber;
    // Seconds, counted from the button press, during which the limbs can hit.
    float hitWindow;
    const char* layer;
};

// The order matters: the buttons pass fixed row indices to arm(), 0 to 2 for the punches and 3 to
// 5 for the kicks. PunchButton2() takes row 1, so it plays attack 2 with both hands and looks for
// "Body" colliders for 1.5 s.
const ComboMove kCombo[] = {
    {1, &Fighter::hitBoxRightHand, nullptr, 1, 0.5f, "Head"},
    {2, &Fighter::hitBoxRightHand, &Fighter::hitBoxLeftHand, 2, 1.5f, "Body"},
    {3, &Fighter::hitBoxLeftUpperHand, nullptr, 3, 0.3f, "Body"},
    {4, &Fighter::hitBoxRightLeg, nullptr, 4, 0.4f, "Body"},
    {5, &Fighter::hitBoxRightLeg, nullptr, 5, 0.4f, "Head"},
    {6, &Fighter::hitBoxRightLeg, nullptr, 6, 0.5f, "Body"},
};
} // namespace

void Fighter::registerType(TypeBuilder<Fighter>& t)
{
    t.field("hitBoxLeftHand", &Fighter::hitBoxLeftHand);
    t.field("hitBoxLeftUpperHand", &Fighter::hitBoxLeftUpperHand);
    t.field("hitBoxRightHand", &Fighter::hitBoxRightHand);
    t.field("hitBoxRightUpperHand", &Fighter::hitBoxRightUpperHand);
    t.field("hitBoxLeftLeg", &Fighter::hitBoxLeftLeg);
    t.field("hitBoxLeftUpperLeg", &Fighter::hitBoxLeftUpperLeg);
    t.field("hitBoxRightLeg", &Fighter::hitBoxRightLeg);
    t.field("hitBoxRightUpperLeg", &Fighter::hitBoxRightUpperLeg);
    t.field("hitBoxCollisionActiveTime", &Fighter::hitBoxCollisionActiveTime, Field::Private);
    t.field("otherRef", &Fighter::otherRef, Field::Private);
    t.field("otherRef2", &Fighter::otherRef2, Field::Private);
    t.field("layerMaskNameRef", &Fighter::layerMaskNameRef, Field::Private);
    t.field("reactionNumberRef", &Fighter::reactionNumberRef, Field::Private);
    t.field("playerHealth", &Fighter::playerHealth, Field::Private);
    t.field("audio", &Fighter::audio, Field::Private);

    t.operation("PunchButton1", &Fighter::PunchButton1);
    t.operation("PunchButton2", &Fighter::PunchButton2);
    t.operation("PunchButton3", &Fighter::PunchButton3);
    t.operation("KickButton1", &Fighter::KickButton1);
    t.operation("KickButton2", &Fighter::KickButton2);
    t.operation("KickButton3", &Fighter::KickButton3);
    // arm() and strike() schedule these two resets by name, so a changed string must change in
    // their invoke calls as well.
    t.operation("ResetHitNumber", &Fighter::ResetHitNumber);
    t.operation("ResetReactionNumber", &Fighter::ResetReactionNumber);
    t.operation("LookAtEnemy", &Fighter::LookAtEnemy);
}

void Fighter::start()
{
    GameObject* found = nullptr;
    // The search visits all objects but keeps the first active one with this name; with no match
    // playerHealth stays null.
    World::get().forEachObject(
        [&](GameObject* o)
        {
            if (!found && o->activeInHierarchy() && o->name() == "Player1Life (1)")
                found = o;
        });
    playerHealth = found;
    audio = getComponent<AudioSource>();
}

// Starts the attack of one table row, and only from the "Idle" state, so a press during another
// attack cannot replace its limbs, layer or window halfway.
void Fighter::arm(std::size_t row)
{
    Animator* a = getComponent<Animator>();
    if (!a || !a->isName("Idle"))
        return;
    const ComboMove& move = kCombo[row];
    a->setInteger("HitNumber", move.hitNumber);
    a->setTrigger("HitTrigger");
    invoke("ResetHitNumber", kNumberResetDelay);
    otherRef = this->*move.limb;
    // Rows without a second limb leave otherRef2 alone; it is fixedUpdate() that clears it, in the
    // "Movement" state.
    if (move.secondLimb)
        otherRef2 = this->*move.secondLimb;
    reactionNumberRef = move.reactionNumber;
    hitBoxCollisionActiveTime = move.hitWindow;
    layerMaskNameRef = move.layer;
}

void Fighter::PunchButton1()
{
    arm(0);
}

void Fighter::PunchButton2()
{
    arm(1);
}

void Fighter::PunchButton3()
{
    arm(2);
}

void Fighter::KickButton1()
{
    arm(3);
}

void Fighter::KickButton2()
{
    arm(4);
}

void Fighter::KickButton3()
{
    arm(5);
}

void Fighter::fixedUpdate()
{
    // Counts down before the test below and runs on below zero between attacks, which does no harm
    // because arm() sets it afresh.
    hitBoxCollisionActiveTime -= Time::deltaTime;
    Animator* a = getComponent<Animator>();
    if (a && a->isName("Movement"))
    {
        // Back on its feet the player ends whatever slow motion a duel started.
        Time::timeScale = 1.0f;
        otherRef = nullptr;
        otherRef2 = nullptr;
        reactionNumberRef = 0;
        layerMaskNameRef.clear();
        return;
    }
    // All three must hold: a layer, a reaction and time left. A 0.5 s window at a 0.02 s step
    // gives roughly 25 steps in which the strike is tried.
    const bool armed = !layerMaskNameRef.empty() && reactionNumberRef != 0 && hitBoxCollisionActiveTime > 0.0f;
    if (!armed)
        return;
    Collider* first = otherRef.get();
    Collider* second = otherRef2.get();
    // A stored second limb selects the lower damage for each hit and turns the hit log on. Without
    // a first limb nothing is struck.
    if (first && second)
        strike({first, second}, kTwoLimbDamage, true);
    else if (first)
        strike({first}, kOneLimbDamage, false);
}

void Fighter::strike(const std::vector<Collider*>& limbs, float damage, bool logHits)
{
    // The layer narrows the search to the part aimed at: an attack on "Head" does not find
    // colliders on "Body".
    const LayerMask mask = LayerMask::of({layerMaskNameRef});
    // Kept lists: a strike allocates nothing once they have grown.
    std::vector<Collider*>& found = m_found;
    found.clear();
    // Gathers the results of all limbs before any is handled. A collider inside both spheres is
    // listed twice and so is handled twice.
    for (Collider* limb : limbs)
    {
        Physics::overlapSphere(limb->bounds().center, kStrikeRadius, mask, true, m_near);
        found.insert(found.end(), m_near.begin(), m_near.end());
    }

    for (Collider* c : found)
    {
        // The collider belongs to a body part, while the tag, animator and health are looked up on
        // the topmost object of its hierarchy.
        GameObject* root = c->gameObject()->root();
        if (!root->compareTag("Enemy"))
            continue;
        Animator* enemyAnim = root->getComponent<Animator>();
        if (!enemyAnim)
            continue;
        // An open opponent reacts; one already reacting is thrown into the next reaction; one
        // attacking or falling is not touched.
        if (!enemyAnim->isName("Movement"))
        {
            if (!enemyAnim->isTag("HitTag"))
                continue;
            enemyAnim->setTrigger("ActionToReaction");
        }
        if (logHits)
            log(c->gameObject()->name() + " " + root->name());
        // Set before the trigger, so the animator knows which reaction to play when the transition
        // starts; the delayed reset then returns it to 0.
        enemyAnim->setInteger("ReactionNumber", reactionNumberRef);
        enemyAnim->setTrigger("ReactionTrigger");
        invoke("ResetReactionNumber", kNumberResetDelay);

        if (FighterEnemy* enemy = root->getComponent<FighterEnemy>())
        {
            enemy->hideEnemyHealthAmount = 5.0f;
            enemy->enemyHealthAmount -= damage;
            // The health value is used directly as the bar's fill: from 1.0, a one-limb hit leaves
            // 0.85.
            if (Image* bar = enemy->enemyHealth.get())
                bar->setFillAmount(enemy->enemyHealthAmount);
        }
        if (AudioSource* sound = audio.get())
            sound->play();
    }
}

void Fighter::ResetHitNumber()
{
    if (Animator* a = getComponent<Animator>())
        a->setInteger("HitNumber", 0);
}

void Fighter::ResetReactionNumber()
{
    if (GameObject* enemy = findWithTag("Enemy"))
        if (Animator* enemyAnim = enemy->getComponent<Animator>())
            enemyAnim->setInteger("ReactionNumber", 0);
}

// Turns to the nearest object tagged "Enemy" in one pass over them all.
void Fighter::LookAtEnemy()
{
    GameObject* nearest = nullptr;
    // Starting at infinity lets the first enemy be taken whatever its distance; of two equally
    // near, the earlier one stays.
    float best = std::numeric_limits<float>::infinity();
    const glm::vec3 here = transform()->position();
    for (GameObject* enemy : World::get().findGameObjectsWithTag("Enemy"))
    {
        const glm::vec3 d = enemy->position() - here;
        // Squared lengths order the same way as lengths and need no square root: an offset of (3,
        // 0, 4) compares as 25 instead of 5.
        const float squared = glm::dot(d, d);
        if (squared < best)
        {
            best = squared;
            nearest = enemy;
        }
    }
    // Without enemies the fighter keeps its facing.
    if (nearest)
        transform()->lookAt(nearest->position());
}
