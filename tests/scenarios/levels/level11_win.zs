# Level 11: the player runs from the spawn through the avenue to the bridge, touching each checkpoint of
# the chain as it lights up, and the success panel opens a second after the last one.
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
press /Canvas/PlayButton
expect /Canvas/Mobile.active == true
input joystick 0 1
seconds 2
expect @Levels_Handler.Progress >= 1
expect /Levels/L10/Crossroads.active == false
seconds 5
input joystick 0 0
expect @Levels_Handler.Progress == 3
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
