/*
 * Shows the end, pause and resume dialogs of a level and freezes or releases play through
 * Time::timeScale. Success and failure share the diaCalled guard, so whichever comes first decides
 * the level and the later one cannot open a second panel. Success also moves the level index on
 * and raises the saved progress. The Btn_ methods cover the click sound, the ads and the time
 * scale, and load no scene themselves.
 */
#include "game/state/Dialogs_Panels.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/AppServices.h"
#include "game/state/GlobalScripts.h"
#include "game/state/LevelFlow.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Dialogs_Panels)

Ref<Dialogs_Panels> Dialogs_Panels::instance;
// Static values outlive the scene, so start has to reset the flags that belong to a single run of
// a level.
bool Dialogs_Panels::rateUsFlag = false;
bool Dialogs_Panels::isGameOver = false;
bool Dialogs_Panels::ads = false;

void Dialogs_Panels::registerType(TypeBuilder<Dialogs_Panels>& t)
{
    t.staticField("instance", &Dialogs_Panels::instance);
    t.staticField("rateUsFlag", &Dialogs_Panels::rateUsFlag);
    t.field("successPanel", &Dialogs_Panels::successPanel);
    t.field("failedPanel", &Dialogs_Panels::failedPanel);
    t.field("pausedPanel", &Dialogs_Panels::pausedPanel);
    t.field("GameControls", &Dialogs_Panels::GameControls);
    t.field("RateUsPanel", &Dialogs_Panels::RateUsPanel);
    t.staticField("isGameOver", &Dialogs_Panels::isGameOver);
    t.staticField("ads", &Dialogs_Panels::ads);
    t.field("PauseBtn", &Dialogs_Panels::PauseBtn);
    t.field("mobileControls", &Dialogs_Panels::mobileControls);
    t.field("lvlComplete", &Dialogs_Panels::lvlComplete);
    t.field("lvlFail", &Dialogs_Panels::lvlFail);
    t.field("buttonSound", &Dialogs_Panels::buttonSound);
    t.field("diaCalled", &Dialogs_Panels::diaCalled);
    t.field("levelStart", &Dialogs_Panels::levelStart);

    t.operation("ClearUI", &Dialogs_Panels::ClearUI);
    t.operation("ShowUI", &Dialogs_Panels::ShowUI);
    t.operation("Dia_Success", &Dialogs_Panels::Dia_Success);
    t.operation("Dia_Failed", &Dialogs_Panels::Dia_Failed);
    t.operation("Dia_Paused", &Dialogs_Panels::Dia_Paused);
    t.operation("Dia_Resume", &Dialogs_Panels::Dia_Resume);
    t.operation("Dia_TimesUp", &Dialogs_Panels::Dia_TimesUp);
    t.operation("Dia_Rate", &Dialogs_Panels::Dia_Rate);
    t.operation("Btn_Main", &Dialogs_Panels::Btn_Main);
    t.operation("Btn_Restart", &Dialogs_Panels::Btn_Restart);
    t.operation("Btn_Next", &Dialogs_Panels::Btn_Next);
    t.operation("Btn_Resume", &Dialogs_Panels::Btn_Resume);
}

void Dialogs_Panels::awake()
{
    // A newly loaded scene's controller takes over the instance from the one before it.
    instance = this;
}

void Dialogs_Panels::start()
{
    // Each load or reload of the gameplay scene starts with a fresh guard.
    isGameOver = false;
    diaCalled = false;
    levelStart = false;
    rateUsFlag = false;
}

// Plays a clip on the controller's own audio source; a missing clip or source means silence, not
// an error.
void Dialogs_Panels::playOnce(const AssetRef<AudioClip>& clip)
{
    if (!clip)
        return;
    if (AudioSource* own = getComponent<AudioSource>())
        own->playOneShot(clip);
}

void Dialogs_Panels::ClearUI()
{
    LevelFlow::setActive(mobileControls, false);
    LevelFlow::setActive(PauseBtn, false);
    LevelFlow::setActive(GameControls, false);
}

void Dialogs_Panels::ShowUI()
{
    LevelFlow::setActive(mobileControls, true);
    LevelFlow::setActive(PauseBtn, true);
    LevelFlow::setActive(GameControls, true);
}

