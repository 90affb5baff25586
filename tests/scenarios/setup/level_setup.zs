# The level setup turns the level index into the player's spawn, starting health, enemy group,
# mission text, kill quota and extra time display.

# Level index 2 from a fresh load: the per-level HP is the starting health, and only group 2 is shown.
set GlobalScripts::CurrLevelIndex 2
spawn {"name":"Level","children":[{"name":"Camera","tag":"MainCamera","components":[{"type":"AudioSource"}]},{"name":"Flow","components":[{"type":"Game_PlayScript","Controls":"Canvas/Controls"}]},{"name":"Dialogs","components":[{"type":"AudioSource"},{"type":"Dialogs_Panels","successPanel":"Canvas/Success","failedPanel":"Canvas/Failed","pausedPanel":"Canvas/Paused","RateUsPanel":"Canvas/RateUs","PauseBtn":"Canvas/PauseBtn"}]},{"name":"GameController","tag":"GameController","components":[{"type":"Game_Controller","player":"Player","timetext":"Canvas/TimeText","missionstatement":"Canvas/Mission","Enemyplayer":["Groups/G0","Groups/G1","Groups/G2","Groups/G3","Groups/G4","Groups/G5","Groups/G6","Groups/G7","Groups/G8","Groups/G9","Groups/G10","Groups/G11","Groups/G12"],"playerpos":["Spawns/S0","Spawns/S1","Spawns/S2","Spawns/S3","Spawns/S4","Spawns/S5","Spawns/S6","Spawns/S7","Spawns/S8","Spawns/S9","Spawns/S10","Spawns/S11","Spawns/S12"]}]},{"name":"Player","tag":"Player","components":[{"type":"Health_Bar","HP":1}]},{"name":"Groups","children":[{"name":"G0","active":false},{"name":"G1","active":false},{"name":"G2","active":false},{"name":"G3","active":false},{"name":"G4","active":false},{"name":"G5","active":false},{"name":"G6","active":false},{"name":"G7","active":false},{"name":"G8","active":false},{"name":"G9","active":false},{"name":"G10","active":false},{"name":"G11","active":false},{"name":"G12","active":false}]},{"name":"Spawns","children":[{"name":"S0","position":[0,0,0],"rotation":[0,0,0]},{"name":"S1","position":[1,0,2],"rotation":[0,10,0]},{"name":"S2","position":[2,0,4],"rotation":[0,20,0]},{"name":"S3","position":[3,0,6],"rotation":[0,30,0]},{"name":"S4","position":[4,0,8],"rotation":[0,40,0]},{"name":"S5","position":[5,0,10],"rotation":[0,50,0]},{"name":"S6","position":[6,0,12],"rotation":[0,60,0]},{"name":"S7","position":[7,0,14],"rotation":[0,70,0]},{"name":"S8","position":[8,0,16],"rotation":[0,80,0]},{"name":"S9","position":[9,0,18],"rotation":[0,90,0]},{"name":"S10","position":[10,0,20],"rotation":[0,100,0]},{"name":"S11","position":[11,0,22],"rotation":[0,110,0]},{"name":"S12","position":[12,0,24],"rotation":[0,120,0]}]},{"name":"SmoothCamera","active":false},{"name":"Building","components":[{"type":"MeshRenderer","materials":[[0.8,0.8,0.8,1],[0,0,1,1]]}],"children":[{"name":"Fire","active":false}]},{"name":"Canvas","children":[{"name":"Mission","components":[{"type":"Text","text":"scene text"}]},{"name":"TimeText","active":false},{"name":"PauseBtn"},{"name":"Controls"},{"name":"Paused","active":false},{"name":"Success","active":false},{"name":"Failed","active":false},{"name":"RateUs","active":false}]}]}
frames 1
expect @Game_Controller.enemycount == 0
expect @Game_Controller.totalenemy == 3
expect #Player:Health_Bar.HP == 200
expect #Player:Health_Bar.hp == 200
expect /Level/Canvas/Mission:Text.text == "In this Level You Need a plan to kill them one by one. Plan your escape by Killing 8 Policemen."
expect /Level/Groups/G2.active == true
expect /Level/Groups/G1.active == false
expect /Level/Groups/G3.active == false
expect #Player.position == "(2, 0, 4)"
expect #Player.rotation ~= "(0, 20, 0)" 0.001
expect /Level/Canvas/TimeText.active == false

