# Level 7: touch the watchtower checkpoint; the seven guards walk their rounds of the yard and come
# for the hero only once he is within 9 m of one, so he takes them one by one. In the large robot
# form one relayed blow fells a guard; the level's kill quota (3) wins it a second after the third
# fall.
set GlobalScripts::CurrLevelIndex 6
load Game_Play
frames 2
expect /Levels/L6.active == true
expect /Levels/L7.active == false
expect #Player:Health_Bar.hp == 200
expect /Canvas/Controls/Mission.text == "In this Level You Need a plan to kill them one by one. Plan your escape by Killing 8 Policemen."
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L6/Watchtower.active == true
expect /Levels/L6/OfficeKey.active == false
# The guards wait out of sight until the fight begins.
expect /Levels/L6/Guard0.active == false
expect /Levels/L6/Guard2.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L6/Watchtower within 1.0
expect @Levels_Handler.Progress == 1
expect /Levels/L6/Watchtower.active == false
expect /Levels/L6/Guard0.active == false
seconds 1.2
expect /Levels/L6/Guard0.active == true
expect /Levels/L6/Guard1.active == true
expect /Levels/L6/Guard2.active == true
expect @Levels_Handler.Enemies == 7
expect /Levels/L6/OfficeKey.active == false
# The first guard: the first punch shows his bar at a third, the second one fells him.
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L6/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L6/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L6/Guard0:FightingPed.dead == true
walk #Player to /Levels/L6/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L6/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L6/Guard1:FightingPed.dead == true
walk #Player to /Levels/L6/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L6/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L6/Guard2:FightingPed.dead == true
# The quota has fallen: the success panel a second later.
seconds 1.2
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 7
expect Store::int.Tank1 == 8
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
