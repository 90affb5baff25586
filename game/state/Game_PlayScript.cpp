#include "game/state/Game_PlayScript.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/services/AppServices.h"
#include "game/combat/FighterEnemy.h"
#include "game/combat/Health_Bar.h"
#include "game/state/Dialogs_Panels.h"
#include "game/state/Game_Controller.h"
#include "game/state/GlobalScripts.h"
#include "game/state/LevelFlow.h"
#include "game/state/Time_Controller.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Game_PlayScript)

Ref<Game_PlayScript> Game_PlayScript::instance;

void Game_PlayScript::registerType(TypeBuilder<Game_PlayScript>& t)
{
    t.staticField("instance", &Game_PlayScript::instance);
    t.field("PlayButton", &Game_PlayScript::PlayButton);
    t.field("CAdd", &Game_PlayScript::CAdd);
    t.field("TimeDelay", &Game_PlayScript::TimeDelay);
    t.field("GamePlayed", &Game_PlayScript::GamePlayed);
    t.field("time", &Game_PlayScript::time);
    t.field("obj1", &Game_PlayScript::obj1);
    t.field("Controls", &Game_PlayScript::Controls);
    t.field("FailReason", &Game_PlayScript::FailReason);
    t.field("CoinsText", &Game_PlayScript::CoinsText);

    t.operation("Startfunc", &Game_PlayScript::Startfunc);
    t.operation("StartGame", &Game_PlayScript::StartGame);
    t.operation("StartTheGamePlay", &Game_PlayScript::StartTheGamePlay);
    t.operation("closeCAdds", &Game_PlayScript::closeCAdds);
    t.operation("OnFailAfter", &Game_PlayScript::OnFailAfter);
    t.operation("OnFail", &Game_PlayScript::OnFail);
    t.operation("OnSuccessAfter", &Game_PlayScript::OnSuccessAfter);
    t.operation("OnSuccess", &Game_PlayScript::OnSuccess);
    t.operation("OnSuccessRate", &Game_PlayScript::OnSuccessRate);
    t.operation("OnRated", &Game_PlayScript::OnRated);
    t.operation("OnLater", &Game_PlayScript::OnLater);
    t.operation("OnTapPause", &Game_PlayScript::OnTapPause);
    t.operation("OnTapResume", &Game_PlayScript::OnTapResume);
    t.operation("OnTapRestart", &Game_PlayScript::OnTapRestart);
    t.operation("OnTapRestartOnSuccess", &Game_PlayScript::OnTapRestartOnSuccess);
    t.operation("OnTapMain", &Game_PlayScript::OnTapMain);
    t.operation("OnTapNext", &Game_PlayScript::OnTapNext);
}

void Game_PlayScript::awake()
{
    instance = this;
    Time::timeScale = 1.0f;
}

void Game_PlayScript::onApplicationQuit()
{
    // Marks that this run ended in the middle of a level.
    Prefs::SetInt(Keys::InventoryStoredToLoad, 1);
}

void Game_PlayScript::Startfunc()
{
    if (AudioSource* music = LevelFlow::mainCameraMusic())
        music->stop();
    Time::timeScale = 0.0f;
    LevelFlow::setActive(PlayButton, true);
}

void Game_PlayScript::StartGame()
{
    StartTheGamePlay();
}

void Game_PlayScript::StartTheGamePlay()
{
    Time::timeScale = 1.0f;
    // Left up, the start button could later unfreeze the world from under the paused panel.
    LevelFlow::setActive(PlayButton, false);
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->ShowUI();
    if (AudioSource* music = LevelFlow::mainCameraMusic())
        music->play();
    GamePlayed = true;
}

void Game_PlayScript::closeCAdds()
{
    Dialogs_Panels* dialogs = Dialogs_Panels::instance.get();
    if (obj1 && obj1->activeInHierarchy() && dialogs && dialogs->mobileControls)
        dialogs->mobileControls->setActive(true);
    LevelFlow::setActive(CAdd, false);
    if (dialogs)
        LevelFlow::setActive(dialogs->PauseBtn, true);
    Time::timeScale = 1.0f;
}

void Game_PlayScript::OnFailAfter(float time)
{
    // Play runs on meanwhile (the death animation, the burning building); the call counts game time.
    invoke("OnFail", time);
}

void Game_PlayScript::OnFail()
{
    // Said before the panel opens: the panel shows the line as it opens.
    if (Text* reason = FailReason.get())
        reason->text = failReasonText();
    LevelFlow::setActive(Controls, false);
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Dia_Failed();
}

