# Every way out of a level unfreezes the world before the next scene loads: restart (from the paused
# or failed panel), restart on success, main menu and next.
# The levels here are small fixtures: the game's own scenes stand aside.
use-scenes ../stand-in-scenes
load Game_Play
clear-scene

# Restart from the paused panel reloads the gameplay scene by its name, in the background.
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
press /Level/Canvas/PauseBtn
expect Time::timeScale == 0
press /Level/Canvas/Paused/Restart
expect Time::timeScale == 1
expect Game_PlayScript::instance != null
frames 3
expect Scene::name == "Game_Play"
expect Game_PlayScript::instance == null
expect Time::timeScale == 1

# Restart from the failed panel, straight from a frozen failure.
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnFail
expect Time::timeScale == 0
press /Level/Canvas/Failed/Restart
expect Time::timeScale == 1
frames 3
expect Game_PlayScript::instance == null
expect Scene::name == "Game_Play"

# Restart on success replays the level just won, even when tapped twice before the reload.
set GlobalScripts::CurrLevelIndex 3
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnSuccess
expect GlobalScripts::CurrLevelIndex == 4
expect Time::timeScale == 0
press /Level/Canvas/Success/Restart
press /Level/Canvas/Success/Restart
expect GlobalScripts::CurrLevelIndex == 3
expect Time::timeScale == 1
frames 3
expect Scene::name == "Game_Play"
expect Game_PlayScript::instance == null

# Main menu from the failed panel, with an interstitial on the way.
spawn {"name":"Ads","components":[{"type":"AdsScript"}]}
set AdsScript::interstitialRequests 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnFail
expect AdsScript::interstitialRequests == 1
press /Level/Canvas/Failed/Main
expect Time::timeScale == 1
expect AdsScript::interstitialRequests == 2
destroy /Ads
frames 2
expect Scene::name == "Main_Menu"

# Next from the success panel goes to the character selection, where the level is chosen again.
load Game_Play
clear-scene
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
call /Level/Flow:Game_PlayScript OnSuccess
expect Time::timeScale == 0
press /Level/Canvas/Success/Next
expect Time::timeScale == 1
set Time::timeScale 0
call /Level/Dialogs:Dialogs_Panels Btn_Next
expect Time::timeScale == 1
expect GlobalScripts::CurrLevelIndex == 1
frames 2
expect Scene::name == "Player_Selection"

# Main menu from the paused panel.
load Game_Play
clear-scene
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn","lvlComplete":"level_complete","lvlFail":"level_fail","buttonSound":"click","GameControls":"Canvas/GameControls","mobileControls":"Canvas/Mobile"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false,"children":[{"name":"Resume","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapResume"}]}]},{"name":"Continue","components":[{"type":"Button","onClick":[{"target":"Dialogs","operation":"Btn_Resume"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false,"children":[{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestart"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"RateUs","active":false},{"name":"GameControls","active":false},{"name":"Mobile","active":false}]}]}
frames 1
press /Level/Canvas/PlayButton
press /Level/Canvas/PauseBtn
press /Level/Canvas/Paused/Main
expect Time::timeScale == 1
frames 2
expect Scene::name == "Main_Menu"
