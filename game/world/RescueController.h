#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/world/CutScene.h"

/// The rescue missions: on its first frame it plays the level's opening sequence, then it follows
/// the player from destination to destination, runs the sprays and the pick-up of the fire rescue,
/// counts down the rescue timer, and ends the level through the level flow controller.
/// It sits on the object tagged "GameController" beside the other level controllers.
class RescueController : public zorvel::Component
{
    ZV_COMPONENT(RescueController)
public:
    /// The in-level controls, hidden while a cut-scene plays.
    zorvel::Ref<zorvel::GameObject> UIcanvas;
    zorvel::Ref<zorvel::GameObject> MainCamera;
    /// The cut-scene camera, carrying the SmoothFollow; hidden on the first frame.
    zorvel::Ref<zorvel::GameObject> SmoothCamera;
    /// The hero: its animator takes "carrystate" and "Paint", its BasicBehaviour the input lock.
    zorvel::Ref<zorvel::GameObject> Player;
    /// The direction arrow, carrying the TargetPod whose arrowTarget the mission writes.
    zorvel::Ref<zorvel::GameObject> Arrow;
    /// Shown for 5 seconds after a person is set down.
    zorvel::Ref<zorvel::GameObject> personmsg;
    /// The rescue timer's display: whole seconds followed by "s".
    zorvel::Ref<zorvel::Text> timecountdown;
    /// Re-centred when a cut-scene hides or hands back the controls.
    zorvel::Ref<zorvel::Joystick> sj;
    // The object sets of the six scenarios; the steps address them by fixed slot numbers.
    std::vector<zorvel::Ref<zorvel::GameObject>> Level1;       ///< level index 2, slots 0 to 9
    std::vector<zorvel::Ref<zorvel::GameObject>> LayonGround;  ///< level index 6, slots 0, 4 and 6
    std::vector<zorvel::Ref<zorvel::GameObject>> Hangwithwall; ///< level index 3, slots 0 to 9
    std::vector<zorvel::Ref<zorvel::GameObject>> Firerescue;   ///< level index 1, slots 0 to 19
    std::vector<zorvel::Ref<zorvel::GameObject>> FreeFall;     ///< level index 4, slots 0, 2 to 4, 6, 7
    std::vector<zorvel::Ref<zorvel::GameObject>> B_FreeFall;   ///< level index 0, slots 0 to 7, 12, 13, 15, 19 to 23

private:
    /// Destinations handled so far in this level.
    std::int32_t destinpickercount = 0;
    /// Sprays started, 0 to 3.
    std::int32_t totalfirecount = 0;
    /// Rescue timer, seconds left.
    float time = 0.0f;
    /// The rescue timer is running.
    bool timecheck = false;
    /// No spray is running, so a new one may start.
    bool isfire = true;

public:
    void start() override;
    void update() override;

    void intial_timesetting();
    void starton_failtime();
    void updatecontroles();
    void shownextobjs();
    void startsprayanim();
    void sprayagain();
    void off_personmsg();
    void off_firemsg();
    void showscene();
    void showpickingscene();
    void showpickingscene1();

private:
    /// Plays a cut-scene's table from its step 0, chosen by the level index at launch.
    zorvel::Routine playCutScene(const CutScene& scene);
    void perform(const CutScene::Action& a);

    using ObjectSet = std::vector<zorvel::Ref<zorvel::GameObject>>;
    /// A slot of a set, or null (logged) when the scene left it out.
    zorvel::GameObject* slot(const ObjectSet& set, int index) const;
    void show(const ObjectSet& set, int index);
    void hide(const ObjectSet& set, int index);
    const char* setName(const ObjectSet& set) const;
    void arrow(zorvel::GameObject* target);
    void setPlayerBool(const char* name, bool value);
    void recentreJoystick();
    void lockPlayer(bool locked);
};
