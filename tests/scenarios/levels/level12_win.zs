# Level 12: on the avenue's east lane, touch the crossroads, put down the four zombies who come out there, touch
# the depot and then the bridge, inside the three minutes forty. Each zombie takes two punches 1.6 s apart; the
# hero backs off to the crossroads before stepping in to the next one, so that he walks into it and faces it. A
# fallen zombie's bar empties, and he leaves four seconds after his fall.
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
expect @Levels_Handler.Enemies == 4
walk #Player to /Levels/L11/Zombie0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L11/Zombie0:FightingPed.dead == true
expect /Levels/L11/Zombie0/BarBox/Bar:Image.fillAmount <= 0
expect @Levels_Handler.Enemies == 3
walk #Player to "(204, 0, -9.5)" within 0.5
walk #Player to /Levels/L11/Zombie1 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L11/Zombie1:FightingPed.dead == true
expect @Levels_Handler.Enemies == 2
# The first one has been down for more than four seconds: he is gone.
expect /Levels/L11/Zombie0.active == false
expect /Levels/L11/Zombie1.active == true
walk #Player to "(204, 0, -9.5)" within 0.5
walk #Player to /Levels/L11/Zombie2 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L11/Zombie2:FightingPed.dead == true
expect @Levels_Handler.Enemies == 1
walk #Player to "(204, 0, -9.5)" within 0.5
walk #Player to /Levels/L11/Zombie3 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 1.6
press /Canvas/Controls/Mobile/Punch
seconds 0.1
expect /Levels/L11/Zombie3:FightingPed.dead == true
expect @Levels_Handler.Enemies == 0
expect @Levels_Handler.Progress == 2
expect #Player:Health_Bar.hp < 250
expect /Levels/L11/Depot.active == false
seconds 1.2
expect /Levels/L11/Depot.active == true
walk #Player to /Levels/L11/Depot within 1.0
expect @Levels_Handler.Progress == 3
seconds 1.2
expect /Levels/L11/Bridge.active == true
walk #Player to /Levels/L11/Bridge within 1.5
expect @Levels_Handler.Progress == 4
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
