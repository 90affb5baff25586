#pragma once
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/services/AppServices.h"

/// The front page: play and continue lead on to the character screens, feedback opens the store
/// page, and exit asks in a dialog before quitting.
class MainMenu_Script : public zorvel::Component
{
    ZV_COMPONENT(MainMenu_Script)
public:
    zorvel::PlatformHandle exitClass = 0;
    zorvel::PlatformHandle exitClassObject = 0;
    zorvel::Ref<zorvel::GameObject> dialogexit;
    zorvel::Ref<zorvel::GameObject> play;
    zorvel::Ref<zorvel::GameObject> feedback;
    zorvel::Ref<zorvel::GameObject> exitbt;
    zorvel::Ref<zorvel::GameObject> playerobj1;
    static bool ads;
    zorvel::AssetRef<zorvel::AudioClip> buttonSound;
    /// Set by the alternative level selection when it opens.
    static bool mainmenufirst;
    static bool adsalternative;
    bool Exitadd = false;
    static zorvel::Ref<MainMenu_Script> ins;

    void awake() override;
    void start() override;

    void Play();
    void Continue();
    void FeedBack();
    void Exit();
    void ButtonYes();
    void ButtonNo();
    void moreapps();
    void OpenUrl(std::string url);
};
