/*
 * Drives a rescue level from three sources: the per-frame timer, commands that arrive through the
 * registered operations, and cut-scene tables played as routines. Destinations advance
 * destinpickercount, which together with the level index selects the next scene or the success
 * call. Spray commands advance totalfirecount, with isfire closing the gate while one runs. A
 * table row is a list of actions that perform() maps onto object sets, camera, player and
 * controls, followed by a wait and the next row. Objects are reached through null-tolerant
 * helpers, so an unassigned reference skips its action and the sequence continues.
 */
#include "game/world/RescueController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/BasicBehaviour.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/GlobalScripts.h"
#include "game/world/Firechecker.h"
#include "game/world/SmoothFollow.h"
#include "game/world/TargetPod.h"
#include "game/world/showpickingscene.h"
#include "game/world/showpickingscene1.h"
#include "game/world/showscene.h"

using namespace zorvel;

ZV_DEFINE_TYPE(RescueController)

void RescueController::registerType(TypeBuilder<RescueController>& t)
{
    t.field("UIcanvas", &RescueController::UIcanvas);
    t.field("MainCamera", &RescueController::MainCamera);
    t.field("SmoothCamera", &RescueController::SmoothCamera);
    t.field("Player", &RescueController::Player);
    t.field("Arrow", &RescueController::Arrow);
    t.field("personmsg", &RescueController::personmsg);
    t.field("timecountdown", &RescueController::timecountdown);
    t.field("sj", &RescueController::sj);
    t.field("Level1", &RescueController::Level1);
    t.field("LayonGround", &RescueController::LayonGround);
    t.field("Hangwithwall", &RescueController::Hangwithwall);
    t.field("Firerescue", &RescueController::Firerescue);
    t.field("FreeFall", &RescueController::FreeFall);
    t.field("B_FreeFall", &RescueController::B_FreeFall);
    t.field("destinpickercount", &RescueController::destinpickercount, Field::Private);
    t.field("totalfirecount", &RescueController::totalfirecount, Field::Private);
    t.field("time", &RescueController::time, Field::Private);
    t.field("timecheck", &RescueController::timecheck, Field::Private);
    t.field("isfire", &RescueController::isfire, Field::Private);

    // The delayed calls below name "sprayagain", "off_personmsg" and "off_firemsg" as strings, so
    // renaming one of these operations means changing its invoke() call too.
    t.operation("intial_timesetting", &RescueController::intial_timesetting);
    t.operation("starton_failtime", &RescueController::starton_failtime);
    t.operation("updatecontroles", &RescueController::updatecontroles);
    t.operation("shownextobjs", &RescueController::shownextobjs);
    t.operation("startsprayanim", &RescueController::startsprayanim);
    t.operation("sprayagain", &RescueController::sprayagain);
    t.operation("off_personmsg", &RescueController::off_personmsg);
    t.operation("off_firemsg", &RescueController::off_firemsg);
    t.operation("showscene", &RescueController::showscene);
    t.operation("showpickingscene", &RescueController::showpickingscene);
    t.operation("showpickingscene1", &RescueController::showpickingscene1);
}

namespace
{
void setActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* o = object.get())
        o->setActive(active);
}

// Passes null through, so callers need a single check for a missing object and a missing animator
// alike.
Animator* animatorOf(GameObject* o)
{
    return o ? o->getComponent<Animator>() : nullptr;
}

// Without a flow instance this does nothing and the level simply goes on.
void levelSucceeded()
{
    if (Game_PlayScript* flow = Game_PlayScript::instance.get())
        flow->OnSuccess();
}

void levelFailed()
{
    if (Game_PlayScript* flow = Game_PlayScript::instance.get())
        flow->OnFail();
}
} // namespace

// ----------------------------------------------------------------------------- first frame, timer

void RescueController::start()
{
    // The cut-scene tables are built on first use; building them here, with the level, keeps that
    // out of the frame where a pick-up starts.
    (void)showpickingsceneSteps();
    (void)showpickingscene1Steps();
    destinpickercount = 0;
    // Comes before showscene(), whose steps may turn this camera on again.
    setActive(SmoothCamera, false);
    // Its waits count game time: behind the play button's frozen world the opening waits for play.
    showscene();
    totalfirecount = 0;
    time = 0.0f;
    timecheck = false;
    isfire = true;
}

