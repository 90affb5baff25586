# Level 5: through the yard gate ahead of the cell, then the fight: a second into the fade the six
# guards come out and rush the hero. In the large robot form one relayed blow fells a guard; the
# level's kill quota (4, reached once four policemen have fallen, whoever felled them) wins it a
# second later. The route stays on the cell's column, well clear of the fuel spill by the building.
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
expect @Levels_Handler.Enemies == 6
expect /Levels/L4/Guard2.active == true
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L4/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L4/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L4/Guard0:FightingPed.dead == true
walk #Player to /Levels/L4/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L4/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L4/Guard2:FightingPed.dead == true
walk #Player to /Levels/L4/Guard3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L4/Guard3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L4/Guard3:FightingPed.dead == true
# The quota has fallen: the success panel a second later.
seconds 1.2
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