# One row a level index: quota, HP and mission text, with the player at that index's spawn point.
set GlobalScripts::CurrLevelIndex 0
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 1
expect #Player:Health_Bar.HP == 130
expect /Level/Canvas/Mission:Text.text == "Gate is open, get out of Prison and Kill Policemen and Get Key to escape"
expect /Level/Groups/G0.active == true
expect #Player.position == "(0, 0, 0)"

set GlobalScripts::CurrLevelIndex 1
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 2
expect #Player:Health_Bar.HP == 100
expect /Level/Canvas/Mission:Text.text == "You need to escape quickly! Go and kill 5 Policemen, and get the key to escape from prison"
expect #Player.position == "(1, 0, 2)"

set GlobalScripts::CurrLevelIndex 3
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 3
expect #Player:Health_Bar.HP == 250
expect /Level/Canvas/Mission:Text.text == "Reinforcement is coming, They know you are here so stay Protected & get remaining 11 policemen with in Time."

set GlobalScripts::CurrLevelIndex 5
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 3
expect #Player:Health_Bar.HP == 250
expect /Level/Canvas/Mission:Text.text == "Reinforcement is coming, They know you are here so stay Protected & get remaining 11 policemen with in Time."

# Index 6 repeats index 2's text and HP, with its own group and spawn point.
set GlobalScripts::CurrLevelIndex 6
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 3
expect #Player:Health_Bar.HP == 200
expect /Level/Canvas/Mission:Text.text == "In this Level You Need a plan to kill them one by one. Plan your escape by Killing 8 Policemen."
expect /Level/Groups/G6.active == true
expect /Level/Groups/G7.active == false
expect #Player.position == "(6, 0, 12)"
expect #Player.rotation ~= "(0, 60, 0)" 0.001

set GlobalScripts::CurrLevelIndex 8
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 1
expect #Player:Health_Bar.HP == 130
expect /Level/Canvas/Mission:Text.text == "The Prison's Gate is open, get out of Prison , Kill Policemen and Get the Key to escape"

set GlobalScripts::CurrLevelIndex 9
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 2
expect #Player:Health_Bar.HP == 100
expect /Level/Canvas/Mission:Text.text == "You don't have enough time! Go and kill 5 Policemen, and get the key to escape from prison"

set GlobalScripts::CurrLevelIndex 10
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 15
expect #Player:Health_Bar.HP == 250
expect /Level/Canvas/Mission:Text.text == "A Huge Wave of Zombies and Aliens Surrounded the City, Help Zorvel Hero!! "

set GlobalScripts::CurrLevelIndex 11
call @Game_Controller set_totalenemy
expect @Game_Controller.totalenemy == 15
expect #Player:Health_Bar.HP == 250
expect /Level/Canvas/Mission:Text.text == "A Huge Wave of Zombies and Aliens Surrounded the City, Help Zorvel Hero!! "
expect #Player.position == "(11, 0, 22)"

# No index so far touched the extra time display; 4 and 7 show it.
expect /Level/Canvas/TimeText.active == false
set GlobalScripts::CurrLevelIndex 4
call @Game_Controller set_totalenemy
expect /Level/Canvas/TimeText.active == true
expect @Game_Controller.totalenemy == 4
expect #Player:Health_Bar.HP == 300
expect /Level/Canvas/Mission:Text.text == "At last freedom is near! Now quickly kill remaining 7 policemen, find the key to main gate & get out from this prison!!!"

set /Level/Canvas/TimeText.active false
set GlobalScripts::CurrLevelIndex 7
call @Game_Controller set_totalenemy
expect /Level/Canvas/TimeText.active == true
expect @Game_Controller.totalenemy == 4
expect #Player:Health_Bar.HP == 300
expect /Level/Canvas/Mission:Text.text == "Your freedom is near! Now quickly kill remaining 7 policemen & get out from this prison!!!"

# Past the table: the group is shown and the player placed, while quota, HP and text stay as they were.
set /Level/Canvas/TimeText.active false
set /Level/Canvas/Mission:Text.text "scene text"
set #Player:Health_Bar.HP 1
set @Game_Controller.totalenemy 9
set GlobalScripts::CurrLevelIndex 12
call @Game_Controller set_totalenemy
expect /Level/Groups/G12.active == true
expect #Player.position == "(12, 0, 24)"
expect @Game_Controller.totalenemy == 9
expect #Player:Health_Bar.HP == 1
expect /Level/Canvas/Mission:Text.text == "scene text"
expect /Level/Canvas/TimeText.active == false
