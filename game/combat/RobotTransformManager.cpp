/*
 * Swaps the player between a small body and one of four large ones, in two phases. The first calls
 * the controller's onfirethrow, hides the controls and changes isHulk at once; a delayed invoke
 * then runs onlargeplayer or onsmallplayer, which swaps bodies, avatar and gaits and brings the
 * controls back. Robot_transform alternates the direction through its own Robot flag, while
 * playertransformbighulk and playertransformation start one direction directly. isHulk is static,
 * and other classes such as ShooterHealth read it.
 */
#include "game/combat/RobotTransformManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/kits/EffectEvents.h"
#include "game/combat/BasicBehaviour.h"
#include "game/combat/MoveBehaviour.h"
#include "game/state/Dialogs_Panels.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RobotTransformManager)

bool RobotTransformManager::isHulk = false;

namespace
{
/// s from the transformation animation to the body change.
constexpr float kTransformTime = 2.5f;
/// The same for the transformation bound directly to the large body.
constexpr float kBigHulkTime = 2.0f;

// An empty reference is skipped, so a body or button left unassigned does not interrupt a change
// of form.
void setActive(const Ref<GameObject>& o, bool on)
{
    if (GameObject* g = o.get())
        g->setActive(on);
}

void hideControls()
{
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->ClearUI();
}

void showControls()
{
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->ShowUI();
}

/// The glow the transformation animation lit (through the player's effect events) goes out with
/// the change of body.
void endTransformEffect(const Component& self)
{
    if (EffectEvents* fx = self.getComponent<EffectEvents>())
        fx->StopEffect();
}

/// One row per character of the selection screen: the body shown and the rig it uses.
struct LargeBody
{
    // These are pointers to members, not objects, because the table using them is static and
    // outlives any one player. Each use resolves them against the current instance, as in
    // this->*row.body.
    Ref<GameObject> RobotTransformManager::*body;
    std::string RobotTransformManager::*avatar;
};
} // namespace

void RobotTransformManager::registerType(TypeBuilder<RobotTransformManager>& t)
{
    t.field("player_transformbar", &RobotTransformManager::player_transformbar);
    t.staticField("isHulk", &RobotTransformManager::isHulk);
    t.field("decrease_transform_rate", &RobotTransformManager::decrease_transform_rate, Field::Private);
    t.field("simplehulk", &RobotTransformManager::simplehulk);
    t.field("bighulk", &RobotTransformManager::bighulk);
    t.field("bigpanther", &RobotTransformManager::bigpanther);
    t.field("bighulk123", &RobotTransformManager::bighulk123);
    t.field("bigantman", &RobotTransformManager::bigantman);
    t.field("transformbtn", &RobotTransformManager::transformbtn);
    t.field("transformbtnpan", &RobotTransformManager::transformbtnpan);
    t.field("transformbtnant", &RobotTransformManager::transformbtnant);
    t.field("transformbtnhulk", &RobotTransformManager::transformbtnhulk);
    t.field("smipleavatar", &RobotTransformManager::smipleavatar);
    t.field("bigavatar", &RobotTransformManager::bigavatar);
    t.field("bigavatarpanther", &RobotTransformManager::bigavatarpanther);
    t.field("bigavatarhulk", &RobotTransformManager::bigavatarhulk);
    t.field("bigavatarantman", &RobotTransformManager::bigavatarantman);
    t.field("Robot", &RobotTransformManager::Robot, Field::Private);

    t.operation("Robot_transform", &RobotTransformManager::Robot_transform);
    t.operation("playertransformation", &RobotTransformManager::playertransformation);
    t.operation("playertransformbighulk", &RobotTransformManager::playertransformbighulk);
    t.operation("onlargeplayer", &RobotTransformManager::onlargeplayer);
    t.operation("onsmallplayer", &RobotTransformManager::onsmallplayer);
}

// isHulk is static and would otherwise carry the previous level's form into this one; Robot
// belongs to the instance and is not touched here.
void RobotTransformManager::start()
{
    // Every level load starts in the small form.
    isHulk = false;
    setActive(transformbtn, true);
    setActive(transformbtnpan, false);
    setActive(transformbtnant, false);
    setActive(transformbtnhulk, false);
}

