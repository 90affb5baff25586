# Level 5: through the yard gate ahead of the cell, then the fight: a second into the fade the three
# guards come out and rush the hero, and two punches from close in put each one down (30 HP, a punch
# landing through both relays). After the last one the office key lights, the key lights the main
# gate, and the success panel opens a second after touching it. The route stays on the cell's
# column, well clear of the fuel spill by the building. The opening's staged fall slows the world
# now and then, so the fight is paced in game seconds.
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
expect /Levels/L4/Guard0.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L4/YardGate within 1.5
expect @Levels_Handler.Progress == 1
expect /Levels/L4/YardGate.active == false
game-seconds 1.5
expect /Canvas/HintBox.active == true
expect /Canvas/HintBox/Hint.text == "Get Key from Office to Unlock Main Gate"
expect @Levels_Handler.Enemies == 3
expect /Levels/L4/Guard2.active == true
walk #Player to /Levels/L4/Guard0 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L4/Guard0:Health_Bar.hp == 10
expect /Levels/L4/Guard0:FightingPed.dead == false
game-seconds 0.8
walk #Player to /Levels/L4/Guard0 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L4/Guard0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
walk #Player to /Levels/L4/Guard1 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 1.6
walk #Player to /Levels/L4/Guard1 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L4/Guard1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
expect @Levels_Handler.Progress == 1
walk #Player to /Levels/L4/Guard2 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 1.6
walk #Player to /Levels/L4/Guard2 within 1.0
game-seconds 0.35
press /Canvas/Controls/Mobile/Punch
game-seconds 0.8
expect /Levels/L4/Guard2:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
expect #Player:Health_Bar.hp > 0
game-seconds 1.2
expect /Levels/L4/OfficeKey.active == true
walk #Player to /Levels/L4/OfficeKey within 1.5
expect @Levels_Handler.Progress == 3
game-seconds 1.2
expect /Levels/L4/MainGate.active == true
walk #Player to /Levels/L4/MainGate within 1.5
expect @Levels_Handler.Progress == 4
game-seconds 0.7
expect /Canvas/Success.active == false
seconds 1
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect /Prison/Building/Fire.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 5
expect Store::int.Tank1 == 6
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
