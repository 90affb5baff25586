# Levels 3 and 5 (indices 2 and 4) tell the player where their story goes in the hint box, which
# shows from 0.1 to 5 seconds after the advance; the last objective's own hint wins the label.
frame-dt 0.05
set GlobalScripts::CurrLevelIndex 2
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
call @Levels_Handler Progressed
expect /Level/Canvas/HintBox/Hint:Text.text == "Get The Key"
frames 1
expect /Level/Canvas/HintBox.active == false
game-seconds 0.1
expect /Level/Canvas/HintBox.active == true
game-seconds 4.75
expect /Level/Canvas/HintBox.active == true
game-seconds 0.2
expect /Level/Canvas/HintBox.active == false
game-seconds 3
call @Levels_Handler Progressed
expect /Level/Canvas/HintBox/Hint:Text.text == "Go and Unlock the Door"
game-seconds 7
call @Levels_Handler Progressed
expect @Levels_Handler.Progress == 3
expect /Level/Canvas/HintBox/Hint:Text.text == "Get the Key to Unlock the Door"
game-seconds 1.9
expect /Level/Canvas/HintBox.active == false
game-seconds 0.2
expect /Level/Canvas/HintBox.active == true
destroy /Level
frames 1

set GlobalScripts::CurrLevelIndex 4
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
call @Levels_Handler Progressed
expect /Level/Canvas/HintBox/Hint:Text.text == "Get Key from Office to Unlock Main Gate"
destroy /Level
frames 1

# Index 2 with three objectives: the second advance reaches the last one, so both hints apply; the label
# keeps the last objective's text and the box shows from 0.1 to 5 seconds.
set GlobalScripts::CurrLevelIndex 2
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource","clip":"music_loop","loop":true}]},{"name":"Flow","components":[{"type":"Game_PlayScript","PlayButton":"Canvas/PlayButton","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Levels_Handler","toFade":"Canvas/Fade","lastcheckpointtext":"Canvas/HintBox/Hint","AllObjectives":[{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]}]},{"All":[{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]},{"type":"Secure","AsociatedObjects":[]}]}]}]},{"name":"Intro","components":[{"type":"LevelIntro"}]},{"name":"Canvas","children":[{"name":"PlayButton","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"StartGame"}]}]},{"name":"PauseBtn","active":false,"components":[{"type":"Button","onClick":[{"target":"Flow","operation":"OnTapPause"}]}]},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false},{"name":"Fade","active":false,"components":[{"type":"Image","color":[0,0,0,0]}]},{"name":"HintBox","active":false,"children":[{"name":"Hint","components":[{"type":"Text"}]}]}]}]}
frames 1
press /Level/Canvas/PlayButton
call @Levels_Handler Progressed
game-seconds 7
call @Levels_Handler Progressed
expect /Level/Canvas/HintBox/Hint:Text.text == "Get the Key to Unlock the Door"
frames 1
expect /Level/Canvas/HintBox.active == false
game-seconds 0.1
expect /Level/Canvas/HintBox.active == true
game-seconds 4.75
expect /Level/Canvas/HintBox.active == true
game-seconds 0.2
expect /Level/Canvas/HintBox.active == false
game-seconds 2
expect /Level/Canvas/HintBox.active == false
