#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

/// The panels that end or interrupt a level (success, failed, paused, rating), their sounds, the
/// pause button and the in-game control groups. Only the first end dialog of a level load shows.
class Dialogs_Panels : public zorvel::Component
{
    ZV_COMPONENT(Dialogs_Panels)
public:
    /// The live controller; the next gameplay scene load replaces it.
    static zorvel::Ref<Dialogs_Panels> instance;
    /// Set by the rating panel's rate button, cleared by the success dialog; no decision reads it.
    static bool rateUsFlag;
    zorvel::Ref<zorvel::GameObject> successPanel;
    /// Also shown at time-up.
    zorvel::Ref<zorvel::GameObject> failedPanel;
    zorvel::Ref<zorvel::GameObject> pausedPanel;
    /// Optional: in-game control group hidden while a panel is open.
    zorvel::Ref<zorvel::GameObject> GameControls;
    zorvel::Ref<zorvel::GameObject> RateUsPanel;
    /// True once the success or failed dialog has opened; no one reads it.
    static bool isGameOver;
    static bool ads;
    zorvel::Ref<zorvel::GameObject> PauseBtn;
    /// Optional: the on-screen movement and action controls.
    zorvel::Ref<zorvel::GameObject> mobileControls;
    zorvel::AssetRef<zorvel::AudioClip> lvlComplete;
    zorvel::AssetRef<zorvel::AudioClip> lvlFail;
    zorvel::AssetRef<zorvel::AudioClip> buttonSound;
    /// True once an end dialog has opened in this level load: the first one wins.
    bool diaCalled = false;
    bool levelStart = false;

    void awake() override;
    void start() override;

    void ClearUI();
    void ShowUI();
    void Dia_Success();
    void Dia_Failed();
    void Dia_Paused();
    void Dia_Resume();
    void Dia_TimesUp();
    void Dia_Rate();
    void Btn_Main();
    void Btn_Restart();
    void Btn_Next();
    void Btn_Resume();

private:
    /// Plays a clip once on the controller's own sound source; a clip the scene left out is skipped.
    void playOnce(const zorvel::AssetRef<zorvel::AudioClip>& clip);
};
