/*
 * Unlocks the level buttons up to the saved count and takes a press through to the gameplay scene.
 * start corrects the count and unlocks once. The numbered handlers all pass their index to
 * OnBtnLevel, which shows the loading panel, stores the index in GlobalScripts and starts the
 * routine that waits and loads. The index has to travel in that shared state because the scene
 * load itself carries only the scene.
 */
#include "game/frontend/Levels_Selection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdsScript.h"
#include "game/frontend/FrontendUtil.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Levels_Selection)

Ref<Levels_Selection> Levels_Selection::ins;

namespace
{
/// Ten, not twelve: level buttons 11 and 12 exist and are never unlocked.
constexpr int kMaxUnlockedLevels = 10;
/// The loading panel stays up this long (game time) before the gameplay scene loads.
constexpr double kLoadingSeconds = 3.0;
} // namespace

void Levels_Selection::registerType(TypeBuilder<Levels_Selection>& t)
{
    t.field("loading", &Levels_Selection::loading);
    t.field("buttonSound", &Levels_Selection::buttonSound);
    t.field("levelOpen", &Levels_Selection::levelOpen);
    t.field("levelsContent", &Levels_Selection::levelsContent);
    t.staticField("ins", &Levels_Selection::ins);

    t.operation("OnBtnLevel1", &Levels_Selection::OnBtnLevel1);
    t.operation("OnBtnLevel2", &Levels_Selection::OnBtnLevel2);
    t.operation("OnBtnLevel3", &Levels_Selection::OnBtnLevel3);
    t.operation("OnBtnLevel4", &Levels_Selection::OnBtnLevel4);
    t.operation("OnBtnLevel5", &Levels_Selection::OnBtnLevel5);
    t.operation("OnBtnLevel6", &Levels_Selection::OnBtnLevel6);
    t.operation("OnBtnLevel7", &Levels_Selection::OnBtnLevel7);
    t.operation("OnBtnLevel8", &Levels_Selection::OnBtnLevel8);
    t.operation("OnBtnLevel9", &Levels_Selection::OnBtnLevel9);
    t.operation("OnBtnLevel10", &Levels_Selection::OnBtnLevel10);
    t.operation("OnBtnLevel11", &Levels_Selection::OnBtnLevel11);
    t.operation("OnBtnLevel12", &Levels_Selection::OnBtnLevel12);
    t.operation("OnLoading", &Levels_Selection::OnLoading);
    // The name is bound to the starter, because calling loading_Scn directly only yields a Routine
    // that still has to be given to startRoutine.
    t.operation("loading_Scn", &Levels_Selection::Startloading_Scn);
    t.operation("loadmainscene", &Levels_Selection::loadmainscene);
    t.operation("OnBtnBack", &Levels_Selection::OnBtnBack);
}

void Levels_Selection::start()
{
    // Replaces the earlier reference, so ins follows the screen that started last.
    ins = this;
    if (auto* a = AdsScript::instance.get())
    {
        a->Show_TopLeftB();
        a->Show_TopRightB();
    }
    log("Open Tanks1 Level: " + std::to_string(Prefs::GetInt(Keys::Tank1)));
    if (Prefs::GetInt(Keys::Tank1) <= 0)
        Prefs::SetInt(Keys::Tank1, 1);
    // A stored 9 stays, 10 is written again as 10, and 25 becomes 10. With the check above, the
    // saved count ends up between 1 and 10.
    if (Prefs::GetInt(Keys::Tank1) > kMaxUnlockedLevels - 1)
        Prefs::SetInt(Keys::Tank1, kMaxUnlockedLevels);
    levelOpen = Prefs::GetInt(Keys::Tank1);
    Frontend::ReportShortList("Levels_Selection", "levelsContent", levelsContent.size(), levelOpen);
    // Comes after the correction, so an empty save still opens the first level. It runs once:
    // changing levelOpen later unlocks nothing until this is called again.
    Frontend::UnlockFirst(levelsContent, levelOpen);
}

// Button k stores level index k - 1.
// clang-format off
void Levels_Selection::OnBtnLevel1() { OnBtnLevel(0); }
void Levels_Selection::OnBtnLevel2() { OnBtnLevel(1); }
void Levels_Selection::OnBtnLevel3() { OnBtnLevel(2); }
void Levels_Selection::OnBtnLevel4() { OnBtnLevel(3); }
void Levels_Selection::OnBtnLevel5() { OnBtnLevel(4); }
void Levels_Selection::OnBtnLevel6() { OnBtnLevel(5); }
void Levels_Selection::OnBtnLevel7() { OnBtnLevel(6); }
void Levels_Selection::OnBtnLevel8() { OnBtnLevel(7); }
void Levels_Selection::OnBtnLevel9() { OnBtnLevel(8); }
void Levels_Selection::OnBtnLevel10() { OnBtnLevel(9); }
void Levels_Selection::OnBtnLevel11() { OnBtnLevel(10); }
void Levels_Selection::OnBtnLevel12() { OnBtnLevel(11); }
// clang-format on

void Levels_Selection::OnBtnLevel(std::int32_t levelIndex)
{
    // The index isn't compared with levelOpen; what keeps a locked level from being chosen is the
    // button's interactable state, which start sets for the unlocked ones.
    Frontend::PlayClick(*this, buttonSound);
    OnLoading();
    // A later press during the wait overwrites the index; the first routine to finish loads the scene.
    GlobalScripts::CurrLevelIndex = levelIndex;
    // Comes after the index is stored, so the routine can't reach the load with the previous
    // choice still in place.
    Startloading_Scn();
}

void Levels_Selection::OnLoading()
{
    Frontend::SetActive(loading, true);
}

Routine Levels_Selection::loading_Scn()
{
    // The ad is asked for before the wait, so it falls within the loading time; without an
    // AdsScript instance the wait and the load go on just the same.
    if (auto* a = AdsScript::instance.get())
        a->Show_Interstitial();
    co_await wait(kLoadingSeconds);
    Scenes::get().loadScene(Scenes_::Game_Play);
}

void Levels_Selection::Startloading_Scn()
{
    startRoutine(loading_Scn());
}

void Levels_Selection::loadmainscene()
{
    // Loads at once, with no ad, panel or wait, and leaves CurrLevelIndex as it was, so the last
    // stored level is the one in force.
    Scenes::get().loadScene(Scenes_::Game_Play);
}

void Levels_Selection::OnBtnBack()
{
    Frontend::PlayClick(*this, buttonSound);
    // Goes one step back in the build list, so reordering the scenes changes where this button
    // leads.
    Frontend::LoadSceneRelative(-1);
}
