# Level 6: through the yard gate ahead of the cell, then the fight: a second into the fade the ten
# guards come out and rush the hero while the armed guard keeps shooting from the tower side. In the
# large robot form one relayed blow fells a guard; the level's kill quota (3) wins it a second after
# the third fall.
set GlobalScripts::CurrLevelIndex 5
load Game_Play
frames 2
expect /Levels/L5.active == true
expect /Levels/L6.active == false
expect #Player:Health_Bar.hp == 250
expect /Canvas/Controls/Mission.text == "Reinforcement is coming, They know you are here so stay Protected & get remaining 11 policemen with in Time."
expect /Canvas/Controls/ExtraTime.active == false
expect /Levels/L5/YardGate.active == true
expect /Levels/L5/OfficeKey.active == false
expect /Levels/L5/Guard0.active == false
expect /Levels/L5/Shooter.active == true
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L5/YardGate within 1.5
expect @Levels_Handler.Progress == 1
expect /Levels/L5/YardGate.active == false
game-seconds 1.5
expect @Levels_Handler.Enemies == 10
expect /Levels/L5/Guard2.active == true
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
walk #Player to /Levels/L5/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L5/Guard0 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L5/Guard0:FightingPed.dead == true
walk #Player to /Levels/L5/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L5/Guard1 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L5/Guard1:FightingPed.dead == true
walk #Player to /Levels/L5/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
walk #Player to /Levels/L5/Guard2 within 1.5 timeout 8
seconds 0.35
press /Canvas/Controls/Mobile/Punch
seconds 0.5
expect /Levels/L5/Guard2:FightingPed.dead == true
# The quota has fallen: the success panel a second later.
seconds 1.2
expect /Canvas/Success.active == true
expect /Canvas/Failed.active == false
expect Time::timeScale == 0
expect GlobalScripts::CurrLevelIndex == 6
expect Store::int.Tank1 == 7
# Next leads back through the character selection.
press /Canvas/Success/Next
frames 2
expect Scene::name == "Player_Selection"
expect Time::timeScale == 1