void RescueController::update()
{
    if (!timecheck)
        return;
    // Game time, so a paused or frozen world holds the rescue timer.
    time -= Time::deltaTime;
    // The cast drops the fraction: 79.6 shows "79s", and the last second reads "0s" while the
    // timer still runs.
    if (Text* label = timecountdown.get())
        label->text = std::to_string(static_cast<int>(time)) + "s";
    if (time <= 0.0f)
    {
        // Cleared first, so that the failure is reported once and not again on the next frame.
        timecheck = false;
        levelFailed();
    }
}

// Gives level indices 1 to 3 their 80 seconds; on other levels the timer is left as it was.
void RescueController::intial_timesetting()
{
    const int level = GlobalScripts::CurrLevelIndex;
    if (level >= 1 && level <= 3)
    {
        time = 80.0f;
        timecheck = true;
    }
}

// Replaces whatever time is left, on any level: with 42 seconds to go, the player now has 10
// before update() fails the level.
void RescueController::starton_failtime()
{
    time = 10.0f;
    timecheck = true;
}

// ----------------------------------------------------------------------------- destinations

void RescueController::updatecontroles()
{
    // Every destination stops the rescue timer, on every level.
    timecheck = false;
    // With timecheck off, update() no longer writes the label, so the last number would stay on
    // screen if it were not cleared here.
    if (Text* label = timecountdown.get())
        label->text = "";

    const int level = GlobalScripts::CurrLevelIndex;
    const int reached = destinpickercount;
    if (level == 0)
    {
        levelSucceeded();
        return;
    }
    if (level == 1)
    {
        // The fire rescue takes four arrivals: the first scene at count 0, setting the person down
        // at 1, the second scene at 2 and success at 3. Later arrivals find 4 or more and only
        // raise the count.
        switch (reached)
        {
        case 0:
            showpickingscene();
            break;
        case 1:
            shownextobjs();
            break;
        case 2:
            showpickingscene1();
            break;
        case 3:
            levelSucceeded();
            break;
        default:
            break;
        }
        destinpickercount = reached + 1;
        return;
    }
    if (level == 2 || level == 3)
    {
        // These levels need two arrivals: the pick-up scene at count 0, then success at 1.
        switch (reached)
        {
        case 0:
            showpickingscene();
            break;
        case 1:
            levelSucceeded();
            break;
        default:
            break;
        }
        destinpickercount = reached + 1;
    }
}

// Undoes part of the pick-up made in startsprayanim(): slots 14 and 15 go away again and the carry
// pose ends, while slot 5 appears and becomes the arrow's goal.
void RescueController::shownextobjs()
{
    hide(Firerescue, 15);
    hide(Firerescue, 14);
    show(Firerescue, 5);
    arrow(slot(Firerescue, 5));
    setPlayerBool("carrystate", false);
    setActive(personmsg, true);
    invoke("off_personmsg", 5.0f);
}

// ----------------------------------------------------------------------------- sprays

void RescueController::startsprayanim()
{
    // Commands are dropped, not queued, while Firecheck is off or the previous spray is still
    // inside its 5 seconds.
    if (!Firechecker::Firecheck || !isfire)
        return;
    // Counts 0, 1 and 2 each start a spray. The third spray does not pick the person up itself:
    // that takes a further command, accepted only after sprayagain() has reopened the gate.
    if (totalfirecount == 3)
    {
        // Three sprays have put the fire down: pick the person up. The counters stay, so every
        // later command in a fire zone repeats this.
        hide(Firerescue, 4);
        show(Firerescue, 10);
        arrow(slot(Firerescue, 10));
        for (int actor : {0, 1, 2, 3})
            if (Animator* a = animatorOf(slot(Firerescue, actor)))
            {
                a->setBool("Idle", false);
                a->setBool("staticidle", true);
            }
        // Stays set for the walk to the next destination, until shownextobjs() clears it.
        setPlayerBool("carrystate", true);
        hide(Firerescue, 0);
        hide(Firerescue, 1);
        show(Firerescue, 14);
        show(Firerescue, 15);
        show(Firerescue, 16);
        hide(Firerescue, 11);
        hide(Firerescue, 18);
        return;
    }
    // Closes the gate until sprayagain() opens it 5 seconds later; without this, repeated commands
    // would use up all three sprays at once.
    isfire = false;
    if (Animator* a = animatorOf(Player.get()))
        a->setTrigger("Paint");
    show(Firerescue, 13);
    show(Firerescue, 12);
    invoke("sprayagain", 5.0f);
    // Counted when the spray starts, so the total already includes the one still running.
    totalfirecount += 1;
}

