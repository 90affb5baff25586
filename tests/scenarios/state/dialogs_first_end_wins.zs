# Only the first end dialog of a level load shows: one panel, one interstitial, one step of the level index.
# Each case loads the level afresh, so each starts with a fresh guard.

# Success, then a failure: the failure only stops the music again.
set GlobalScripts::CurrLevelIndex 1
store set-int Tank1 1
spawn {"name":"Ads","components":[{"type":"AdsScript"}]}
set AdsScript::interstitialRequests 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Guard"}]}]},{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Guard"}]}]}]}]},{"name":"Guard","active":false},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
expect @Dialogs_Panels.diaCalled == false
call @Game_PlayScript OnSuccess
expect /Level/Canvas/Success.active == true
expect /Level/Canvas/PauseBtn.active == false
expect Time::timeScale == 0
expect Dialogs_Panels::isGameOver == true
expect GlobalScripts::CurrLevelIndex == 2
expect Store::int.Tank1 == 3
expect AdsScript::interstitialRequests == 1
expect /Level/Dialogs:AudioSource.playCount == 1
expect /Level/Camera:AudioSource.isPlaying == false
expect /Level/Camera:AudioSource.enabled == false
call @Game_PlayScript OnFail
expect /Level/Canvas/Failed.active == false
expect /Level/Canvas/Success.active == true
expect GlobalScripts::CurrLevelIndex == 2
expect Store::int.Tank1 == 3
expect AdsScript::interstitialRequests == 1
expect /Level/Dialogs:AudioSource.playCount == 1
destroy /Level
destroy /Ads
frames 1

# A failure, then a success: the success only writes the in-level marker.
set GlobalScripts::CurrLevelIndex 1
store set-int Tank1 1
spawn {"name":"Ads","components":[{"type":"AdsScript"}]}
set AdsScript::interstitialRequests 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Guard"}]}]},{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Guard"}]}]}]}]},{"name":"Guard","active":false},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
call @Game_PlayScript OnFailAfter 2
game-seconds 1.5
expect /Level/Canvas/Failed.active == false
expect /Level/Canvas/Controls.active == true
seconds 1
expect /Level/Canvas/Failed.active == true
expect /Level/Canvas/Controls.active == false
expect Time::timeScale == 0
expect AdsScript::interstitialRequests == 1
store set-int InventoryStoredToLoad 1
call @Game_PlayScript OnSuccess
expect /Level/Canvas/Success.active == false
expect /Level/Canvas/Failed.active == true
expect GlobalScripts::CurrLevelIndex == 1
expect Store::int.Tank1 == 1
expect AdsScript::interstitialRequests == 1
expect Store::int.InventoryStoredToLoad == 0
destroy /Level
destroy /Ads
frames 1

# A kill quota and the last objective in the same frame: two wins asked for, one dialog shown.
set GlobalScripts::CurrLevelIndex 1
store set-int Tank1 1
spawn {"name":"Ads","components":[{"type":"AdsScript"}]}
set AdsScript::interstitialRequests 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Guard"}]}]},{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"Guard"}]}]}]}]},{"name":"Guard","active":false},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
expect /Level/Guard.active == true
expect @Levels_Handler.Enemies == 1
call @Game_PlayScript OnSuccessAfter
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Progress == 1
expect /Level/Canvas/Fade.active == false
game-seconds 0.9
expect /Level/Canvas/Success.active == false
seconds 0.2
expect /Level/Canvas/Success.active == true
expect AdsScript::interstitialRequests == 1
expect GlobalScripts::CurrLevelIndex == 2
expect Store::int.Tank1 == 3
expect /Level/Dialogs:AudioSource.playCount == 1
set Time::timeScale 1
game-seconds 1.5
expect AdsScript::interstitialRequests == 1
expect GlobalScripts::CurrLevelIndex == 2
destroy /Level
destroy /Ads
frames 1

# Without an advertising controller, a camera sound source or the optional control groups, the level
# still starts and its dialogs still open.
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera"},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect Time::timeScale == 0
press /Level/Canvas/PlayButton
expect Time::timeScale == 1
call @Game_PlayScript OnSuccess
expect /Level/Canvas/Success.active == true
expect GlobalScripts::CurrLevelIndex == 1
destroy /Level
frames 1
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera"},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
call @Game_PlayScript OnFail
expect /Level/Canvas/Failed.active == true
expect Time::timeScale == 0
