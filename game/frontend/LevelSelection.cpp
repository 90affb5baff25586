/*
 * Opens level buttons up to a stored count and loads the scene whose name a pressed button passes.
 * awake brings the saved count into range and copies it to levelOpen, which update then applies to
 * the buttons on each frame. ChangeScene swaps the screen's content for the loading object before
 * it asks for the scene.
 */
#include "game/frontend/LevelSelection.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/frontend/FrontendUtil.h"
#include "game/frontend/MainMenu_Script.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(LevelSelection)

std::string LevelSelection::levelLoaded;
std::int32_t LevelSelection::levelloadedNo = 0;

namespace
{
constexpr int kMaxOpenLevels = 3;
} // namespace

void LevelSelection::registerType(TypeBuilder<LevelSelection>& t)
{
    t.field("buttonSound", &LevelSelection::buttonSound);
    t.field("loading", &LevelSelection::loading);
    t.field("bg", &LevelSelection::bg);
    t.field("scroll", &LevelSelection::scroll);
    t.field("btns", &LevelSelection::btns);
    t.field("levelsContent", &LevelSelection::levelsContent);
    t.staticField("levelLoaded", &LevelSelection::levelLoaded);
    t.staticField("levelloadedNo", &LevelSelection::levelloadedNo);
    t.field("levelOpen", &LevelSelection::levelOpen);
    t.field("exitClass", &LevelSelection::exitClass, Field::Private);
    t.field("exitClassObject", &LevelSelection::exitClassObject, Field::Private);

    t.operation("ChangeScene", &LevelSelection::ChangeScene);
    t.operation("OnLoading", &LevelSelection::OnLoading);
    t.operation("OnBtnBack", &LevelSelection::OnBtnBack);
}

void LevelSelection::awake()
{
    log("Levlssss" + std::to_string(Prefs::GetInt(Keys::LevelOpen)));
    if (Prefs::GetInt(Keys::LevelOpen) <= 0)
        Prefs::SetInt(Keys::LevelOpen, 1);
    // Anything above 2 becomes 3, so a stored 7 is saved as 3, while 1 and 2 stay. Both
    // corrections are written back before levelOpen is read.
    if (Prefs::GetInt(Keys::LevelOpen) > kMaxOpenLevels - 1)
        Prefs::SetInt(Keys::LevelOpen, kMaxOpenLevels);
    levelOpen = Prefs::GetInt(Keys::LevelOpen);
    log(std::to_string(levelOpen));
    Frontend::ReportShortList("LevelSelection", "levelsContent", levelsContent.size(), levelOpen);
}

void LevelSelection::start()
{
    MainMenu_Script::mainmenufirst = true;
}

void LevelSelection::update()
{
    // Repeated each frame, so a raised levelOpen shows while the screen is open; a lowered one
    // locks nothing again, as UnlockFirst only unlocks.
    Frontend::UnlockFirst(levelsContent, levelOpen);
}

void LevelSelection::ChangeScene(std::string sceneName)
{
    Frontend::PlayClick(*this, buttonSound);
    OnLoading();
    // Static, so the requested name can still be read once this screen is gone.
    levelLoaded = sceneName;
    // The name is the button's scene data; a name outside the build list is logged by the engine.
    Scenes::get().loadScene(sceneName);
}

void LevelSelection::OnLoading()
{
    Frontend::SetActive(loading, true);
    Frontend::SetActive(bg, false);
    Frontend::SetActive(scroll, false);
    Frontend::SetActive(btns, false);
}

void LevelSelection::OnBtnBack()
{
    Frontend::PlayClick(*this, buttonSound);
    Frontend::LoadSceneRelative(-1);
}
