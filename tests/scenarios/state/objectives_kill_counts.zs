# Kill objectives count defeats of their own associated enemies.
frame-dt 0.05

# One kill objective with three enemies: the level ends one second after the third defeat, without a fade.
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"E1"},{"AObject":"E2"},{"AObject":"E3"}]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Kill","AsociatedObjects":[{"AObject":"E1"},{"AObject":"E2"}]},{"type":"Secure","AsociatedObjects":[{"AObject":"Exit"}]}]}]}]},{"name":"E1","active":false},{"name":"E2","active":false},{"name":"E3","active":false},{"name":"Exit","active":false},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
expect @Levels_Handler.Enemies == 3
expect /Level/E3.active == true
call @Levels_Handler EnemyKilled
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Enemies == 1
expect @Levels_Handler.Progress == 0
game-seconds 2
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Progress == 1
expect /Level/Canvas/Fade.active == false
game-seconds 0.9
expect /Level/Canvas/Success.active == false
seconds 0.2
expect /Level/Canvas/Success.active == true
expect /Level/Canvas/Fade.active == false
expect /Level/Canvas/HintBox/Hint:Text.text == ""
destroy /Level
frames 1

# A defeat during the fade into a kill objective counts against the count left from before the swap
# (0 after a Secure objective), so that objective is completed at once and the chain moves on.
set GlobalScripts::CurrLevelIndex 1
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"E1"},{"AObject":"E2"},{"AObject":"E3"}]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Kill","AsociatedObjects":[{"AObject":"E1"},{"AObject":"E2"}]},{"type":"Secure","AsociatedObjects":[{"AObject":"Exit"}]}]}]}]},{"name":"E1","active":false},{"name":"E2","active":false},{"name":"E3","active":false},{"name":"Exit","active":false},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
call @Levels_Handler Progressed
expect @Levels_Handler.Progress == 1
game-seconds 0.3
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Progress == 2
expect @Levels_Handler.Enemies == -1
game-seconds 3
expect /Level/Exit.active == true
expect @Levels_Handler.Enemies == -1
expect /Level/Canvas/Fade.active == false
destroy /Level
frames 1

# A level index the designers gave no chain: the intro starts nothing, and checkpoints and defeats
# neither advance nor win it.
set GlobalScripts::CurrLevelIndex 7
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Kill","AsociatedObjects":[{"AObject":"E1"},{"AObject":"E2"},{"AObject":"E3"}]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Kill","AsociatedObjects":[{"AObject":"E1"},{"AObject":"E2"}]},{"type":"Secure","AsociatedObjects":[{"AObject":"Exit"}]}]}]}]},{"name":"E1","active":false},{"name":"E2","active":false},{"name":"E3","active":false},{"name":"Exit","active":false},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
expect @Levels_Handler.currentLevel == 7
expect @Levels_Handler.Started == true
call @Levels_Handler Progressed
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Progress == 0
seconds 2
expect /Level/Canvas/Success.active == false
expect /Level/Canvas/Fade.active == false
expect Time::timeScale == 1