// The delayed end of a spray: accepts commands again and hides the two slots that startsprayanim()
// showed.
void RescueController::sprayagain()
{
    isfire = true;
    hide(Firerescue, 13);
    hide(Firerescue, 12);
}

void RescueController::off_personmsg()
{
    setActive(personmsg, false);
}

// Scheduled by the FireMsgLater action, 5 seconds after it runs.
void RescueController::off_firemsg()
{
    hide(Firerescue, 19);
}

// ----------------------------------------------------------------------------- cut-scenes

void RescueController::showscene()
{
    // The scene plays on in its own routine, so the caller does not wait for its later rows.
    startRoutine(playCutScene(showsceneSteps()));
}

void RescueController::showpickingscene()
{
    startRoutine(playCutScene(showpickingsceneSteps()));
}

void RescueController::showpickingscene1()
{
    startRoutine(playCutScene(showpickingscene1Steps()));
}

// The scene is a reference held across every wait, and a coroutine does not copy what a reference
// refers to, so the table must outlive the routine. A level without a first row plays nothing.
Routine RescueController::playCutScene(const CutScene& scene)
{
    // The level index is read once, at step 0; the chain it picks then runs to its end.
    const CutScene::Step* row = scene.first(GlobalScripts::CurrLevelIndex);
    while (row)
    {
        // All actions of a row run back to back, in table order, before the row's wait begins.
        for (const CutScene::Action& a : row->actions)
            perform(a);
        // Checked ahead of the wait, so a wait given on the last row has no effect.
        if (row->next == CutScene::End)
            co_return;
        co_await zorvel::wait(row->wait);
        row = scene.step(row->next);
    }
}

void RescueController::perform(const CutScene::Action& a)
{
    using Do = CutScene::Do;
    // Rows that name no set (scale, lock...) reach no slot.
    const ObjectSet* set = a.set ? &(this->*a.set) : nullptr;
    // Guards slots.front(), which must not be called on an empty list.
    const bool named = set && !a.slots.empty();
    // Show and hide walk their slots themselves; every other action uses its one slot.
    GameObject* first = named && a.what != Do::Show && a.what != Do::Hide ? slot(*set, a.slots.front()) : nullptr;
    GameObject* hero = Player.get();
    switch (a.what)
    {
    case Do::HideControls:
        setActive(UIcanvas, false);
        recentreJoystick();
        break;
    case Do::Show:
        for (int s : a.slots)
            if (set)
                show(*set, s);
        break;
    case Do::Hide:
        for (int s : a.slots)
            if (set)
                hide(*set, s);
        break;
    case Do::Arrow:
        arrow(first);
        break;
    case Do::CameraOn:
        setActive(SmoothCamera, true);
        break;
    case Do::CameraOff:
        setActive(SmoothCamera, false);
        break;
    case Do::Follow:
    case Do::FollowDamp:
    {
        // Both follow actions need the camera's component and a filled slot; if either is missing,
        // the previous target and settings stay.
        SmoothFollow* cam = SmoothCamera ? SmoothCamera->getComponent<SmoothFollow>() : nullptr;
        if (!cam || !first)
            break;
        // The values are distance and height, and for FollowDamp also the height and rotation
        // damping. Plain Follow keeps the dampings of the shot before it.
        if (a.what == Do::Follow)
            cam->CameraSwitch(first, a.values[0], a.values[1]);
        else
            cam->CameraSwitch_damp(first, a.values[0], a.values[1], a.values[2], a.values[3]);
        break;
    }
    case Do::Trigger:
        if (Animator* anim = animatorOf(first))
            anim->setTrigger(a.name);
        break;
    case Do::Scale:
        // This scale is global and outlasts the row, so a scene that changes it needs a later
        // Scale action to set it back.
        Time::timeScale = a.values[0];
        break;
    case Do::Lock:
        lockPlayer(true);
        break;
    case Do::Unlock:
        lockPlayer(false);
        break;
    // Returns play to the user in one action: new goal for the arrow, controls shown, cut-scene
    // camera off, input unlocked. An empty slot leaves the arrow on its old goal but still does
    // the rest.
    case Do::HandBack:
        arrow(first);
        setActive(UIcanvas, true);
        setActive(SmoothCamera, false);
        lockPlayer(false);
        break;
    case Do::Carry:
        setPlayerBool("carrystate", true);
        break;
    case Do::Recentre:
        recentreJoystick();
        break;
    case Do::HidePlayer:
        setActive(Player, false);
        break;
    case Do::ShowPlayer:
        setActive(Player, true);
        break;
    case Do::ShowControls:
        setActive(UIcanvas, true);
        break;
    // Moves the player but keeps its rotation; PutPlayerAtPose copies the angles as well.
    case Do::PutPlayerAt:
        if (hero && first)
            hero->setPosition(first->position());
        break;
    case Do::PutPlayerAtPose:
        if (hero && first)
        {
            hero->setPosition(first->position());
            hero->setEulerAngles(first->eulerAngles());
        }
        break;
    case Do::PlayerTrigger:
        if (Animator* anim = animatorOf(hero))
            anim->setTrigger(a.name);
        break;
    case Do::PlaceAtLocalOf:
        if (GameObject* marker = first ? slot(*set, a.other) : nullptr)
        {
            // The marker's local numbers are used as a world pose: a marker at local (1, 0, 0)
            // under a parent at (5, 0, 0) places the object at (1, 0, 0).
            first->setPosition(marker->localPosition());
            first->setEulerAngles(marker->localEulerAngles());
        }
        break;
    case Do::NudgeForward:
        // Each call is one frame's share of 2 units per second, 0.04 for a 0.02 second frame, so
        // steady movement needs a row that runs every frame.
        if (first)
            first->translate(glm::vec3(0.0f, 0.0f, 2.0f * Time::deltaTime), Space::Self);
        break;
    case Do::FireMsgLater:
        invoke("off_firemsg", 5.0f);
        break;
    case Do::AttachTo:
        if (GameObject* holder = first ? slot(*set, a.other) : nullptr)
        {
            // Parenting comes first because the local values set next are relative to the parent.
            // They are the holder's own local values, so a holder at local (0, 1, 0) leaves the
            // object at (0, 1, 0) inside it.
            first->setParent(holder);
            first->setLocalPosition(holder->localPosition());
            first->setLocalRotation(holder->localRotation());
        }
        break;
    }
}

