# A level's objective chain: the intro shows objective 0; a checkpoint and the last defeat of a kill
# objective each advance it behind a fade of one second to the overlay and one second back; the swap
# hides what the objective left behind marks DisableOnNext and shows the next one's objects; the last
# objective's hint shows from 2 to 6 seconds; passing the last objective wins one second later.
frame-dt 0.05
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Secure","AsociatedObjects":[{"DisableOnNext":true,"AObject":"A1"},{"AObject":"A2"}]},{"type":"Kill","AsociatedObjects":[{"DisableOnNext":true,"AObject":"E1"},{"AObject":"E2"}]},{"type":"Secure","AsociatedObjects":[{"AObject":"Exit"}]}]}]}]},{"name":"A1","active":false},{"name":"A2","active":false},{"name":"E1","active":false},{"name":"E2","active":false},{"name":"Exit","active":false},{"name":"Player","tag":"Player","components":[{"type":"Rigidbody","useGravity":false,"isKinematic":true},{"type":"BoxCollider"}]},{"name":"CP1","position":[0,0,20],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"CheckPoint"}]},{"name":"CP2","position":[0,0,40],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},{"type":"CheckPoint"}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false,"children":[{"name":"Next","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapNext"}]}]},{"name":"Restart","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapRestartOnSuccess"}]}]},{"name":"Main","components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapMain"}]}]}]},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
expect @Levels_Handler.Started == true
expect @Levels_Handler.currentLevel == 0
expect @Levels_Handler.Progress == 0
expect /Level/A1.active == true
expect /Level/A2.active == true
expect /Level/E1.active == false
press /Level/Canvas/PlayButton

# Defeats while a Secure objective is current count nothing.
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 0

# The player reaches the first checkpoint.
set /Level/Player.position "(0, 0, 20)"
steps 2
expect @Levels_Handler.Progress == 1
expect /Level/CP1.active == false
expect /Level/Canvas/Fade.active == true
expect @Levels_Handler.fading == true
game-seconds 0.5
expect @Levels_Handler.fadeIn == true
expect /Level/E1.active == false
expect /Level/A1.active == true
game-seconds 0.7
expect /Level/E1.active == true
expect /Level/E2.active == true
expect /Level/A1.active == false
expect /Level/A2.active == true
expect @Levels_Handler.Enemies == 2
expect /Level/Canvas/Fade.active == true
game-seconds 1.2
expect /Level/Canvas/Fade.active == false
expect @Levels_Handler.fading == false
expect @Levels_Handler.fadeOut == false
# Leaving and coming back does not advance twice: the checkpoint is spent.
set /Level/Player.position "(0, 0, 0)"
steps 2
set /Level/Player.position "(0, 0, 20)"
steps 2
expect @Levels_Handler.Progress == 1

# Two defeats complete the kill objective; the next one is the last, so its hint shows from 2 to 6 s.
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Enemies == 1
expect @Levels_Handler.Progress == 1
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Progress == 2
expect /Level/Canvas/HintBox/Hint:Text.text == "Get the Key to Unlock the Door"
expect /Level/Canvas/HintBox.active == false
game-seconds 1.9
expect /Level/Canvas/HintBox.active == false
expect /Level/E1.active == false
expect /Level/E2.active == true
expect /Level/Exit.active == true
game-seconds 0.2
expect /Level/Canvas/HintBox.active == true
game-seconds 3.8
expect /Level/Canvas/HintBox.active == true
game-seconds 0.2
expect /Level/Canvas/HintBox.active == false
expect /Level/Canvas/Fade.active == false

# The last checkpoint wins the level one second later, with no fade.
set /Level/Player.position "(0, 0, 40)"
steps 2
expect @Levels_Handler.Progress == 3
expect /Level/Canvas/Fade.active == false
expect /Level/Canvas/Controls.active == false
game-seconds 0.9
expect /Level/Canvas/Success.active == false
seconds 0.2
expect /Level/Canvas/Success.active == true
expect GlobalScripts::CurrLevelIndex == 1
expect @Levels_Handler.fading == false

# Defeats after the chain is complete are ignored.
call @Levels_Handler EnemyKilled
expect @Levels_Handler.Progress == 3
expect @Levels_Handler.Enemies == 0
expect /Level/Canvas/Fade.active == false
