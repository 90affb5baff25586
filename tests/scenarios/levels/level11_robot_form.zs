# Level 11 in the large robot form: the transform button hides the controls for 2.5 s and shows the
# large body (the first one, with no character bought); in that form one blow fells a zombie.
set GlobalScripts::CurrLevelIndex 10
load Game_Play
frames 2
press /Canvas/PlayButton
expect /Canvas/Controls/Mobile/Transform.active == true
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == true
game-seconds 2.6
expect /Player/BigHulk.active == true
expect /Player/Small.active == false
expect /Canvas/Controls/Mobile.active == true
walk #Player to /Levels/L10/Crossroads
seconds 2.5
expect @Levels_Handler.Enemies == 4
walk #Player to /Levels/L10/Zombie0 within 1.0
seconds 0.35
press /Canvas/Controls/Mobile/Punch
steps 5
expect /Levels/L10/Zombie0:FightingPed.dead == true
expect @Levels_Handler.Enemies == 3
expect /Levels/L10/Zombie0:Animator.param.type == 1
# The second press turns back.
press /Canvas/Controls/Mobile/Transform
expect RobotTransformManager::isHulk == false
game-seconds 2.6
expect /Player/Small.active == true
expect /Player/BigHulk.active == false
