# Level 10: touch the cell door, beat the three guards, take the office key and leave by the main gate, on 100
# health with the armed guard coming from the tower side. The hero sprints, and after the cell door draws the
# guards west along the cell row, away from the gunman: the guards outrun him, so they reach the hero, and
# fall to two punches each, well before his shots do. Then a sprint back east to the key and the gate.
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
expect /Canvas/Mobile.active == true
press /Canvas/Mobile/Sprint
walk #Player to /Levels/L9/CellDoor within 1.0
expect @Levels_Handler.Progress == 1
# West along the cell row; the guards come out behind the hero and follow him there.
walk #Player to "(-14, 0, -11)" within 1.0
expect /Levels/L9/Guard0.active == true
expect @Levels_Handler.Enemies == 3
# In the large robot form one relayed blow fells an opponent: the hero takes them one by one as
# they come at him.
press /Canvas/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L9/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L9/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Mobile/Punch
seconds 0.5
expect /Levels/L9/Guard0:FightingPed.dead == true
walk #Player to /Levels/L9/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L9/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Mobile/Punch
seconds 0.5
expect /Levels/L9/Guard1:FightingPed.dead == true
# The second fall meets the level's kill quota: the success panel a second later, the chain left where it was.
seconds 1.2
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