void Dialogs_Panels::Dia_Success()
{
    // Written on every call, also when an earlier end dialog has already won.
    Prefs::SetInt(Keys::InventoryStoredToLoad, 0);
    // A second call must not get past this point, or the level index below would rise twice and
    // skip a level.
    if (diaCalled)
        return;
    diaCalled = true;
    isGameOver = true;
    ClearUI();
    // Disabled as well as stopped, so nothing restarts the level music over the success panel.
    if (AudioSource* music = LevelFlow::mainCameraMusic())
    {
        music->stop();
        music->setEnabled(false);
    }
    playOnce(lvlComplete);
    LevelFlow::setActive(successPanel, true);
    LevelFlow::requestInterstitial();

    // n is the index after the finished level. Finishing index 2 gives n = 3, and a saved count of
    // 3 rises to 4. Replaying index 0 gives n = 1, and a count of 4 stays.
    const int n = ++GlobalScripts::CurrLevelIndex;
    // The unlocked level count only ever rises: replaying an earlier level leaves it alone.
    if (Prefs::GetInt(Keys::Tank1, 0) <= n)
        Prefs::SetInt(Keys::Tank1, n + 1);
    LevelFlow::raiseLevelOpen();

    LevelFlow::setActive(PauseBtn, false);
    log(std::to_string(Prefs::GetInt(Keys::Cash, 0)));
    if (rateUsFlag)
        rateUsFlag = false;
    // Play stands still under the panel until Btn_Next or Btn_Restart sets the scale back to 1.
    Time::timeScale = 0.0f;
}

void Dialogs_Panels::Dia_Failed()
{
    // Comes before the guard, so the music stops even when another end dialog is already up.
    // Unlike in Dia_Success the source stays enabled and can be played again.
    if (AudioSource* music = LevelFlow::mainCameraMusic())
        music->stop();
    if (diaCalled)
        return;
    // From here on a late Dia_Success in the same run changes neither the level index nor the
    // unlocked count.
    diaCalled = true;
    isGameOver = true;
    playOnce(lvlFail);
    LevelFlow::setActive(GameControls, false);
    ClearUI();
    LevelFlow::setActive(failedPanel, true);
    LevelFlow::requestInterstitial();
    LevelFlow::setActive(PauseBtn, false);
    Time::timeScale = 0.0f;
}

// Pausing does not set diaCalled, so the level can still be won or lost after the player resumes.
void Dialogs_Panels::Dia_Paused()
{
    playOnce(buttonSound);
    Time::timeScale = 0.0f;
    LevelFlow::setActive(GameControls, false);
    LevelFlow::setActive(pausedPanel, true);
    LevelFlow::requestInterstitial();
    ClearUI();
    // Only the controller's own source: the level music on the main camera plays on.
    if (AudioSource* own = getComponent<AudioSource>())
        own->stop();
}

void Dialogs_Panels::Dia_Resume()
{
    playOnce(buttonSound);
    LevelFlow::setActive(PauseBtn, true);
    ShowUI();
    LevelFlow::setActive(GameControls, true);
    LevelFlow::setActive(pausedPanel, false);
}

void Dialogs_Panels::Dia_TimesUp()
{
    Prefs::SetInt(Keys::InventoryStoredToLoad, 0);
    // Stops this component's running routines before the panel opens, so none of them carries on
    // behind it.
    stopAllRoutines();
    Time::timeScale = 0.0f;
    LevelFlow::setActive(GameControls, false);
    LevelFlow::setActive(PauseBtn, false);
    ClearUI();
    // Running out of time has no panel of its own and uses the one for failure.
    LevelFlow::setActive(failedPanel, true);
    LevelFlow::requestInterstitial();
}

void Dialogs_Panels::Dia_Rate()
{
    AppServices::openStorePage();
}

void Dialogs_Panels::Btn_Main()
{
    playOnce(buttonSound);
    LevelFlow::requestInterstitial();
}

void Dialogs_Panels::Btn_Restart()
{
    // Cleared here as well as in Dia_Success and Dia_TimesUp, because a restart can also come from
    // the paused or failed panel, and neither of those dialogs writes the key.
    Prefs::SetInt(Keys::InventoryStoredToLoad, 0);
    playOnce(buttonSound);
    // The end and pause dialogs leave the scale at 0, and it is a global value, so it has to be
    // set back before the level runs again.
    Time::timeScale = 1.0f;
}

void Dialogs_Panels::Btn_Next()
{
    // Undoes the freeze that Dia_Success put in place.
    Time::timeScale = 1.0f;
    playOnce(buttonSound);
}

void Dialogs_Panels::Btn_Resume()
{
    playOnce(buttonSound);
    LevelFlow::setActive(PauseBtn, true);
    // Releases the freeze set by Dia_Paused.
    Time::timeScale = 1.0f;
    ShowUI();
    // Play must not run on under the paused panel when this button is the way out of it.
    LevelFlow::setActive(pausedPanel, false);
    // A scene without camera music resumes in the same way, just without this step.
    if (AudioSource* music = LevelFlow::mainCameraMusic())
        music->play();
}
