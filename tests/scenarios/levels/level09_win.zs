# Level 9: touch the cell door, beat the two guards and the sentry who keeps the main gate with his
# rifle, take the office key and leave by the main gate, with the armed guard on the hero's heels all
# the while: he is not one of the three to beat. On this level Game_Controller's kill count never ends
# it: the chain does. The hero fights in the large robot form, where one relayed blow fells a guard.
set GlobalScripts::CurrLevelIndex 8
load Game_Play
frames 2
expect /Levels/L8.active == true
expect /Levels/L9.active == false
expect #Player:Health_Bar.hp == 130
expect /Canvas/Controls/Mission.text == "The Prison's Gate is open, get out of Prison , Kill Policemen and Get the Key to escape"
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L8/CellDoor.active == true
expect /Levels/L8/OfficeKey.active == false
# The armed guard stands from the start; the others wait out of sight.
expect /Levels/L8/Shooter.active == true
expect /Levels/L8/Guard0.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
hold /Canvas/Controls/Mobile/Sprint
walk #Player to /Levels/L8/CellDoor within 1.0
expect @Levels_Handler.Progress == 1
expect /Levels/L8/CellDoor.active == false
seconds 1.2
# Three to beat: the armed guard is not one of them.
expect @Levels_Handler.Enemies == 3
# In the large robot form one relayed blow fells a guard: the hero takes them one by one as they
# come at him, then the sentry at his post.
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L8/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L8/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L8/Guard0:FightingPed.dead == true
walk #Player to /Levels/L8/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L8/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L8/Guard1:FightingPed.dead == true
walk #Player to /Levels/L8/Sentry within 0.9 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L8/Sentry within 0.9 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L8/Sentry within 0.9 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L8/Sentry within 0.9 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
expect /Levels/L8/Shooter:ShooterControler.dead == false
# The fight ended by the sentry's post, past the key: the hero walks back to it.
seconds 1.2
walk #Player to /Levels/L8/OfficeKey within 1.0
expect /Levels/L8/OfficeKey.active == false
expect @Levels_Handler.Progress == 3
expect /Levels/L8/OfficeKey.active == false
# One objective left: its hint is set now and shows two seconds later.
expect /Canvas/HintBox/Hint.text == "Get the Key to Unlock the Door"
expect /Canvas/HintBox.active == false
seconds 1.2
expect /Levels/L8/MainGate.active == true
walk #Player to /Levels/L8/MainGate within 1.5
expect /Canvas/HintBox.active == true
expect @Levels_Handler.Progress == 4
expect #Player:Health_Bar.died == false
seconds 1.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 9
expect Store::int.Tank1 == 10
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
