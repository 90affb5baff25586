# Level 12: on the avenue's east lane, touch the crossroads, put down the seven zombies who come out
# there, touch the depot, put down the eight aliens of the second wave and reach the bridge, inside
# the three minutes forty. The hero fights in the large robot form, where one relayed blow fells a
# zombie.
set GlobalScripts::CurrLevelIndex 11
load Game_Play
frames 2
expect /Levels/L11.active == true
expect /Levels/L0.active == false
expect #Player:Health_Bar.hp == 250
expect /Canvas/Controls/Mission.text == "A Huge Wave of Zombies and Aliens Surrounded the City, Help Zorvel Hero!! "
expect /Canvas/Controls/ExtraTime.active == false
expect /Canvas/Controls/Timer.text == "03:40"
expect /Levels/L11/Crossroads.active == true
expect /Levels/L11/Depot.active == false
expect /Levels/L11/Zombie1.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L11/Crossroads within 1.0
expect @Levels_Handler.Progress == 1
expect /Levels/L11/Crossroads.active == false
seconds 1.2
expect /Levels/L11/Zombie1.active == true
expect /Levels/L11/Zombie6.active == true
expect /Levels/L11/Alien0.active == false
expect @Levels_Handler.Enemies == 7
# In the large robot form one relayed blow fells a zombie.
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L11/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
# A second round for any the crowd kept from him.
walk #Player to /Levels/L11/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L11/Zombie0:FightingPed.dead == true
expect /Levels/L11/Zombie1:FightingPed.dead == true
expect /Levels/L11/Zombie2:FightingPed.dead == true
expect /Levels/L11/Zombie3:FightingPed.dead == true
expect /Levels/L11/Zombie4:FightingPed.dead == true
expect /Levels/L11/Zombie5:FightingPed.dead == true
expect /Levels/L11/Zombie6:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
walk #Player to /Levels/L11/Depot within 1.0
expect @Levels_Handler.Progress == 3
seconds 1.2
# The second wave: the aliens come out further along the avenue.
expect /Levels/L11/Alien0.active == true
expect @Levels_Handler.Enemies == 8
walk #Player to /Levels/L11/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
# A second round for any the crowd kept from him.
walk #Player to /Levels/L11/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L11/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L11/Alien0:FightingPed.dead == true
expect /Levels/L11/Alien1:FightingPed.dead == true
expect /Levels/L11/Alien2:FightingPed.dead == true
expect /Levels/L11/Alien3:FightingPed.dead == true
expect /Levels/L11/Alien4:FightingPed.dead == true
expect /Levels/L11/Alien5:FightingPed.dead == true
expect /Levels/L11/Alien6:FightingPed.dead == true
expect /Levels/L11/Alien7:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 4
seconds 1.2
expect /Levels/L11/Bridge.active == true
walk #Player to /Levels/L11/Bridge within 1.5
expect @Levels_Handler.Progress == 5
expect #Player:Health_Bar.died == false
seconds 1.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 12
expect Store::int.Tank1 == 13
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
