/*
 * Answers the main menu's buttons: moving on to the next scene, opening the store page or a web
 * address, and leaving the game through a confirmation. Exit and ButtonNo are a pair that swaps
 * the dialog with the menu's own objects, while ButtonYes quits. Each handler except OpenUrl plays
 * the click first. The static members outlive the scene, so other screens can read or write them.
 */
#include "game/frontend/MainMenu_Script.h"

#include "engine/core/TypeBuilder.h"
#include "game/ads/AdsScript.h"
#include "game/frontend/FrontendUtil.h"

using namespace zorvel;

ZV_DEFINE_TYPE(MainMenu_Script)

bool MainMenu_Script::ads = false;
// LevelSelection::start sets this to true, and being static it keeps that value when the menu is
// loaded again.
bool MainMenu_Script::mainmenufirst = false;
bool MainMenu_Script::adsalternative = true;
Ref<MainMenu_Script> MainMenu_Script::ins;

void MainMenu_Script::registerType(TypeBuilder<MainMenu_Script>& t)
{
    t.field("exitClass", &MainMenu_Script::exitClass, Field::Private);
    t.field("exitClassObject", &MainMenu_Script::exitClassObject, Field::Private);
    t.field("dialogexit", &MainMenu_Script::dialogexit);
    t.field("play", &MainMenu_Script::play);
    t.field("feedback", &MainMenu_Script::feedback);
    t.field("exitbt", &MainMenu_Script::exitbt);
    t.field("playerobj1", &MainMenu_Script::playerobj1);
    t.staticField("ads", &MainMenu_Script::ads);
    t.field("buttonSound", &MainMenu_Script::buttonSound);
    t.staticField("mainmenufirst", &MainMenu_Script::mainmenufirst);
    t.staticField("adsalternative", &MainMenu_Script::adsalternative);
    t.field("Exitadd", &MainMenu_Script::Exitadd, Field::Private);
    t.staticField("ins", &MainMenu_Script::ins);

    t.operation("Play", &MainMenu_Script::Play);
    t.operation("Continue", &MainMenu_Script::Continue);
    t.operation("FeedBack", &MainMenu_Script::FeedBack);
    t.operation("Exit", &MainMenu_Script::Exit);
    t.operation("ButtonYes", &MainMenu_Script::ButtonYes);
    t.operation("ButtonNo", &MainMenu_Script::ButtonNo);
    t.operation("moreapps", &MainMenu_Script::moreapps);
    t.operation("OpenUrl", &MainMenu_Script::OpenUrl);
}

void MainMenu_Script::awake()
{
    // Done in awake, not start, so ins is already set when this menu's own start runs.
    ins = this;
}

void MainMenu_Script::start()
{
    // The banners are optional: with no AdsScript instance the menu opens without them.
    if (auto* a = AdsScript::instance.get())
    {
        a->Show_TopLeftB();
        a->Show_TopRightB();
    }
}

void MainMenu_Script::Play()
{
    Frontend::PlayClick(*this, buttonSound);
    // The character screens come right after the menu in the build list.
    Frontend::LoadSceneRelative(+1);
}

void MainMenu_Script::Continue()
{
    // Takes the same step as Play; no saved progress is read here.
    Frontend::PlayClick(*this, buttonSound);
    Frontend::LoadSceneRelative(+1);
}

void MainMenu_Script::FeedBack()
{
    Frontend::PlayClick(*this, buttonSound);
    AppServices::openStorePage();
}

void MainMenu_Script::Exit()
{
    Frontend::PlayClick(*this, buttonSound);
    // The dialog is switched on before the ad is requested, and neither it nor the hiding below
    // depends on an AdsScript being there.
    Frontend::SetActive(dialogexit, true);
    if (auto* a = AdsScript::instance.get())
        a->Show_Interstitial();
    // These four are the ones ButtonNo shows again; an object added to one list has to be added to
    // the other, or it stays hidden after the player declines.
    Frontend::SetActive(play, false);
    Frontend::SetActive(feedback, false);
    Frontend::SetActive(exitbt, false);
    Frontend::SetActive(playerobj1, false);
}

void MainMenu_Script::ButtonYes()
{
    Frontend::PlayClick(*this, buttonSound);
    AppServices::quit();
}

void MainMenu_Script::ButtonNo()
{
    Frontend::PlayClick(*this, buttonSound);
    // Reverses Exit step by step, without asking for another ad.
    Frontend::SetActive(dialogexit, false);
    Frontend::SetActive(play, true);
    Frontend::SetActive(feedback, true);
    Frontend::SetActive(exitbt, true);
    Frontend::SetActive(playerobj1, true);
}

void MainMenu_Script::moreapps()
{
    // Plays the click and nothing else; no page is opened.
    Frontend::PlayClick(*this, buttonSound);
}

void MainMenu_Script::OpenUrl(std::string url)
{
    // The address comes from a button's scene data; the services refuse anything but a web or store page.
    AppServices::openUrl(url);
}
