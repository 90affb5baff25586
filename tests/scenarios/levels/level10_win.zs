# Level 10: touch the cell door, beat the three guards and the sentry at the main gate, take the office
# key and leave by the main gate, on 100 health with the armed guard coming from the tower side. The
# hero sprints, and after the cell door draws the guards west along the cell row, away from the gunman;
# in the large robot form one relayed blow fells a guard. Then to the sentry, the key and the gate;
# Game_Controller's kill count never ends this level, the chain does.
set GlobalScripts::CurrLevelIndex 9
load Game_Play
frames 2
expect /Levels/L9.active == true
expect /Levels/L10.active == false
expect #Player:Health_Bar.hp == 100
expect /Canvas/Controls/Mission.text == "You don't have enough time! Go and kill 5 Policemen, and get the key to escape from prison"
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L9/CellDoor.active == true
expect /Levels/L9/OfficeKey.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
hold /Canvas/Controls/Mobile/Sprint
walk #Player to /Levels/L9/CellDoor within 1.0
expect @Levels_Handler.Progress == 1
# West along the cell row; the guards come out behind the hero and follow him there.
walk #Player to "(-14, 0, -11)" within 1.0
expect /Levels/L9/Guard0.active == true
expect @Levels_Handler.Enemies == 4
# In the large robot form one relayed blow fells a guard: the hero takes them one by one as they
# come at him, then the sentry at his post.
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L9/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L9/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L9/Guard0:FightingPed.dead == true
walk #Player to /Levels/L9/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L9/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L9/Guard1:FightingPed.dead == true
walk #Player to /Levels/L9/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L9/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L9/Guard2:FightingPed.dead == true
walk #Player to /Levels/L9/Sentry within 0.9 timeout 20
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L9/Sentry within 0.9 timeout 20
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
expect #Player:Health_Bar.hp > 0
# The key lights while the hero runs to it; the gunman falls behind.
walk #Player to /Levels/L9/OfficeKey within 1.0
expect @Levels_Handler.Progress == 3
# Straight on to the gate: it lights while he runs.
walk #Player to /Levels/L9/MainGate within 1.5
expect @Levels_Handler.Progress == 4
expect #Player:Health_Bar.hp > 0
expect #Player:Health_Bar.died == false
seconds 1.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 10
expect Store::int.Tank1 == 11
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
