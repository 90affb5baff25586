# Level 5: the player runs from the spawn through the prison yard to the main gate, touching each checkpoint of
# the chain as it lights up, and the success panel opens a second after the last one.
set GlobalScripts::CurrLevelIndex 4
load Game_Play
frames 2
expect /Levels/L4.active == true
expect /Levels/L5.active == false
expect #Player:Health_Bar.hp == 300
expect /Canvas/Controls/Mission.text == "At last freedom is near! Now quickly kill remaining 7 policemen, find the key to main gate & get out from this prison!!!"
expect /Canvas/Controls/ExtraTime.active == true
expect /Levels/L4/YardGate.active == true
expect /Levels/L4/OfficeKey.active == false
press /Canvas/PlayButton
expect /Canvas/Mobile.active == true
input joystick 0 1
seconds 2
expect @Levels_Handler.Progress >= 1
expect /Canvas/Controls/HintBox.active == true
expect /Canvas/Controls/HintBox/Hint.text == "Get Key from Office to Unlock Main Gate"
expect /Levels/L4/YardGate.active == false
seconds 5
input joystick 0 0
expect @Levels_Handler.Progress == 3
seconds 1.5
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 5
expect Store::int.Tank1 == 6
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
