/*
 * Shows one character model and its power picture at a time and saves the index of the shown one.
 * The arrows and the numbered buttons all end in ShowID, which hides the entry at _currentID,
 * shows the new one and writes SelectedHorse. The choice is therefore stored as soon as it is
 * shown, and the button to the level screen has nothing left to save. start has to bring the lists
 * into a known state first, since ShowID hides only a single entry.
 */
#include "game/frontend/Players_Selection.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/ads/AdsScript.h"
#include "game/frontend/FrontendUtil.h"
#include "game/state/GlobalScripts.h"

using namespace zorvel;

ZV_DEFINE_TYPE(Players_Selection)

namespace
{
/// Every free character is available.
constexpr int kAvailableCharacters = 4;
} // namespace

void Players_Selection::registerType(TypeBuilder<Players_Selection>& t)
{
    t.field("buttonSound", &Players_Selection::buttonSound);
    t.field("GOList", &Players_Selection::GOList);
    t.field("_currentID", &Players_Selection::_currentID, Field::Private);
    t.field("playerunlock", &Players_Selection::playerunlock);
    t.field("nextbtn", &Players_Selection::nextbtn);
    t.field("levelOpen", &Players_Selection::levelOpen);
    t.field("Selectbtn", &Players_Selection::Selectbtn);
    t.field("powerimg", &Players_Selection::powerimg);
    t.field("GOLocationSpot", &Players_Selection::GOLocationSpot);

    t.operation("ShowID", &Players_Selection::ShowID);
    t.operation("ShowNext", &Players_Selection::ShowNext);
    t.operation("ShowPrevious", &Players_Selection::ShowPrevious);
    t.operation("OnPlayerbtn1", &Players_Selection::OnPlayerbtn1);
    t.operation("OnPlayerbtn2", &Players_Selection::OnPlayerbtn2);
    t.operation("OnPlayerbtn3", &Players_Selection::OnPlayerbtn3);
    t.operation("OnPlayerbtn4", &Players_Selection::OnPlayerbtn4);
    t.operation("powerimgsoff", &Players_Selection::powerimgsoff);
    t.operation("ButtonBack", &Players_Selection::ButtonBack);
    t.operation("ButtonNexLevel", &Players_Selection::ButtonNexLevel);
}

void Players_Selection::start()
{
    Frontend::SetActiveAt(powerimg, 0, true);
    Prefs::SetInt(Keys::SelectedHorse, 0);
    // The screen may be reached from a frozen level; it has to be live.
    Time::timeScale = 1.0f;
    // Clears whatever models the scene left active; ShowID below would hide just the one at
    // _currentID.
    Frontend::SetAllActive(GOList, false);
    // The two checks keep Playerselect1 within 1 to 4: a missing or negative value becomes 1, 7
    // becomes 4, and 2 stays as it is.
    if (Prefs::GetInt(Keys::Playerselect1) <= 0)
        Prefs::SetInt(Keys::Playerselect1, 1);
    if (Prefs::GetInt(Keys::Playerselect1) > 3)
        Prefs::SetInt(Keys::Playerselect1, 4);
    // Replaces any count set in the scene, as update uses it for its loop.
    levelOpen = kAvailableCharacters;
    ShowID(0);
}

void Players_Selection::update()
{
    // Repeated each frame, so a mark switched off elsewhere comes back on the next update.
    for (int i = 0; i < levelOpen; ++i)
        Frontend::SetActiveAt(playerunlock, i, true);
}

// Makes ID the shown character. With four models, 4 wraps to 0 and -1 wraps to 3, which is what
// the arrows pass at either end.
void Players_Selection::ShowID(std::int32_t ID)
{
    const auto n = static_cast<std::int32_t>(GOList.size());
    // Wrap-around both ways: one past the last shows the first, one before the first the last.
    const std::int32_t target = ID == n ? 0 : ID < 0 ? n - 1 : ID;
    // The old entry is hidden before _currentID changes, because that index is the only record of
    // what is showing. If the target is the same entry, it goes off and straight on again.
    Frontend::SetActiveAt(GOList, _currentID, false);
    Frontend::SetActiveAt(powerimg, _currentID, false);
    _currentID = target;
    Frontend::SetActiveAt(GOList, target, true);
    Frontend::SetActiveAt(powerimg, target, true);
    Prefs::SetInt(Keys::SelectedHorse, _currentID);
    log("SelectePlayerNo " + std::to_string(Prefs::GetInt(Keys::SelectedHorse)));
    log("_currentID No " + std::to_string(_currentID));
}

void Players_Selection::ShowNext()
{
    ShowID(_currentID + 1);
}

void Players_Selection::ShowPrevious()
{
    ShowID(_currentID - 1);
}

// Button k shows character k - 1 with its power picture.
// clang-format off
void Players_Selection::OnPlayerbtn1() { OnPlayerbtn(0); }
void Players_Selection::OnPlayerbtn2() { OnPlayerbtn(1); }
void Players_Selection::OnPlayerbtn3() { OnPlayerbtn(2); }
void Players_Selection::OnPlayerbtn4() { OnPlayerbtn(3); }
// clang-format on

void Players_Selection::OnPlayerbtn(std::int32_t index)
{
    // ShowID hides only the picture of the previous character, so all pictures are cleared
    // afterwards in case another was left on. That also clears the one ShowID has just shown,
    // which is why the last line turns it on again.
    Frontend::PlayClick(*this, buttonSound);
    ShowID(index);
    powerimgsoff();
    Frontend::SetActiveAt(powerimg, index, true);
}

void Players_Selection::powerimgsoff()
{
    Frontend::SetAllActive(powerimg, false);
}

void Players_Selection::ButtonBack()
{
    log("Btn Backk pressed");
    // The ad is requested before the scene change, and without an ads object the player still gets
    // back to the menu.
    if (auto* a = AdsScript::instance.get())
        a->Show_Interstitial();
    Frontend::PlayClick(*this, buttonSound);
    Scenes::get().loadScene(Scenes_::Main_Menu);
}

void Players_Selection::ButtonNexLevel()
{
    // SelectedHorse already holds the choice, written by the last ShowID.
    Frontend::PlayClick(*this, buttonSound);
    Scenes::get().loadScene(Scenes_::Level_Selection);
}
