# The sequential duel mission reveals one opponent at a time, points the arrow at it, and wins
# its level at the quota with no delay.

# Level index 1, quota 2: the first defeat reveals the second opponent, the second defeat wins at once.
set GlobalScripts::CurrLevelIndex 1
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Ironman_Controler","Enemyplayer":["D0","D1","D2"],"Arrow":"Arrow","missionstatement":"Canvas/Mission"}]},{"name":"Arrow","components":[{"type":"TargetPod"}]},{"name":"D0"},{"name":"D1","active":false},{"name":"D2","active":false},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect @Ironman_Controler.totalenemy == 2
expect /Level/Canvas/Mission:Text.text == "Go Fight with two Gangsters."
expect /Level/Arrow:TargetPod.arrowTarget == /Level/D0
call @Ironman_Controler Counter_enemy
expect /Level/D1.active == true
expect /Level/D2.active == false
expect /Level/Arrow:TargetPod.arrowTarget == /Level/D1
expect /Level/Canvas/Success.active == false
call @Ironman_Controler Counter_enemy
expect /Level/Canvas/Success.active == true
expect /Level/D2.active == false
expect /Level/Arrow:TargetPod.arrowTarget == /Level/D1
destroy /Level
frames 1

# Level index 0 has quota 0: every defeat reveals the next opponent until the list runs out, and
# the arrow keeps the last one.
set Time::timeScale 1
set GlobalScripts::CurrLevelIndex 0
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Ironman_Controler","Enemyplayer":["D0","D1","D2"],"Arrow":"Arrow","missionstatement":"Canvas/Mission"}]},{"name":"Arrow","components":[{"type":"TargetPod"}]},{"name":"D0"},{"name":"D1","active":false},{"name":"D2","active":false},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect @Ironman_Controler.totalenemy == 0
expect /Level/Canvas/Mission:Text.text == "Go Fight with Gangster."
call @Ironman_Controler Counter_enemy
call @Ironman_Controler Counter_enemy
expect /Level/D2.active == true
expect /Level/Arrow:TargetPod.arrowTarget == /Level/D2
call @Ironman_Controler Counter_enemy
call @Ironman_Controler Counter_enemy
expect @Ironman_Controler.enemycount == 4
expect /Level/Arrow:TargetPod.arrowTarget == /Level/D2
game-seconds 1.5
expect /Level/Canvas/Success.active == false
destroy /Level
frames 1

# Level index 2 sets quota 3 and its text; past index 2 the quota stays 0 and the scene's text stays.
set GlobalScripts::CurrLevelIndex 2
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Ironman_Controler","Enemyplayer":["D0","D1","D2"],"Arrow":"Arrow","missionstatement":"Canvas/Mission"}]},{"name":"Arrow","components":[{"type":"TargetPod"}]},{"name":"D0"},{"name":"D1","active":false},{"name":"D2","active":false},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect @Ironman_Controler.totalenemy == 3
expect /Level/Canvas/Mission:Text.text == "Go Fight with three Gangsters."
destroy /Level
frames 1
set GlobalScripts::CurrLevelIndex 5
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Ironman_Controler","Enemyplayer":["D0","D1","D2"],"Arrow":"Arrow","missionstatement":"Canvas/Mission"}]},{"name":"Arrow","components":[{"type":"TargetPod"}]},{"name":"D0"},{"name":"D1","active":false},{"name":"D2","active":false},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect @Ironman_Controler.totalenemy == 0
expect /Level/Canvas/Mission:Text.text == "scene text"
expect /Level/Arrow:TargetPod.arrowTarget == /Level/D0
