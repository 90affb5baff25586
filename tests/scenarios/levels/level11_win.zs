# Level 11: on the avenue, touch the crossroads, put down the seven zombies who come out there, touch
# the plaza, put down the eight aliens of the second wave ("A Huge Wave of Zombies and Aliens": fifteen
# in all) and reach the bridge. On the way the hero kicks the first traffic car and knocks a tree
# over. The car takes the kick from about 1.3 m behind it, facing its back panel: the kick's lunge
# carries the right foot into the panel, the explosion plays on the main camera's sound source, the
# car is flung off and hidden two seconds after the blow. The hero fights in the large robot form.
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 2
expect /Levels/L10.active == true
expect /Levels/L11.active == false
expect #Player:Health_Bar.hp == 250
expect /Canvas/Controls/Mission.text == "A Huge Wave of Zombies and Aliens Surrounded the City, Help Zorvel Hero!! "
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L10/Crossroads.active == true
expect /Levels/L10/Plaza.active == false
expect /Levels/L10/Zombie0.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
# Round the crossroads to the spot behind the first car, then straight up to it.
walk #Player to "(201, 0, -9)" within 0.5
walk #Player to "(201, 0, -6.5)" within 0.3
seconds 0.35
expect "/Main Camera:AudioSource.playCount" == 1
expect /Levels/L10/TrafficCar0.position ~= "(201, 0, -3)" 0.01
press /Canvas/Controls/Mobile/Kick
seconds 0.7
expect "/Main Camera:AudioSource.playCount" == 2
expect /Levels/L10/TrafficCar0:Rigidbody.velocity.z > 5
expect /Levels/L10/TrafficCar0.position.z > 0
expect /Levels/L10/TrafficCar0.active == true
seconds 1.6
expect /Levels/L10/TrafficCar0.active == true
seconds 0.4
expect /Levels/L10/TrafficCar0.active == false
expect /Levels/L10/TrafficCar1.active == true
expect @Levels_Handler.Progress == 0
walk #Player to /Levels/L10/Crossroads within 1.0
expect @Levels_Handler.Progress == 1
seconds 1.2
expect /Levels/L10/Zombie6.active == true
expect /Levels/L10/Alien0.active == false
expect @Levels_Handler.Enemies == 7
# In the large robot form one relayed blow fells a zombie.
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L10/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Zombie6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L10/Zombie0:FightingPed.dead == true
expect /Levels/L10/Zombie1:FightingPed.dead == true
expect /Levels/L10/Zombie2:FightingPed.dead == true
expect /Levels/L10/Zombie3:FightingPed.dead == true
expect /Levels/L10/Zombie4:FightingPed.dead == true
expect /Levels/L10/Zombie5:FightingPed.dead == true
expect /Levels/L10/Zombie6:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
# The tree by the plaza: held still until the blow, then released and pushed away from the hero,
# with its knock sound; it topples and lies on the pavement.
walk #Player to /Levels/L10/Tree1 within 1.0
seconds 0.35
expect /Levels/L10/Tree1:Rigidbody.isKinematic == true
press /Canvas/Controls/Mobile/Punch
seconds 0.3
expect /Levels/L10/Tree1:Rigidbody.isKinematic == false
expect /Levels/L10/Tree1:AudioSource.playCount > 0
seconds 3
expect /Levels/L10/Tree1.position.y < 0.8
walk #Player to /Levels/L10/Plaza within 1.0
expect @Levels_Handler.Progress == 3
seconds 1.2
# The second wave: the aliens come out further along the avenue.
expect /Levels/L10/Alien0.active == true
expect @Levels_Handler.Enemies == 8
walk #Player to /Levels/L10/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien4 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien5 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien6 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L10/Alien7 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L10/Alien0:FightingPed.dead == true
expect /Levels/L10/Alien1:FightingPed.dead == true
expect /Levels/L10/Alien2:FightingPed.dead == true
expect /Levels/L10/Alien3:FightingPed.dead == true
expect /Levels/L10/Alien4:FightingPed.dead == true
expect /Levels/L10/Alien5:FightingPed.dead == true
expect /Levels/L10/Alien6:FightingPed.dead == true
expect /Levels/L10/Alien7:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 4
seconds 1.2
expect /Levels/L10/Bridge.active == true
walk #Player to /Levels/L10/Bridge within 1.5
expect @Levels_Handler.Progress == 5
expect #Player:Health_Bar.died == false
seconds 1.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 11
expect Store::int.Tank1 == 12
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