// ----------------------------------------------------------------------------- helpers

const char* RescueController::setName(const ObjectSet& set) const
{
    // Compares addresses, not contents, so the argument must be the member itself; a copy would be
    // reported as "B_FreeFall".
    if (&set == &Level1)
        return "Level1";
    if (&set == &LayonGround)
        return "LayonGround";
    if (&set == &Hangwithwall)
        return "Hangwithwall";
    if (&set == &Firerescue)
        return "Firerescue";
    if (&set == &FreeFall)
        return "FreeFall";
    return "B_FreeFall";
}

GameObject* RescueController::slot(const ObjectSet& set, int index) const
{
    // The range is checked before indexing, so an index past the end and an unassigned entry both
    // give null and the same log line.
    GameObject* o = index >= 0 && index < static_cast<int>(set.size()) ? set[index].get() : nullptr;
    // A missing slot is a scene mistake; the step goes on without it rather than stopping the mission.
    if (!o)
        log(std::string("RescueController: ") + setName(set) + " slot " + std::to_string(index) + " is empty");
    return o;
}

void RescueController::show(const ObjectSet& set, int index)
{
    if (GameObject* o = slot(set, index))
        o->setActive(true);
}

void RescueController::hide(const ObjectSet& set, int index)
{
    if (GameObject* o = slot(set, index))
        o->setActive(false);
}

// A null target keeps the present goal instead of clearing it, so a missing slot never leaves the
// arrow without one.
void RescueController::arrow(GameObject* target)
{
    if (!target)
        return;
    if (TargetPod* pod = Arrow ? Arrow->getComponent<TargetPod>() : nullptr)
        pod->arrowTarget = target;
}

void RescueController::setPlayerBool(const char* name, bool value)
{
    if (Animator* a = animatorOf(Player.get()))
        a->setBool(name, value);
}

void RescueController::recentreJoystick()
{
    // A scene that left sj out still gets the stick on screen re-centred.
    if (Joystick* stick = sj ? sj.get() : Joystick::current())
        stick->Joystickintialposition();
}

// The flag stays until it is written again, so a scene that locks the player has to reach an
// Unlock or HandBack action.
void RescueController::lockPlayer(bool locked)
{
    if (BasicBehaviour* movement = Player ? Player->getComponent<BasicBehaviour>() : nullptr)
        movement->offjoystickinput = locked;
}