namespace
{
/// A hero already dead cannot win: his body may still slide onto the last checkpoint, or the last
/// guard may fall in the same moment, while the failed panel is on its way.
bool heroHasDied()
{
    GameObject* hero = findWithTag("Player");
    const Health_Bar* health = hero ? hero->getComponent<Health_Bar>() : nullptr;
    return health && health->hasDied();
}
} // namespace

const char* Game_PlayScript::failReasonText()
{
    if (heroHasDied())
        return "The hero fell";
    // The burning wing's fire is lit by the fuel spill alone; a clock that ran out leaves it dark.
    if (const Game_Controller* game = World::get().findObjectOfType<Game_Controller>())
        if (game->fire && game->fire->activeInHierarchy())
            return "The building burned";
    if (Time_Controller::isTimeOver)
        return "Time up";
    // A duel is lost when the gangsters' blows empty the hero's duel bar.
    for (Component* c : World::get().componentsOfType(typeOf<FighterEnemy>(), false))
        if (GameObject* bar = static_cast<FighterEnemy*>(c)->playerHealth.get())
            if (const Image* fill = bar->getComponent<Image>(); fill && fill->fillAmount() <= 0.0f)
                return "The hero fell";
    // What is left is the rescue clock running out.
    return "Time up";
}

void Game_PlayScript::OnSuccessAfter()
{
    if (heroHasDied())
    {
        log("success ignored: the hero has died");
        return;
    }
    LevelFlow::setActive(Controls, false);
    RatingStep();
    invoke("OnSuccess", 1.0f);
}

void Game_PlayScript::RatingStep()
{
    // Runs while the index still names the level just won: the prompt belongs to the third level.
    if (GlobalScripts::CurrLevelIndex == 2 && Prefs::GetInt(Keys::RateSeen, 0) < 2)
    {
        if (Prefs::GetInt(Keys::Rated, 0) != 1)
            log("rateShow");
    }
}

void Game_PlayScript::OnSuccess()
{
    if (heroHasDied())
    {
        log("success ignored: the hero has died");
        return;
    }
    if (Text* coins = CoinsText.get())
        coins->text = std::to_string(Prefs::GetInt(Keys::Total_Currency));
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Dia_Success();
    LevelFlow::raiseLevelOpen();
}

void Game_PlayScript::OnSuccessRate()
{
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Dia_Rate();
}

void Game_PlayScript::OnRated()
{
    Dialogs_Panels::rateUsFlag = true;
    Dialogs_Panels* dialogs = Dialogs_Panels::instance.get();
    if (dialogs)
        LevelFlow::setActive(dialogs->RateUsPanel, false);
    Prefs::SetInt(Keys::Rated, 1);
    AppServices::openStorePage();
    if (dialogs)
        dialogs->Dia_Success();
}

void Game_PlayScript::OnLater()
{
    Dialogs_Panels* dialogs = Dialogs_Panels::instance.get();
    if (dialogs)
    {
        LevelFlow::setActive(dialogs->RateUsPanel, false);
        dialogs->Dia_Success();
    }
    Prefs::SetInt(Keys::RateSeen, Prefs::GetInt(Keys::RateSeen, 0) + 1);
}

void Game_PlayScript::OnTapPause()
{
    LevelFlow::setActive(Controls, false);
    Time::timeScale = 0.0f;
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Dia_Paused();
}

void Game_PlayScript::OnTapResume()
{
    Time::timeScale = 1.0f;
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Dia_Resume();
}

void Game_PlayScript::OnTapRestart()
{
    Time::timeScale = 1.0f;
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Btn_Restart();
    Scenes::get().loadSceneAsync(Scenes::get().activeName());
}

void Game_PlayScript::OnTapRestartOnSuccess()
{
    Time::timeScale = 1.0f;
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Btn_Restart();
    // The success dialog already named the next level; the replay is of the level just won. A second
    // tap before the reload must not step back a further level.
    if (!restartedOnSuccess)
        GlobalScripts::CurrLevelIndex -= 1;
    restartedOnSuccess = true;
    Scenes::get().loadSceneAsync(Scenes::get().activeName());
}

void Game_PlayScript::OnTapMain()
{
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Btn_Main();
    Time::timeScale = 1.0f;
    Scenes::get().loadScene(Scenes_::Main_Menu);
}

void Game_PlayScript::OnTapNext()
{
    if (Dialogs_Panels* dialogs = Dialogs_Panels::instance.get())
        dialogs->Btn_Next();
    // Btn_Next unfreezes the world; without a dialog controller the load must not leave it frozen.
    Time::timeScale = 1.0f;
    Scenes::get().loadScene(Scenes_::Player_Selection);
}