void RobotTransformManager::Robot_transform()
{
    // Logged before the flip, so "True" means that this press turns the player large.
    log(std::string(" Roboted ") + (Robot ? "True" : "False"));
    const bool wasRobot = Robot;
    // Starting from true, the first press stores false and turns large; the second stores true and
    // turns small. This is the one place that flips Robot, so the direct operations leave it as it
    // was.
    Robot = !Robot;
    if (!wasRobot)
    {
        playertransformation();
        return;
    }
    turnLarge(kTransformTime);
}

void RobotTransformManager::playertransformbighulk()
{
    turnLarge(kBigHulkTime);
}

void RobotTransformManager::turnLarge(float delay)
{
    if (BasicBehaviour* controller = getComponent<BasicBehaviour>())
        controller->onfirethrow();
    hideControls();
    // Set before the delay, so a blow that lands while the change is still playing already counts
    // as one from the large form in ShooterHealth.
    isHulk = true;
    // The string names the operation registered in registerType, so renaming the method means
    // changing both.
    invoke("onlargeplayer", delay);
}

void RobotTransformManager::playertransformation()
{
    // In the small form there is nothing to undo; without this return the controls would vanish
    // for 2.5 s and the throw would play for no change.
    if (!isHulk)
        return;
    isHulk = false;
    hideControls();
    if (BasicBehaviour* controller = getComponent<BasicBehaviour>())
        controller->onfirethrow();
    invoke("onsmallplayer", kTransformTime);
}

void RobotTransformManager::onlargeplayer()
{
    // Indexed by the saved "SelectedHorse".
    static const LargeBody kBodies[] = {
        {&RobotTransformManager::bighulk, &RobotTransformManager::bigavatar},
        {&RobotTransformManager::bigpanther, &RobotTransformManager::bigavatarpanther},
        {&RobotTransformManager::bigantman, &RobotTransformManager::bigavatarantman},
        {&RobotTransformManager::bighulk123, &RobotTransformManager::bigavatarhulk},
    };
    setActive(simplehulk, false);
    // The saved number is a row index, and the rows do not follow the header's order: 2 gives
    // bigantman and 3 gives bighulk123. Reordering the table would change the body behind an
    // existing save.
    const int selected = Prefs::GetInt(Keys::SelectedHorse, 0);
    // The index comes from saved preferences, so it is checked against the table size before the
    // read; valid values are 0 to 3.
    if (selected >= 0 && selected < static_cast<int>(std::size(kBodies)))
    {
        const LargeBody& row = kBodies[selected];
        Animator* a = getComponent<Animator>();
        // A missing Animator costs only the avatar and the "Hulk" bool; the body is still shown.
        if (a)
            a->avatar = this->*row.avatar;
        setActive(this->*row.body, true);
        showControls();
        if (a)
            a->setBool("Hulk", true);
        setGaits();
    }
    // Outside the range check, so the glow goes out whichever index was saved.
    endTransformEffect(*this);
}

void RobotTransformManager::onsmallplayer()
{
    // All four large bodies are hidden instead of just the selected one, so the result does not
    // depend on "SelectedHorse" still holding the value used when turning large.
    setActive(bighulk, false);
    setActive(bighulk123, false);
    setActive(bigantman, false);
    setActive(bigpanther, false);
    setActive(simplehulk, true);
    Animator* a = getComponent<Animator>();
    if (a)
        a->avatar = smipleavatar;
    showControls();
    if (a)
        a->setBool("Hulk", false);
    endTransformEffect(*this);
    setGaits();
}

// Lowers runSpeed from the MoveBehaviour default of 1.0 to 0.7 and leaves sprintSpeed alone. Both
// directions call it, so the small form also runs at 0.7 after a return.
void RobotTransformManager::setGaits()
{
    if (MoveBehaviour* walking = getComponent<MoveBehaviour>())
    {
        walking->walkSpeed = 0.15f;
        walking->runSpeed = 0.7f;
    }
}
