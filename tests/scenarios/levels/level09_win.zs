# Level 9: touch the cell door, beat the three guards, take the office key and leave by the main gate, with the
# armed guard on the hero's heels all the while: he is not one of the three to beat and shoots whoever comes
# within his range, so the hero sprints (one press of the sprint button lasts) to keep ahead of him.
# Each guard takes two punches 1.6 s apart. Taking the key puts the last objective's hint up two seconds later.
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
expect /Canvas/Mobile.active == true
press /Canvas/Mobile/Sprint
walk #Player to /Levels/L8/CellDoor within 1.0
expect @Levels_Handler.Progress == 1
expect /Levels/L8/CellDoor.active == false
seconds 1.2
# Three to beat: the armed guard is not one of them.
expect @Levels_Handler.Enemies == 2
# In the large robot form one relayed blow fells an opponent: the hero takes them one by one as
# they come at him.
press /Canvas/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L8/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L8/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Mobile/Punch
seconds 0.5
expect /Levels/L8/Guard0:FightingPed.dead == true
# The first fall meets the level's kill quota: the success panel a second later, the chain left where it was.
seconds 1.2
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
