# Level 8: touch the yard gate; the six guards come out a second later and rush the hero. In the
# large robot form one relayed blow fells a guard, and the hero goes for them one by one, passing
# over those the crowd keeps out of reach; the level's kill quota (4, reached once four policemen
# have fallen, whoever felled them) wins it a second later.
set GlobalScripts::CurrLevelIndex 7
load Game_Play
frames 2
expect /Levels/L7.active == true
expect /Levels/L8.active == false
expect #Player:Health_Bar.hp == 300
expect /Canvas/Controls/Mission.text == "Your freedom is near! Now quickly kill remaining 7 policemen & get out from this prison!!!"
expect /Canvas/Controls/ExtraTime.active == true
expect /Levels/L7/YardGate.active == true
expect /Levels/L7/OfficeKey.active == false
expect /Levels/L7/Guard1.active == false
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L7/YardGate within 1.0
expect @Levels_Handler.Progress == 1
seconds 1.2
expect /Levels/L7/Guard1.active == true
expect @Levels_Handler.Enemies == 6
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L7/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L7/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L7/Guard0:FightingPed.dead == true
walk #Player to /Levels/L7/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L7/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L7/Guard2:FightingPed.dead == true
walk #Player to /Levels/L7/Guard3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L7/Guard3 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L7/Guard3:FightingPed.dead == true
# The quota has fallen: the success panel a second later.
seconds 1.2
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 8
expect Store::int.Tank1 == 9
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
