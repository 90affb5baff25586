# Level 9: touch the cell door, beat the three guards, take the office key and leave by the main gate, with the
# armed guard on the hero's heels all the while: he is not one of the three to beat and shoots whoever comes
# within his range, so the hero holds the sprint button down to keep ahead of him.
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
expect /Canvas/Controls/Mobile.active == true
hold /Canvas/Controls/Mobile/Sprint
walk #Player to /Levels/L8/CellDoor within 1.0
expect @Levels_Handler.Progress == 1
expect /Levels/L8/CellDoor.active == false
seconds 1.2
# Three to beat: the armed guard is not one of them.
expect @Levels_Handler.Enemies == 3
walk #Player to /Levels/L8/Guard0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L8/Guard0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
walk #Player to /Levels/L8/Guard1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L8/Guard1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
walk #Player to /Levels/L8/Guard2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L8/Guard2:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
expect /Levels/L8/Shooter:ShooterControler.dead == false
# The fight ended by the key's spot: the hero steps onto it while the fade still hides the key, and the key
# that lights under his feet counts at once.
walk #Player to /Levels/L8/OfficeKey within 1.0
expect /Levels/L8/OfficeKey.active == false
expect @Levels_Handler.Progress == 2
seconds 1.2
expect @Levels_Handler.Progress == 3
expect /Levels/L8/OfficeKey.active == false
# One objective left: its hint is set now and shows two seconds later.
expect /Canvas/HintBox/Hint.text == "Get the Key to Unlock the Door"
expect /Canvas/HintBox.active == false
seconds 1.2
expect /Levels/L8/MainGate.active == true
walk #Player to /Levels/L8/MainGate within 1.5
expect /Canvas/HintBox.active == true
expect @Levels_Handler.Progress == 4
expect #Player:Health_Bar.died == false
seconds 1.5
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
