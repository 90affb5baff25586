#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/services/AppServices.h"

/// An alternative level screen driven by "LevelOpen": its buttons load a scene by name.
class LevelSelection : public zorvel::Component
{
    ZV_COMPONENT(LevelSelection)
public:
    zorvel::AssetRef<zorvel::AudioClip> buttonSound;
    zorvel::Ref<zorvel::GameObject> loading;
    zorvel::Ref<zorvel::GameObject> bg;
    zorvel::Ref<zorvel::GameObject> scroll;
    zorvel::Ref<zorvel::GameObject> btns;
    std::vector<zorvel::Ref<zorvel::GameObject>> levelsContent;
    /// Name of the scene last requested.
    static std::string levelLoaded;
    static std::int32_t levelloadedNo;
    /// Unlocked count of this screen, 1 to 3 once it has opened.
    std::int32_t levelOpen = 0;
    zorvel::PlatformHandle exitClass = 0;
    zorvel::PlatformHandle exitClassObject = 0;

    void awake() override;
    void start() override;
    void update() override;

    void ChangeScene(std::string sceneName);
    void OnLoading();
    void OnBtnBack();
};
