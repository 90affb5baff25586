# Level 7: touch the watchtower checkpoint, beat the three guards who come out one second later, take the office
# key and leave by the main gate. The hero walks up to each guard (the walk leaves him facing the guard) and lands
# two punches 1.6 s apart: a punch reaches the guard's chest and head relays, 20 of his 30, and the next one fells
# him. The success panel opens a second after the gate.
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
expect @Levels_Handler.Enemies == 3
expect /Levels/L6/OfficeKey.active == false
# The first guard: the first punch shows his bar at a third, the second one fells him.
walk #Player to /Levels/L6/Guard0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L6/Guard0:Health_Bar.hp == 10
expect /Levels/L6/Guard0/BarBox.active == true
expect /Levels/L6/Guard0/BarBox/Bar:Image.fillAmount ~= 0.3333 0.001
expect /Levels/L6/Guard0:FightingPed.dead == false
seconds 1.5
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L6/Guard0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
expect @Levels_Handler.Progress == 1
# The fallen guard leaves four seconds after his fall; the other two have come to the hero meanwhile.
seconds 3.8
expect /Levels/L6/Guard0.active == true
seconds 0.4
expect /Levels/L6/Guard0.active == false
walk #Player to /Levels/L6/Guard1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L6/Guard1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
walk #Player to /Levels/L6/Guard2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L6/Guard2:FightingPed.dead == true
# The last defeat moves the chain on; the key lights one second into the fade.
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
expect /Levels/L6/OfficeKey.active == false
seconds 1.2
expect /Levels/L6/OfficeKey.active == true
walk #Player to /Levels/L6/OfficeKey within 1.0
expect @Levels_Handler.Progress == 3
expect /Levels/L6/OfficeKey.active == false
seconds 1.2
expect /Levels/L6/MainGate.active == true
walk #Player to /Levels/L6/MainGate within 1.5
expect @Levels_Handler.Progress == 4
expect #Player:Health_Bar.died == false
seconds 1.5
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
