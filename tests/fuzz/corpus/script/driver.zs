# seed
load Game_Play
frames 2
expect Time::timeScale == 1
set /Canvas/Hint.active false
expect #Enemy[2]:Health_Bar.HP >= 100
get @Time_Controller.timeTM.text
expect /Player.position ~= "(1, 2, 3)" 0.01
call @Game_PlayScript OnFailAfter 2.5
expect Store::int.Tank1 == 1
expect GlobalScripts::CurrLevelIndex == 0
set @Player_Selection.Players_Price[2] 50
input joystick 0.5 -1
press "/Canvas/Pause Btn"
