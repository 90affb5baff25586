#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Ui.h"

/// The one controller of a level in the gameplay scene: it holds the level frozen behind the play
/// button, starts play, and is the single road by which every other component ends the level.
class Game_PlayScript : public zorvel::Component
{
    ZV_COMPONENT(Game_PlayScript)
public:
    /// The live controller; the next gameplay scene load replaces it.
    static zorvel::Ref<Game_PlayScript> instance;
    /// The start button shown while the level waits to begin.
    zorvel::Ref<zorvel::GameObject> PlayButton;
    /// An in-level promotional panel that closeCAdds hides.
    zorvel::Ref<zorvel::GameObject> CAdd;
    float TimeDelay = 0.0f;
    bool GamePlayed = false;
    float time = 0.0f;
    /// While this object is active, closing the promotional panel brings the mobile controls back.
    zorvel::Ref<zorvel::GameObject> obj1;
    /// The in-level control buttons, hidden when the level ends or pauses.
    zorvel::Ref<zorvel::GameObject> Controls;
    /// The failed panel's line that says how the level was lost; empty: no such line.
    zorvel::Ref<zorvel::Text> FailReason;
    /// The success panel's coin count, filled with the player's coins when it opens; empty: none.
    zorvel::Ref<zorvel::Text> CoinsText;

    void awake() override;
    void onApplicationQuit() override;

    void Startfunc();
    void StartGame();
    void StartTheGamePlay();
    void closeCAdds();
    void OnFailAfter(float time);
    void OnFail();
    void OnSuccessAfter();
    void OnSuccess();
    void OnSuccessRate();
    void OnRated();
    void OnLater();
    void OnTapPause();
    void OnTapResume();
    void OnTapRestart();
    void OnTapRestartOnSuccess();
    void OnTapMain();
    void OnTapNext();

    /// How the level was lost, as the failed panel says it.
    static const char* failReasonText();

private:
    void RatingStep();
    bool restartedOnSuccess = false;
};
