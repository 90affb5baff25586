/*
 * Counts a level's seconds down and reports failure through Game_PlayScript. start() loads the
 * allowance for the current level index, and update() subtracts the frame delta, raises the flags
 * and rewrites the display. starton_failtime() grants ten more seconds, while Delay() fails the
 * level after its own wait, independently of the countdown.
 */
#include "game/state/Time_Controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/state/Game_PlayScript.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Time_Controller)

bool Time_Controller::isTimeOver = false;
bool Time_Controller::isGamePaused = false;
bool Time_Controller::isAttackMode = false;

void Time_Controller::registerType(TypeBuilder<Time_Controller>& t)
{
    t.field("timeTM", &Time_Controller::timeTM);
    t.field("TimeUptext", &Time_Controller::TimeUptext);
    t.field("timeToCompleteLevels", &Time_Controller::timeToCompleteLevels, Field::Private);
    t.field("timeToCompleteLevel", &Time_Controller::timeToCompleteLevel);
    t.staticField("isTimeOver", &Time_Controller::isTimeOver);
    t.staticField("isGamePaused", &Time_Controller::isGamePaused);
    t.field("checkIt", &Time_Controller::checkIt, Field::Private);
    t.staticField("isAttackMode", &Time_Controller::isAttackMode);

    t.operation("starton_failtime", &Time_Controller::starton_failtime);
    t.operation("Delay", &Time_Controller::Delay);
}

std::int32_t Time_Controller::allowance() const
{
    // An index outside the table (a corrupt or hand-set level index) reads the nearest entry
    // rather than memory past the table.
    const int last = static_cast<int>(timeToCompleteLevels.size()) - 1;
    // Index 15 reads entry 12 and -1 reads entry 0.
    const int index = std::clamp(GlobalScripts::CurrLevelIndex, 0, last);
    return timeToCompleteLevels[static_cast<std::size_t>(index)];
}

void Time_Controller::start()
{
    isAttackMode = false;
    if (AudioSource* own = getComponent<AudioSource>())
        own->loop = true;
    timeToCompleteLevel = static_cast<float>(allowance());
    checkIt = false;
    // Static flags outlive the component, so values left by an earlier level must be cleared here.
    isTimeOver = false;
    isGamePaused = false;
}

void Time_Controller::update()
{
    // Both parts of the display come from the time left at the start of the frame.
    const float x = timeToCompleteLevel;
    // With x = 125.5 this gives 5 seconds and 2 minutes, shown as "02:05". Both casts truncate, so
    // a value just below zero still shows "00:00".
    const int seconds = static_cast<int>(x) % 60;
    const int minutes = static_cast<int>(std::fabs(x / 60.0f));

    // The frame delta is game time, so the countdown holds while the world is frozen.
    if (x >= 0.0f && !isGamePaused)
        timeToCompleteLevel = x - Time::deltaTime;

    // With an allowance of 300 this turns true at 290 seconds left.
    if (timeToCompleteLevel <= static_cast<float>(allowance() - 10))
        isAttackMode = true;

    // The time left stays negative after running out, so this condition would hold on every later
    // frame; isTimeOver limits it to one OnFail.
    if (timeToCompleteLevel < 0.0f && !isTimeOver)
    {
        if (TimeUptext)
            TimeUptext->text = "Time's Up";
        if (Game_PlayScript* flow = Game_PlayScript::instance.get())
            flow->OnFail();
        isTimeOver = true;
    }

    if (Text* label = timeTM.get())
    {
        std::string shown = "0" + std::to_string(minutes) + ":";
        if (seconds <= 9)
            shown += "0";
        shown += std::to_string(seconds);
        label->text = shown;
    }
}

void Time_Controller::starton_failtime()
{
    isAttackMode = false;
    timeToCompleteLevel = 10.0f;
    checkIt = false;
    // Clearing this lets the time-up branch fire again when the extra seconds run out.
    isTimeOver = false;
    isGamePaused = false;
}

void Time_Controller::Delay(float t)
{
    startRoutine(failAfter(t));
}

Routine Time_Controller::failAfter(float t)
{
    co_await zorvel::wait(t);
    // The instance is read after the wait, so the call goes to the flow controller present at that
    // moment, if there is one.
    if (Game_PlayScript* flow = Game_PlayScript::instance.get())
        flow->OnFail();
}
