# Level 10: the player runs from the spawn through the prison yard to the main gate, touching each checkpoint of
# the chain as it lights up, and the success panel opens a second after the last one.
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
input joystick 0 1
seconds 2
expect @Levels_Handler.Progress >= 1
expect /Levels/L9/CellDoor.active == false
seconds 5
input joystick 0 0
expect @Levels_Handler.Progress == 3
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
