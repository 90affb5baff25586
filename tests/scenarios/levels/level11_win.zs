# Level 11: on the avenue, touch the crossroads, put down the four zombies who come out there, touch the plaza and
# then the bridge. On the way the hero kicks the first traffic car and punches a tree over. The car takes the kick
# from about 1.3 m behind it, facing its back panel: the kick's lunge carries the right foot into the panel, the
# explosion plays on the main camera's sound source, the car is flung off and hidden two seconds after the blow.
# Each zombie takes two punches 1.6 s apart; the hero backs off to the crossroads before stepping in to the next
# one, so that he walks into it and faces it (the zombies crowd round him, some behind).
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
expect /Levels/L10/Zombie0.active == true
expect /Levels/L10/Zombie3.active == true
expect @Levels_Handler.Enemies == 4
walk #Player to "(196, 0, -9.5)" within 0.5
walk #Player to /Levels/L10/Zombie0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L10/Zombie0:Health_Bar.hp == 10
seconds 1.5
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L10/Zombie0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 3
walk #Player to "(196, 0, -9.5)" within 0.5
walk #Player to /Levels/L10/Zombie1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L10/Zombie1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
walk #Player to "(196, 0, -9.5)" within 0.5
walk #Player to /Levels/L10/Zombie2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L10/Zombie2:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
walk #Player to "(196, 0, -9.5)" within 0.5
walk #Player to /Levels/L10/Zombie3 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L10/Zombie3:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
# The tree by the plaza: held still until the punch, then released and pushed away from the hero, who comes at
# it from the east, with its knock sound.
walk #Player to /Levels/L10/Tree1 within 1.0
seconds 0.35
expect /Levels/L10/Tree1:Rigidbody.isKinematic == true
expect /Levels/L10/Tree1:AudioSource.playCount == 0
press /Canvas/Controls/Mobile/Punch
seconds 0.3
expect /Levels/L10/Tree1:Rigidbody.isKinematic == false
expect /Levels/L10/Tree1:Rigidbody.velocity.x < 0
expect /Levels/L10/Tree1:AudioSource.playCount > 0
expect /Levels/L10/Plaza.active == true
walk #Player to /Levels/L10/Plaza within 1.0
expect @Levels_Handler.Progress == 3
seconds 1.2
expect /Levels/L10/Bridge.active == true
walk #Player to /Levels/L10/Bridge within 1.5
expect @Levels_Handler.Progress == 4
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
