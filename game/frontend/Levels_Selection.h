#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"

/// The level selection: the buttons of the unlocked levels are playable; a level button stores
/// the level index and, after a three-second loading panel, loads the gameplay scene.
class Levels_Selection : public zorvel::Component
{
    ZV_COMPONENT(Levels_Selection)
public:
    zorvel::Ref<zorvel::GameObject> loading;
    zorvel::AssetRef<zorvel::AudioClip> buttonSound;
    /// Unlocked level count, read from "Tank1" on the first frame.
    std::int32_t levelOpen = 0;
    /// The level buttons in order, button 1 first; each one's first child is its lock mark.
    std::vector<zorvel::Ref<zorvel::GameObject>> levelsContent;
    static zorvel::Ref<Levels_Selection> ins;

    void start() override;

    void OnBtnLevel1();
    void OnBtnLevel2();
    void OnBtnLevel3();
    void OnBtnLevel4();
    void OnBtnLevel5();
    void OnBtnLevel6();
    void OnBtnLevel7();
    void OnBtnLevel8();
    void OnBtnLevel9();
    void OnBtnLevel10();
    void OnBtnLevel11();
    void OnBtnLevel12();
    void OnLoading();
    zorvel::Routine loading_Scn();
    /// Starts loading_Scn for a caller that names it (a binding or a delayed call).
    void Startloading_Scn();
    void loadmainscene();
    void OnBtnBack();

private:
    /// What every level button does; only the level index differs.
    void OnBtnLevel(std::int32_t levelIndex);
};
