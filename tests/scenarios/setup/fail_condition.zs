# The scripted failure: on level index 4 the building catches fire at 2 s, turns burnt at 2.6 s and
# the failed panel opens at 6 s; on any other index the level fails at once.

set GlobalScripts::CurrLevelIndex 4
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Game_Controller","player":"Player","timetext":"Canvas/TimeText","missionstatement":"Canvas/Mission","Enemyplayer":["Groups/G0","Groups/G1","Groups/G2","Groups/G3","Groups/G4","Groups/G5","Groups/G6","Groups/G7","Groups/G8","Groups/G9","Groups/G10","Groups/G11","Groups/G12"],"playerpos":["Spawns/S0","Spawns/S1","Spawns/S2","Spawns/S3","Spawns/S4","Spawns/S5","Spawns/S6","Spawns/S7","Spawns/S8","Spawns/S9","Spawns/S10","Spawns/S11","Spawns/S12"],"smoothcamera":"SmoothCamera","building":"Building","fire":"Building/Fire","firesound":"fire","mat":[0.1,0.05,0,1]}]},{"name":"Player","tag":"Player","components":[{"type":"Health_Bar","HP":1}]},{"name":"Groups","children":[{"name":"G0","active":false},{"name":"G1","active":false},{"name":"G2","active":false},{"name":"G3","active":false},{"name":"G4","active":false},{"name":"G5","active":false},{"name":"G6","active":false},{"name":"G7","active":false},{"name":"G8","active":false},{"name":"G9","active":false},{"name":"G10","active":false},{"name":"G11","active":false},{"name":"G12","active":false}]},{"name":"Spawns","children":[{"name":"S0","position":[0,0,0],"rotation":[0,0,0]},{"name":"S1","position":[1,0,2],"rotation":[0,10,0]},{"name":"S2","position":[2,0,4],"rotation":[0,20,0]},{"name":"S3","position":[3,0,6],"rotation":[0,30,0]},{"name":"S4","position":[4,0,8],"rotation":[0,40,0]},{"name":"S5","position":[5,0,10],"rotation":[0,50,0]},{"name":"S6","position":[6,0,12],"rotation":[0,60,0]},{"name":"S7","position":[7,0,14],"rotation":[0,70,0]},{"name":"S8","position":[8,0,16],"rotation":[0,80,0]},{"name":"S9","position":[9,0,18],"rotation":[0,90,0]},{"name":"S10","position":[10,0,20],"rotation":[0,100,0]},{"name":"S11","position":[11,0,22],"rotation":[0,110,0]},{"name":"S12","position":[12,0,24],"rotation":[0,120,0]}]},{"name":"SmoothCamera","active":false},{"name":"Building","components":[{"type":"MeshRenderer","materials":[[0.8,0.8,0.8,1],[0,0,1,1]]}],"children":[{"name":"Fire","active":false}]},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"TimeText","active":false},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Game_Controller onfailcondition
expect /Level/SmoothCamera.active == true
expect /Level/Canvas/PauseBtn.active == false
game-seconds 1.95
expect /Level/Building/Fire.active == false
expect #MainCamera:AudioSource.playCount == 0
game-seconds 0.1
expect /Level/Building/Fire.active == true
expect #MainCamera:AudioSource.playCount == 1
expect /Level/Building:MeshRenderer.materials[0] ~= "(0.8, 0.8, 0.8, 1)"
game-seconds 0.5
expect /Level/Building:MeshRenderer.materials[0] ~= "(0.8, 0.8, 0.8, 1)"
game-seconds 0.1
expect /Level/Building:MeshRenderer.materials[0] ~= "(0.1, 0.05, 0, 1)"
expect /Level/Building:MeshRenderer.materials[1] ~= "(0, 0, 1, 1)"
expect /Level/Canvas/Failed.active == false
expect Time::timeScale == 1
game-seconds 3.3
expect /Level/Canvas/Failed.active == false
seconds 0.1
expect /Level/Canvas/Failed.active == true
destroy /Level
frames 1

# Level index 2: the failed panel opens at once and nothing burns.
set Time::timeScale 1
set GlobalScripts::CurrLevelIndex 2
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Game_Controller","player":"Player","timetext":"Canvas/TimeText","missionstatement":"Canvas/Mission","Enemyplayer":["Groups/G0","Groups/G1","Groups/G2","Groups/G3","Groups/G4","Groups/G5","Groups/G6","Groups/G7","Groups/G8","Groups/G9","Groups/G10","Groups/G11","Groups/G12"],"playerpos":["Spawns/S0","Spawns/S1","Spawns/S2","Spawns/S3","Spawns/S4","Spawns/S5","Spawns/S6","Spawns/S7","Spawns/S8","Spawns/S9","Spawns/S10","Spawns/S11","Spawns/S12"],"smoothcamera":"SmoothCamera","building":"Building","fire":"Building/Fire","firesound":"fire","mat":[0.1,0.05,0,1]}]},{"name":"Player","tag":"Player","components":[{"type":"Health_Bar","HP":1}]},{"name":"Groups","children":[{"name":"G0","active":false},{"name":"G1","active":false},{"name":"G2","active":false},{"name":"G3","active":false},{"name":"G4","active":false},{"name":"G5","active":false},{"name":"G6","active":false},{"name":"G7","active":false},{"name":"G8","active":false},{"name":"G9","active":false},{"name":"G10","active":false},{"name":"G11","active":false},{"name":"G12","active":false}]},{"name":"Spawns","children":[{"name":"S0","position":[0,0,0],"rotation":[0,0,0]},{"name":"S1","position":[1,0,2],"rotation":[0,10,0]},{"name":"S2","position":[2,0,4],"rotation":[0,20,0]},{"name":"S3","position":[3,0,6],"rotation":[0,30,0]},{"name":"S4","position":[4,0,8],"rotation":[0,40,0]},{"name":"S5","position":[5,0,10],"rotation":[0,50,0]},{"name":"S6","position":[6,0,12],"rotation":[0,60,0]},{"name":"S7","position":[7,0,14],"rotation":[0,70,0]},{"name":"S8","position":[8,0,16],"rotation":[0,80,0]},{"name":"S9","position":[9,0,18],"rotation":[0,90,0]},{"name":"S10","position":[10,0,20],"rotation":[0,100,0]},{"name":"S11","position":[11,0,22],"rotation":[0,110,0]},{"name":"S12","position":[12,0,24],"rotation":[0,120,0]}]},{"name":"SmoothCamera","active":false},{"name":"Building","components":[{"type":"MeshRenderer","materials":[[0.8,0.8,0.8,1],[0,0,1,1]]}],"children":[{"name":"Fire","active":false}]},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"TimeText","active":false},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
call @Game_Controller onfailcondition
expect /Level/Canvas/Failed.active == true
expect /Level/SmoothCamera.active == false
set Time::timeScale 1
game-seconds 3
expect /Level/Building/Fire.active == false
expect /Level/Building:MeshRenderer.materials[0] ~= "(0.8, 0.8, 0.8, 1)"
